// General settings that have no other editor, and the captions of the four
// custom wine fields.
#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;

namespace cave::outside {

class OptionsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit OptionsDialog(QWidget* parent);

  private:
    void save();

    QList<QWidget*> m_settingEditors; // one per entry of the settings table
    QList<QLineEdit*> m_labels;
};

} // namespace cave::outside
