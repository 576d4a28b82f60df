// The values of one table row in little memory: a value a byte for its kind
// and eight for itself (a number, a date, or the place of a text or of any
// other value in the table's pool), instead of a QVariant of 32 bytes. A
// cellar of 100,000 wines holds millions of values.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace cave::memdata {

// The texts and other values the rows of one table point into. A short
// text is kept once however many rows hold it; values are only added, and
// all go when the table is cleared.
class ValuePool {
  public:
    quint32 addText(const QString& text);
    quint32 addOther(const QVariant& value);
    const QString& text(quint32 index) const { return m_texts[index]; }
    const QVariant& other(quint32 index) const { return m_others[index]; }
    void clear();

  private:
    std::vector<QString> m_texts;
    QHash<QString, quint32> m_shortTexts;
    std::vector<QVariant> m_others;
};

class PackedRow {
  public:
    PackedRow() = default;
    PackedRow(const std::vector<QVariant>& values, ValuePool& pool);

    int size() const;
    // The value as it was stored: the same type, null as null.
    QVariant value(int index, const ValuePool& pool) const;
    // The text a text value holds; none for any other value.
    const QString* text(int index, const ValuePool& pool) const;
    // Whether the value is null, a typed null (a null text, an invalid date) included.
    bool isNull(int index, const ValuePool& pool) const;
    std::vector<QVariant> values(const ValuePool& pool) const;

    void set(int index, const QVariant& value, ValuePool& pool);
    // One more value, null.
    void appendNull();

  private:
    enum class Kind : quint8;
    Kind kind(int index) const;
    quint64 bits(int index) const;
    void put(int index, const QVariant& value, ValuePool& pool);

    std::unique_ptr<quint8[]> m_data; // count (4 bytes), kinds, then values from an 8-byte boundary
};

} // namespace cave::memdata
