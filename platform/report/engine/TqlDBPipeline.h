// A data pipeline: the report's view of one in-memory table, read record by
// record during generation. A pipeline may be linked to a master pipeline by
// pairs of fields; it then shows only the rows whose detail fields equal the
// master's current values (sub-reports of purchases per wine, ...).
//
// Moving a pipeline moves the table's own cursor, so handlers may read the
// current row either through the pipeline or through the table.
#pragma once

#include "ReportExport.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace cave::memdata {
class MemData;
}

namespace cave::report {

struct FieldLink {
    QString masterField;
    QString detailField;
};

class CAVE_REPORT_EXPORT TqlDBPipeline {
  public:
    TqlDBPipeline(const QString& name, memdata::MemData* table);
    ~TqlDBPipeline();
    TqlDBPipeline(const TqlDBPipeline&) = delete;
    TqlDBPipeline& operator=(const TqlDBPipeline&) = delete;

    QString name() const { return m_name; }
    memdata::MemData* table() const { return m_table; }
    void setTable(memdata::MemData* table);

    void setMasterLink(TqlDBPipeline* master, QList<FieldLink> links);
    TqlDBPipeline* master() const { return m_master; }
    const QList<FieldLink>& links() const { return m_links; }

    // Field names of the table (empty when it has none).
    QStringList fieldNames() const;
    bool hasField(const QString& name) const;

    // Navigation during generation. open() takes the rows to show (all the
    // table's rows, or those matching the master's current row) and goes to
    // the first; the table's cursor follows.
    void open();
    void first();
    void next();
    // After the last record: the position stays on it (its values still read).
    bool eof() const { return m_eof; }
    int recordCount() const { return int(m_rows.size()); }
    int recordNo() const { return m_position + 1; } // 1-based within the shown rows

    // A field of the current record (null at the end or when the field is unknown).
    QVariant GetFieldValue(const QString& field) const;
    // A field of another shown record (0-based position) without moving.
    QVariant valueAt(int position, const QString& field) const;

    // Forgets the master-detail index (the engine does so before each run).
    void resetIndex();

  private:
    void moveTableCursor();
    int fieldIndex(const QString& field) const;
    QString keyOfMaster() const;
    void buildIndex();

    QString m_name;
    memdata::MemData* m_table;
    TqlDBPipeline* m_master = nullptr;
    QList<FieldLink> m_links;
    std::vector<int> m_rows; // table rows shown, in order
    int m_position = 0;
    bool m_eof = true;
    bool m_indexBuilt = false;
    QHash<QString, std::vector<int>> m_index; // detail key -> table rows
    mutable QHash<QString, int> m_fieldIndex; // field name -> table column
};

} // namespace cave::report
