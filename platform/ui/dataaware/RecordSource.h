// The link between an in-memory table and the editors bound to its fields:
// editors follow the current row and the table's state, a typed change puts
// a table at rest into editing (when allowed), and the row's action mark is
// kept ("I" on insert, "U" on edit unless already "I").
#pragma once

#include "MemData.h"

#include <QObject>
#include <QPointer>

namespace cave::ui::dataaware {

class RecordSource : public QObject {
    Q_OBJECT
  public:
    explicit RecordSource(memdata::MemData* table, QObject* parent = nullptr);

    memdata::MemData* table() const { return m_table; }

    // Whether typing into an editor may start editing a row at rest.
    void setAutoEdit(bool on) { m_autoEdit = on; }
    bool autoEdit() const { return m_autoEdit; }

    // The action-mark field kept on state changes; empty: none.
    void setMarkField(const QString& name) { m_markField = name; }

    // Detached: editors neither follow nor write, marks are left alone.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

    bool isEditing() const;
    // Puts the row into editing when it may; true when it is editing now.
    bool beginEdit();
    // Whether bound editors accept typing now.
    bool acceptsInput() const;

  signals:
    // The table's state changed (after the mark was set).
    void stateChanged(cave::memdata::DataSetState state);
    // The row shown changed: another row, a reset, a post or a cancel.
    void recordChanged();
    // One value of the row being edited changed.
    void valueChanged(int field);

  private:
    void onTableState(memdata::DataSetState state);
    void keepMark(memdata::DataSetState state);

    QPointer<memdata::MemData> m_table;
    QString m_markField;
    bool m_autoEdit = true;
    bool m_enabled = true;
};

} // namespace cave::ui::dataaware
