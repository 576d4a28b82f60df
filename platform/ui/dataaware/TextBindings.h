// Text editors bound to fields: a line, a memo, an editable combo box whose
// drop-down offers texts, and a read-only label.
#pragma once

#include "FieldBinding.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace cave::ui::dataaware {

class LineEditBinding : public FieldBinding {
    Q_OBJECT
  public:
    LineEditBinding(RecordSource* source, const QString& field, QLineEdit* editor);

  protected:
    void showValue(const QVariant& value) override;
    void setEditable(bool editable) override;

  private:
    QLineEdit* m_edit;
};

class MemoBinding : public FieldBinding {
    Q_OBJECT
  public:
    MemoBinding(RecordSource* source, const QString& field, QPlainTextEdit* editor);

  protected:
    void showValue(const QVariant& value) override;
    void setEditable(bool editable) override;

  private:
    QPlainTextEdit* m_edit;
};

// The combo's text is the value; `fillList` runs before its first drop-down
// (and again after `invalidateList`).
class TextComboBinding : public FieldBinding {
    Q_OBJECT
  public:
    TextComboBinding(RecordSource* source, const QString& field, QComboBox* editor,
                     std::function<QStringList()> fillList);
    void invalidateList() { m_listFilled = false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

  protected:
    void showValue(const QVariant& value) override;
    void setEditable(bool editable) override;

  private:
    void fill();

    QComboBox* m_combo;
    std::function<QStringList()> m_fillList;
    bool m_listFilled = false;
};

// Shows the value as text: `format` turns the value into what is shown.
class LabelBinding : public FieldBinding {
    Q_OBJECT
  public:
    using Format = std::function<QString(const QVariant&)>;
    LabelBinding(RecordSource* source, const QString& field, QLabel* label, Format format = {});

  protected:
    void showValue(const QVariant& value) override;
    void setEditable(bool) override {}

  private:
    QLabel* m_label;
    Format m_format;
};

} // namespace cave::ui::dataaware
