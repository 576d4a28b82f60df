// One editor bound to one field of a data source: it shows the current
// row's value, accepts typing only when the source does, and writes what is
// typed into the row (starting an edit of a row at rest when allowed).
#pragma once

#include "RecordSource.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace cave::ui::dataaware {

class FieldBinding : public QObject {
    Q_OBJECT
  public:
    FieldBinding(RecordSource* source, const QString& field, QWidget* editor);

    QString fieldName() const { return m_field; }
    QWidget* editor() const { return m_editor; }
    RecordSource* source() const { return m_source; }

    // A read-only binding only shows.
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }

    // The field's value in the current row; null when the table is closed
    // or has no such field.
    QVariant fieldValue() const;

    // Shows the current value again and applies the editable state.
    void refresh();

  protected:
    // Writes `value` into the row; false (and the old value shown) when the
    // row cannot be edited now.
    bool commit(const QVariant& value);
    bool refreshing() const { return m_refreshing; }

    virtual void showValue(const QVariant& value) = 0;
    virtual void setEditable(bool editable) = 0;

  private:
    void applyEditable();

    QPointer<RecordSource> m_source;
    QString m_field;
    QPointer<QWidget> m_editor;
    bool m_readOnly = false;
    bool m_refreshing = false;
    bool m_writing = false;
};

} // namespace cave::ui::dataaware
