// Qt item model over an in-memory table, for grids: one row per visible
// record, one column per field.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace cave::memdata {

class MemData;

class MemDataModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Role {
        ValueRole = Qt::UserRole + 1, // the stored value, null as an invalid variant
        RecordStateRole,              // RecordState of the row, as int
        FieldNameRole,                // header: the field's name
        FieldTypeRole,                // header: FieldType as int
        FieldVisibleRole,             // header: the field's visible flag
        DisplayWidthRole,             // header: display width in characters
    };

    explicit MemDataModel(MemData* table, QObject* parent = nullptr);

    MemData* table() const { return m_table; }
    void setEditable(bool on) { m_editable = on; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

  private:
    void connectTable();

    QPointer<MemData> m_table;
    bool m_editable = false;
};

} // namespace cave::memdata
