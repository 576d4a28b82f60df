// The sheet-form template every single-window form plug-in builds on: the
// plug-in's settings and language loaded at creation, a bottom command band
// with the close command, a status bar, and the window put back where the
// user left it (clamped to the screen) and saved again on close.
//
// Use: derive, build your widgets into clientArea() and commandBand() in the
// constructor, then have the entry point call FormCreate() (a descendant's
// FormCreate calls this one first) and exec() only when it answered true.
#pragma once

#include <QDialog>

class QAction;
class QStatusBar;
class QVBoxLayout;

namespace cave::forms {

class ActionButton;

class TMEM_FS_FicheModele : public QDialog {
    Q_OBJECT
  public:
    // `formName` names the language section and the stored position.
    explicit TMEM_FS_FicheModele(const QString& formName, QWidget* parent = nullptr);
    ~TMEM_FS_FicheModele() override;

    QString formName() const { return objectName(); }

    // Settings, language, close picture and caption. False when the
    // plug-in's settings could not be loaded ("RegistryAccessError" shown):
    // the form is then not to be shown. The stored position comes back when
    // the form is shown and is saved again when it closes.
    virtual bool FormCreate();

    // The caller's window, target of the messages a descendant posts.
    QWidget* OwnerHandle = nullptr;

    QAction* A_Fermer;
    QAction* A_Imprimer;
    ActionButton* BtnClose;

    // The path of a picture of the program's images folder.
    static QString imagePath(const QString& fileName);

  protected:
    // Where descendants put their content, between the top and the command band.
    QVBoxLayout* clientArea() const { return m_client; }
    QWidget* commandBand() const { return m_commands; }
    // The plug-in's settings load; overridden by tests to fail.
    virtual bool loadSettings();

    virtual void A_FermerExecute();
    virtual void A_ImprimerExecute() {}

    // Esc is the close command's key: it does nothing while the command is off.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QVBoxLayout* m_client;
    QWidget* m_commands;
    QStatusBar* m_statusBar;
};

} // namespace cave::forms
