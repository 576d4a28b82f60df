// The data-folder dialog. It only warns: the path is shown, the browse and
// confirm buttons are hidden, and the one button left closes it.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace cave::shell {

class TF_DataPath : public QDialog {
    Q_OBJECT
  public:
    explicit TF_DataPath(const QString& dataFolder, QWidget* parent = nullptr);

    QLineEdit* EdPath = nullptr;
    QPlainTextEdit* MemoWarning = nullptr;
    QPushButton* BtnBrowse = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeCloseButton();
};

} // namespace cave::shell
