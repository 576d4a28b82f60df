// The language catalogue: reserved words, operators, data types, statements, functions and
// enumerated types, each with category, name, description, usage and a help key.
#pragma once

#include "qsTokenType.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <memory>
#include <vector>

namespace cave::qs {

class TqsValue;

enum TqsLangKind : quint8 {
    qslkFunction,
    qslkStatement,
    qslkDataType,
    qslkOperator,
    qslkEnumeratedType,
    qslkReservedWord,
};

struct TqsLangInfo {
    TqsLangKind kind = qslkReservedWord;
    QString category;
    QString name;
    QString description;
    QString usage;
    QByteArray className;               // function or statement class; empty where none
    TqsTokenType tokenType = ttUnknown; // reserved words only
};

// One entry per name; lookups by name are case-insensitive and find the first entry.
class TqsLangInfoList {
  public:
    explicit TqsLangInfoList(TqsLangKind kind) : m_kind(kind) {}
    virtual ~TqsLangInfoList() = default;

    TqsLangKind kind() const { return m_kind; }
    int count() const { return int(m_entries.size()); }
    void AddLangInfo(TqsLangKind kind, const QString& category, const QString& name, const QString& description,
                     const QString& usage);
    bool GetLangInfo(int index, TqsLangInfo& info) const;
    bool GetLangInfoForName(const QString& name, TqsLangInfo& info) const;
    void RemoveLangInfo(const QString& name);
    int indexOf(const QString& name) const;

  protected:
    std::vector<TqsLangInfo> m_entries;

  private:
    TqsLangKind m_kind;
};

class TqsOperatorInfoList : public TqsLangInfoList {
  public:
    TqsOperatorInfoList();
};

class TqsDataTypeInfoList : public TqsLangInfoList {
  public:
    TqsDataTypeInfoList();
};

class TqsStatementInfoList : public TqsLangInfoList {
  public:
    TqsStatementInfoList();
};

class TqsFunctionInfoList : public TqsLangInfoList {
  public:
    TqsFunctionInfoList();
};

class TqsEnumTypeInfoList : public TqsLangInfoList {
  public:
    TqsEnumTypeInfoList();
};

class TqsReservedWordInfoList : public TqsLangInfoList {
  public:
    TqsReservedWordInfoList();
    // The shared instance the tokenizer uses.
    static TqsReservedWordInfoList& instance();

    bool IsReservedWord(const QByteArray& word, TqsTokenType& kind) const;
    bool IsReservedWordTokenType(TqsTokenType kind, QByteArray& word) const;
    void Lock() const { m_mutex.lock(); }
    void UnLock() const { m_mutex.unlock(); }

  private:
    mutable QMutex m_mutex;
};

QString qsGetLangKindAsString(TqsLangKind kind);
std::unique_ptr<TqsLangInfoList> qsGetLangInfoList(TqsLangKind kind);
bool qsGetLangInfo(TqsLangKind kind, const QString& name, TqsLangInfo& info);
QString qsGetLangInfoHelpContext(const TqsLangInfo& info);

// A new value for a predefined constant (the caller owns it); false for any other name.
bool qsIsSystemConstant(const QByteArray& name, TqsValue*& value);

} // namespace cave::qs
