// The name dialog of the origins: one line of text, OK only while it holds
// more than blanks. The name is kept as typed.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cave::origins {

class TF_MAJ_App : public QDialog {
    Q_OBJECT
  public:
    explicit TF_MAJ_App(QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& label, const QString& name = QString());
    QString name() const;

  private:
    void confirm();

    QLabel* m_label;
    QLineEdit* Edit;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
};

} // namespace cave::origins
