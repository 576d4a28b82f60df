/*
 * Fills one in-memory table for each declared pipeline with rows of made-up values chosen by each
 * field's declared type. It then overwrites each detail table's link fields with values taken from
 * its master's rows, so master-detail links find matches. fieldType maps a declared type name,
 * sampleValue builds the value for one field and row index, and makeSampleTables creates, loads
 * and repositions the tables. The returned object owns every table, and callers borrow raw
 * pointers from it.
 */
#include "SampleData.h"

#include <QDate>

namespace cave::report::tools {

namespace {

// Any name not in the list, including an empty one, falls back to String, so an unknown type still
// yields a text column.
memdata::FieldType fieldType(const QString& type)
{
    static const QList<QPair<QString, memdata::FieldType>> kTypes = {
        {QStringLiteral("integer"), memdata::FieldType::Integer},
        {QStringLiteral("float"), memdata::FieldType::Float},
        {QStringLiteral("currency"), memdata::FieldType::Currency},
        {QStringLiteral("date"), memdata::FieldType::Date},
        {QStringLiteral("dateTime"), memdata::FieldType::DateTime},
        {QStringLiteral("time"), memdata::FieldType::Time},
        {QStringLiteral("boolean"), memdata::FieldType::Boolean},
        {QStringLiteral("memo"), memdata::FieldType::Memo},
        {QStringLiteral("blob"), memdata::FieldType::Blob},
        {QStringLiteral("picture"), memdata::FieldType::Picture}};
    for (const auto& [name, t] : kTypes) {
        if (name == type)
            return t;
    }
    return memdata::FieldType::String;
}

// Values depend only on the field and the row index, so every run produces the same tables; for
// example, row 2 gives integer 3, float 37.5, time 12:02 and boolean true.
QVariant sampleValue(const memdata::MemField& f, int row)
{
    switch (f.type) {
    case memdata::FieldType::Integer:
        return row + 1;
    case memdata::FieldType::Float:
    case memdata::FieldType::Currency:
        return (row + 1) * 12.5;
    case memdata::FieldType::Date:
        return QDate(2024, 1, 1).addDays(row * 7);
    case memdata::FieldType::DateTime:
        return QDateTime(QDate(2024, 1, 1).addDays(row), QTime(12, 0));
    case memdata::FieldType::Time:
        // Taking the minute modulo 60 keeps the QTime valid however many rows are asked for.
        return QTime(12, row % 60);
    case memdata::FieldType::Boolean:
        return row % 2 == 0;
    case memdata::FieldType::Blob:
    case memdata::FieldType::Picture:
        return QVariant();
    case memdata::FieldType::Memo:
        return QStringLiteral("%1 line one\n%1 line two").arg(f.name);
    // Text fields fall through to the value after the switch: rows 0 to 2 give "name 1" and rows 3
    // to 5 give "name 2", because of row / 3 + 1.
    case memdata::FieldType::String:
        break;
    }
    // Groups break every few rows on text fields.
    return QStringLiteral("%1 %2").arg(f.name).arg(row / 3 + 1);
}

} // namespace

SampleTables makeSampleTables(const QList<PipelineDeclaration>& pipelines, int rows)
{
    SampleTables out;
    for (const PipelineDeclaration& d : pipelines) {
        auto table = std::make_unique<memdata::MemData>();
        std::vector<memdata::MemField> fields;
        for (const FieldDeclaration& f : d.fields)
            fields.emplace_back(f.name, fieldType(f.type), fieldType(f.type) == memdata::FieldType::String ? 80 : 0);
        table->setFields(fields);
        // Rows are appended between open() and endLoad(), and first() then leaves each table on
        // its first row.
        table->open();
        for (int r = 0; r < rows; ++r) {
            std::vector<QVariant> values;
            for (const memdata::MemField& f : fields)
                values.push_back(sampleValue(f, r));
            table->appendLoaded(std::move(values));
        }
        table->endLoad();
        table->first();
        out.tables.emplace_back(d.name, std::move(table));
    }
    // A detail row takes the link values of master row (row % 3): some
    // masters get several details, others none.
    for (const PipelineDeclaration& d : pipelines) {
        // A pipeline with no master keeps its own sample values unchanged.
        if (d.master.isEmpty())
            continue;
        memdata::MemData* detail = nullptr;
        memdata::MemData* master = nullptr;
        // Tables are found by name; if two pipelines share a name, the later table is the one
        // picked.
        for (auto& [name, t] : out.tables) {
            if (name == d.name)
                detail = t.get();
            if (name == d.master)
                master = t.get();
        }
        // A missing table or an empty master is skipped, so r % 3 is never taken against a master
        // that has no rows.
        if (!detail || !master || master->recordCount() == 0)
            continue;
        for (const FieldLink& link : d.links) {
            const int mf = master->fieldIndex(link.masterField);
            const int df = detail->fieldIndex(link.detailField);
            if (mf < 0 || df < 0)
                continue;
            // Example: detail rows 0, 3 and 6 all take master row 0's value, and detail row 4
            // takes master row 1's, which gives master rows 0 to 2 several details each.
            for (int r = 0; r < detail->recordCount(); ++r)
                detail->setRowValue(r, df, master->rowValue(r % 3, mf));
        }
        // The detail is moved back to its first row after its values have been rewritten.
        detail->first();
    }
    return out;
}

} // namespace cave::report::tools
