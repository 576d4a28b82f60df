// The record form of one producer: its fields, the cascading country,
// region and sub-region lists, save, delete, and the web and mail buttons.
#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QFormLayout;

namespace cave::prod {

class TDM_Prod;

class TF_ProdMAJ : public QDialog {
    Q_OBJECT
  public:
    // `mode` 1 creates a producer, 0 opens the one with `key`.
    TF_ProdMAJ(TDM_Prod& data, int mode, int key, QWidget* parent = nullptr);

    void FormCreate();
    bool editing() const { return m_editing; }

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QLineEdit* addLine(QFormLayout* form, const char* field, const QString& caption);
    void buildWindow();
    void loadRecord();
    void LoadProducerLists();
    void fillCombo(QComboBox* combo, const char* table, const char* key, const char* name, const QVariant& current);
    void countryChosen();
    void regionChosen();
    void showRecord();
    void storeRecord();
    void setEditing(bool on);
    void A_NouveauExecute();
    void A_ModifierExecute();
    void A_AnnulerExecute();
    void A_ValiderExecute();
    void A_SupprimerExecute();
    void updateList(bool inserted);
    void openWeb();
    void openMail();

    TDM_Prod& m_data;
    int m_mode;
    int m_key;
    bool m_editing = false;
    bool m_loaded = false;
    QList<QPair<QString, QLineEdit*>> m_lines;
    QPlainTextEdit* m_info = nullptr;
    QLineEdit* m_keyEdit = nullptr;
    QComboBox* m_country = nullptr;
    QComboBox* m_region = nullptr;
    QComboBox* m_subRegion = nullptr;
    QWidget* m_commands = nullptr;
    QAction *A_Nouveau, *A_Modifier, *A_Supprimer, *A_Annuler, *A_Valider, *A_Fermer;
};

} // namespace cave::prod
