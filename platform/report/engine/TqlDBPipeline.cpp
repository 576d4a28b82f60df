/*
 * Reads one in-memory table in the order a report needs, either all its rows or only the rows that
 * match a master pipeline's current record. open() picks the rows and moves to the first, first()
 * and next() step through them, and each move also moves the table's own cursor. Master-detail
 * lookups use an index of row lists keyed on the joined detail link values, built once and then
 * kept until resetIndex(), which setTable() and setMasterLink() also call.
 */
#include "TqlDBPipeline.h"

#include "MemData.h"
#include "ObjectLifetime.h"

namespace cave::report {

namespace {

// Values of link fields joined into one key; numbers compare by value.
QString keyPart(const QVariant& v)
{
    // A null gets its own marker so that it never matches an empty text.
    if (v.isNull())
        return QStringLiteral("\x01null");
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Non-text values that convert to numbers print with 17 significant digits, so an integer 3
    // and a double 3.0 both give "3"; the text "3.0" stays "3.0" and does not match them.
    if (ok && v.metaType().id() != QMetaType::QString)
        return QString::number(d, 'g', 17);
    return v.toString();
}

} // namespace

TqlDBPipeline::TqlDBPipeline(const QString& name, memdata::MemData* table) : m_name(name), m_table(table)
{
}

TqlDBPipeline::~TqlDBPipeline()
{
    notifyObjectGone(this);
}

void TqlDBPipeline::setTable(memdata::MemData* table)
{
    m_table = table;
    resetIndex();
}

void TqlDBPipeline::setMasterLink(TqlDBPipeline* master, QList<FieldLink> links)
{
    m_master = master;
    m_links = std::move(links);
    resetIndex();
}

QStringList TqlDBPipeline::fieldNames() const
{
    QStringList names;
    if (m_table) {
        for (const auto& f : m_table->fields())
            names << f.name;
    }
    return names;
}

bool TqlDBPipeline::hasField(const QString& name) const
{
    return m_table && m_table->fieldIndex(name) >= 0;
}

void TqlDBPipeline::resetIndex()
{
    m_indexBuilt = false;
    m_index.clear();
    m_fieldIndex.clear();
}

void TqlDBPipeline::buildIndex()
{
    m_index.clear();
    std::vector<int> fields;
    // A detail field the table lacks has index -1 and contributes a null part to each key.
    for (const FieldLink& l : m_links)
        fields.push_back(m_table->fieldIndex(l.detailField));
    const int count = m_table->recordCount();
    for (int row = 0; row < count; ++row) {
        QString key;
        for (int f : fields)
            key += keyPart(f >= 0 ? m_table->rowValue(row, f) : QVariant()) + QChar(0x1f);
        m_index[key].push_back(row);
    }
    m_indexBuilt = true;
}

QString TqlDBPipeline::keyOfMaster() const
{
    QString key;
    for (const FieldLink& l : m_links)
        key += keyPart(m_master->GetFieldValue(l.masterField)) + QChar(0x1f);
    return key;
}

void TqlDBPipeline::open()
{
    m_rows.clear();
    m_position = 0;
    m_eof = true;
    // With no table or an inactive table the pipeline stays empty and at its end.
    if (!m_table || !m_table->isActive())
        return;
    if (m_master && !m_links.isEmpty()) {
        if (!m_indexBuilt)
            buildIndex();
        // The key of the master's current record is built the same way as the detail keys; no
        // match leaves no rows.
        const auto it = m_index.constFind(keyOfMaster());
        if (it != m_index.constEnd())
            m_rows = it.value();
    } else {
        const int count = m_table->recordCount();
        m_rows.resize(count);
        for (int i = 0; i < count; ++i)
            m_rows[i] = i;
    }
    m_eof = m_rows.empty();
    moveTableCursor();
}

void TqlDBPipeline::first()
{
    m_position = 0;
    m_eof = m_rows.empty();
    moveTableCursor();
}

void TqlDBPipeline::next()
{
    if (m_position + 1 < int(m_rows.size())) {
        ++m_position;
        moveTableCursor();
    } else {
        // At the last row the position does not move, so the last record's values can still be
        // read after eof.
        m_eof = true;
    }
}

void TqlDBPipeline::moveTableCursor()
{
    // Table records are numbered from 1, so shown row 0 maps to table record m_rows[0] + 1.
    if (m_table && m_position < int(m_rows.size()))
        m_table->setRecNo(m_rows[m_position] + 1);
}

QVariant TqlDBPipeline::GetFieldValue(const QString& field) const
{
    return valueAt(m_position, field);
}

QVariant TqlDBPipeline::valueAt(int position, const QString& field) const
{
    if (!m_table || position < 0 || position >= int(m_rows.size()))
        return {};
    const int f = fieldIndex(field);
    if (f < 0)
        return {};
    return m_table->rowValue(m_rows[position], f);
}

int TqlDBPipeline::fieldIndex(const QString& field) const
{
    auto it = m_fieldIndex.constFind(field);
    if (it == m_fieldIndex.constEnd())
        it = m_fieldIndex.insert(field, m_table->fieldIndex(field));
    return it.value();
}

} // namespace cave::report
