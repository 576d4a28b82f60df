// The list objects scripts create and use: lists and string lists (Qt Core only, so that a
// runner without fonts and pictures has them).
#pragma once

#include "qsObjectTable.h"
#include "qsRunControl.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <vector>

namespace cave::qs {

// TList: a list of objects, kept as handles (an item whose object died reads as nil).
class TqsList : public TqsOwnedObject {
  public:
    QByteArray className() const override { return QByteArrayLiteral("TList"); }
    QList<TqsHandle> items;
    // Counts the items toward the run's byte limit (after each change).
    void countItems() { holdBytes(qint64(items.size()) * qint64(sizeof(TqsHandle) * 2)); }
};

enum class TqsDuplicates : quint8 { dupIgnore = 0, dupAccept = 1, dupError = 2 };

// TStrings and TStringList: lines with an object each. Every line makes room for its bytes
// before it is added and counts them while it stays (list slots included); bulk operations
// (Text, CommaText, LoadFromFile, AddStrings) count line by line as they go, look at the clock
// as they go, and add to a sorted list in one merge.
class TqsStrings : public TqsOwnedObject {
  public:
    QByteArray className() const override { return QByteArrayLiteral("TStringList"); }

    int count() const { return int(m_lines.size()); }
    QByteArray line(int index) const;
    TqsHandle object(int index) const;
    void setLine(int index, const QByteArray& text);
    void setObject(int index, TqsHandle object);
    // Insert keeps the sort order when sorted (at the sorted place); answers the index.
    int add(const QByteArray& text, TqsHandle object = qsNoHandle);
    void insert(int index, const QByteArray& text, TqsHandle object = qsNoHandle);
    void remove(int index);
    void clear();
    void exchange(int a, int b);
    void move(int from, int to);
    int indexOf(const QByteArray& text) const;
    int indexOfName(const QByteArray& name) const;
    int indexOfObject(TqsHandle object) const;
    QByteArray name(int index) const;
    QByteArray value(const QByteArray& name) const;
    QByteArray text() const;
    void setText(const QByteArray& text);
    QByteArray commaText() const;
    void setCommaText(const QByteArray& text);
    // Adds the lines that `next` gives (one per call, false at the end) with their objects, as
    // add() would one by one.
    struct Line {
        QByteArray text;
        TqsHandle object = qsNoHandle;
    };
    void addLines(const std::function<bool(Line&)>& next);
    // Adds the lines of a text (CR LF, LF: a line break; a last empty line left out).
    void addText(const QByteArray& text);
    bool equals(const TqsStrings& other) const { return m_lines == other.m_lines; }
    // Binary search of a sorted list; `index` is where the text is or would go.
    bool find(const QByteArray& text, int& index) const;
    void sort();

    bool caseSensitive = false;
    bool sorted() const { return m_sorted; }
    void setSorted(bool on);
    TqsDuplicates duplicates = TqsDuplicates::dupIgnore;
    int updateCount = 0;

    // The bytes of a line as counted toward the run's byte limit: its text and what holds it
    // (the text's header, its slot and its object's slot in the lists).
    static qint64 lineBytes(const QByteArray& line) { return line.size() + 64; }

  private:
    int compare(const QByteArray& a, const QByteArray& b) const;
    void checkIndex(int index, bool end = false) const;
    void countBytes(qint64 change);
    // Sorted lists: the gathered lines (counted by `gathered` until then) sorted in as add() one
    // by one would.
    void mergeSorted(std::vector<Line>& lines, TqsRunControl::Reservation& gathered);

    qint64 m_bytes = 0;
    QList<QByteArray> m_lines;
    QList<TqsHandle> m_objects;
    bool m_sorted = false;
};

} // namespace cave::qs
