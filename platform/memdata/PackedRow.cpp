/*
 * Stores one table row as a single heap block: a 4-byte count, one kind byte per value, then eight
 * bytes per value from an 8-byte boundary. Texts and values that cannot be packed go into a
 * ValuePool, and the row keeps their pool index in those eight bytes. put is the only writer: it
 * classifies a QVariant by its type id and writes numbers, dates and times directly as bits. value
 * reverses this by kind, so a row can only be read back with the pool it was written into. The
 * pool only grows; set stores a new index and the old pool entry stays until clear.
 */
#include "PackedRow.h"

#include <QDate>
#include <QTime>

#include <cstring>
#include <stdexcept>

namespace cave::memdata {

namespace {

// Texts up to this length are looked up before they are added, up to this many.
constexpr qsizetype kShortText = 128;
// Once this many short texts are indexed, further short texts are still stored but no longer
// looked up, so repeats of them each take a new slot.
constexpr qsizetype kShortTexts = 65536;

size_t valuesOffset(quint32 count)
{
    // Rounds the count plus the kind bytes up to a multiple of 8: 3 values give 4 + 3 = 7, rounded
    // to 8, and 5 values give 9, rounded to 16.
    return (sizeof(quint32) + count + 7) & ~size_t(7);
}

quint32 countOf(const quint8* data)
{
    quint32 count = 0;
    // A row built with no values has no block, so a null data pointer reads as a count of zero.
    if (data)
        std::memcpy(&count, data, sizeof count);
    return count;
}

template <typename T> quint64 toBits(T value)
{
    quint64 bits = 0;
    // Copies the value's bytes into the first sizeof(T) bytes with no numeric conversion; for a
    // 4-byte type the other bytes stay zero.
    std::memcpy(&bits, &value, sizeof value);
    return bits;
}

template <typename T> T fromBits(quint64 bits)
{
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

// ---- pool ------------------------------------------------------------------------

quint32 ValuePool::addText(const QString& text)
{
    // Only texts of at most 128 characters are looked up; a longer one is appended every time,
    // even if the same text is already stored.
    const bool isShort = text.size() <= kShortText;
    if (isShort) {
        if (const auto known = m_shortTexts.constFind(text); known != m_shortTexts.constEnd())
            return known.value();
    }
    const auto index = quint32(m_texts.size());
    m_texts.push_back(text);
    // The index stops growing at kShortTexts entries; texts already in it keep being found.
    if (isShort && m_shortTexts.size() < kShortTexts)
        m_shortTexts.insert(text, index);
    return index;
}

quint32 ValuePool::addOther(const QVariant& value)
{
    // Other values are never looked up; each call takes a new slot.
    m_others.push_back(value);
    return quint32(m_others.size() - 1);
}

void ValuePool::clear()
{
    // Assigning empty containers releases their storage, whereas std::vector::clear would keep its
    // capacity.
    m_texts = {};
    m_shortTexts = {};
    m_others = {};
}

// ---- row -------------------------------------------------------------------------

enum class PackedRow::Kind : quint8 {
    // A kind byte holds one of these; Text and Other mean the eight value bytes are an index into
    // the pool, while the rest hold the value itself.
    Null,
    Bool,
    Int,
    UInt,
    LongLong,
    ULongLong,
    Double,
    Float,
    Date,
    Time,
    Text,
    Other
};

PackedRow::PackedRow(const std::vector<QVariant>& values, ValuePool& pool)
{
    const auto count = quint32(values.size());
    // With no values no block is allocated, and size() then reads 0 through countOf.
    if (count == 0)
        return;
    // For four values valuesOffset(4) is 8, plus 4 × 8 value bytes, so the block is 40 bytes.
    m_data = std::make_unique<quint8[]>(valuesOffset(count) + count * sizeof(quint64));
    std::memcpy(m_data.get(), &count, sizeof count);
    for (quint32 i = 0; i < count; ++i)
        put(int(i), values[i], pool);
}

int PackedRow::size() const
{
    return int(countOf(m_data.get()));
}

PackedRow::Kind PackedRow::kind(int index) const
{
    // Reads and set go through this range check; bits and put do not check the index themselves.
    if (index < 0 || index >= size())
        throw std::out_of_range("PackedRow: no such value");
    return Kind(m_data[sizeof(quint32) + size_t(index)]);
}

quint64 PackedRow::bits(int index) const
{
    quint64 bits = 0;
    std::memcpy(&bits, m_data.get() + valuesOffset(countOf(m_data.get())) + size_t(index) * sizeof bits, sizeof bits);
    return bits;
}

void PackedRow::put(int index, const QVariant& value, ValuePool& pool)
{
    Kind kind = Kind::Other;
    quint64 bits = 0;
    // An invalid QVariant is the plain null and takes no pool slot.
    if (!value.isValid()) {
        kind = Kind::Null;
    } else if (!value.isNull()) { // a typed null (a null text, an invalid date) keeps its type among the others
        switch (value.typeId()) {
        case QMetaType::Bool:
            kind = Kind::Bool;
            bits = value.toBool() ? 1 : 0;
            break;
        case QMetaType::Int:
            kind = Kind::Int;
            bits = toBits(value.toInt());
            break;
        case QMetaType::UInt:
            kind = Kind::UInt;
            // UInt and ULongLong widen by plain assignment, while the signed kinds go through
            // toBits so their bytes are copied without conversion.
            bits = value.toUInt();
            break;
        case QMetaType::LongLong:
            kind = Kind::LongLong;
            bits = toBits(value.toLongLong());
            break;
        case QMetaType::ULongLong:
            kind = Kind::ULongLong;
            bits = value.toULongLong();
            break;
        case QMetaType::Double:
            kind = Kind::Double;
            bits = toBits(value.toDouble());
            break;
        case QMetaType::Float:
            kind = Kind::Float;
            bits = toBits(value.toFloat());
            break;
        case QMetaType::QDate:
            kind = Kind::Date;
            // The Julian day is a 64-bit integer, so it fits the eight bytes for any date.
            bits = toBits(value.toDate().toJulianDay());
            break;
        case QMetaType::QTime:
            kind = Kind::Time;
            // Milliseconds since midnight fit an int, and value reads them back as int.
            bits = toBits(value.toTime().msecsSinceStartOfDay());
            break;
        case QMetaType::QString:
            kind = Kind::Text;
            // Only a QString type id reaches this case, so constData points at a QString.
            bits = pool.addText(*static_cast<const QString*>(value.constData()));
            break;
        default:
            // Any other type, such as QDateTime, QByteArray or QStringList, stays Other.
            break;
        }
    }
    if (kind == Kind::Other)
        bits = pool.addOther(value);
    m_data[sizeof(quint32) + size_t(index)] = quint8(kind);
    // The values start is recomputed from the stored count, so the count must already be in the
    // block, as the constructor writes it before calling put.
    std::memcpy(m_data.get() + valuesOffset(countOf(m_data.get())) + size_t(index) * sizeof bits, &bits, sizeof bits);
}

QVariant PackedRow::value(int index, const ValuePool& pool) const
{
    // kind throws std::out_of_range for a bad index before any bits are read.
    switch (kind(index)) {
    case Kind::Null:
        return {};
    case Kind::Bool:
        return QVariant(bits(index) != 0);
    case Kind::Int:
        return QVariant(fromBits<int>(bits(index)));
    case Kind::UInt:
        return QVariant(fromBits<uint>(bits(index)));
    case Kind::LongLong:
        return QVariant(fromBits<qlonglong>(bits(index)));
    case Kind::ULongLong:
        return QVariant(fromBits<qulonglong>(bits(index)));
    case Kind::Double:
        return QVariant(fromBits<double>(bits(index)));
    case Kind::Float:
        return QVariant(fromBits<float>(bits(index)));
    case Kind::Date:
        return QVariant(QDate::fromJulianDay(fromBits<qint64>(bits(index))));
    case Kind::Time:
        return QVariant(QTime::fromMSecsSinceStartOfDay(fromBits<int>(bits(index))));
    case Kind::Text:
        return QVariant(pool.text(quint32(bits(index))));
    case Kind::Other:
        break;
    }
    // Other values come back as the pool holds them, type and nullness included.
    return pool.other(quint32(bits(index)));
}

bool PackedRow::isNull(int index, const ValuePool& pool) const
{
    const Kind k = kind(index);
    // A typed null was stored as Other, so its nullness is read from the pool copy.
    return k == Kind::Null || (k == Kind::Other && pool.other(quint32(bits(index))).isNull());
}

const QString* PackedRow::text(int index, const ValuePool& pool) const
{
    // The pointer goes into the pool's text vector, so adding texts that make that vector
    // reallocate, or clearing the pool, leaves it dangling.
    return kind(index) == Kind::Text ? &pool.text(quint32(bits(index))) : nullptr;
}

std::vector<QVariant> PackedRow::values(const ValuePool& pool) const
{
    std::vector<QVariant> out;
    out.reserve(size_t(size()));
    for (int i = 0; i < size(); ++i)
        out.push_back(value(i, pool));
    return out;
}

void PackedRow::set(int index, const QVariant& value, ValuePool& pool)
{
    // kind is called only for its range check, because put writes without checking.
    kind(index); // checks the index
    put(index, value, pool);
}

void PackedRow::appendNull()
{
    const quint32 count = countOf(m_data.get());
    const quint32 grown = count + 1;
    auto data = std::make_unique<quint8[]>(valuesOffset(grown) + grown * sizeof(quint64));
    std::memcpy(data.get(), &grown, sizeof grown);
    if (count > 0) {
        std::memcpy(data.get() + sizeof(quint32), m_data.get() + sizeof(quint32), count);
        // Kinds and values are copied separately because the values start can move when the count
        // grows: going from 4 to 5 values moves it from 8 to 16.
        std::memcpy(data.get() + valuesOffset(grown), m_data.get() + valuesOffset(count), count * sizeof(quint64));
    }
    // The new value is Null with zeroed bits, exactly what put writes for an invalid QVariant.
    data[sizeof(quint32) + count] = quint8(Kind::Null);
    std::memset(data.get() + valuesOffset(grown) + count * sizeof(quint64), 0, sizeof(quint64));
    m_data = std::move(data);
}

} // namespace cave::memdata
