// Choice editors bound to fields: a combo box listing the rows of another
// table (the field holds the chosen row's key), a check box with the two
// values it stores, and a date editor that can stay empty.
#pragma once

#include "FieldBinding.h"

class QCheckBox;
class QComboBox;

namespace cave::memdata {
class MemData;
}

namespace cave::ui {
class DateEdit;
}

namespace cave::ui::dataaware {

// The combo follows the list table (refilled after each reload of it); a
// key of 0 or null shows nothing.
class LookupBinding : public FieldBinding {
    Q_OBJECT
  public:
    LookupBinding(RecordSource* source, const QString& field, QComboBox* editor, memdata::MemData* list,
                  const QString& keyField, const QString& displayField);

    // The text shown for the current value ("" when none).
    QString displayText() const;
    // What clearing the choice stores (null unless set).
    void setClearedValue(const QVariant& value) { m_cleared = value; }

  signals:
    // The user chose a row (key 0 when the choice was cleared).
    void chosen(const QVariant& key);

  protected:
    void showValue(const QVariant& value) override;
    void setEditable(bool editable) override;

  private:
    void fill();

    QComboBox* m_combo;
    memdata::MemData* m_list;
    QString m_keyField;
    QString m_displayField;
    QVariant m_cleared;
};

class CheckBinding : public FieldBinding {
    Q_OBJECT
  public:
    CheckBinding(RecordSource* source, const QString& field, QCheckBox* editor, QVariant checkedValue,
                 QVariant uncheckedValue);

  protected:
    void showValue(const QVariant& value) override;
    void setEditable(bool editable) override;

  private:
    QCheckBox* m_box;
    QVariant m_checked;
    QVariant m_unchecked;
};

class DateBinding : public FieldBinding {
    Q_OBJECT
  public:
    DateBinding(RecordSource* source, const QString& field, DateEdit* editor);

  protected:
    void showValue(const QVariant& value) override;
    void setEditable(bool editable) override;

  private:
    DateEdit* m_edit;
};

} // namespace cave::ui::dataaware
