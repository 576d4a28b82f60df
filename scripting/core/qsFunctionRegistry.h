// Built-in functions and procedures, registered by name and called from QSP code.
//
// A built-in is described by its QSP header text (its signature), for example
//   "function Copy(S: String; Index, Count: Integer): String;"
// which the engine compiles on first use to learn the parameters, their types, which are
// `var` (writable) and the result type. At run time the arguments are copied into the
// parameters, `execute` runs on the parameter block, then every parameter is copied back to its
// argument (so var parameters change the caller's variables) and the result is returned.
#pragma once

#include "qsDataType.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace cave::qs {

class TqsValue;

// The parameter block of one call: the parameters in order, then the result (functions only).
class TqsParamList {
  public:
    struct Entry {
        QByteArray name;
        TqsDataType dataType = dtNone;
        bool isVar = false;        // declared `var`: written back to the caller's variable
        TqsValue* value = nullptr; // the parameter's current value (concrete class of dataType)
    };

    int count() const { return int(m_entries.size()); }
    const Entry& entry(int index) const { return m_entries[size_t(index)]; }
    TqsValue* value(int index) const { return m_entries[size_t(index)].value; }
    bool hasResult() const { return m_hasResult; }
    int resultIndex() const { return m_hasResult ? count() - 1 : -1; }

    // The stored value in its native layout (see GetPointerToValue in qsClass.h), e.g.
    // params.ref<qint32>(1) for an Integer parameter, params.ref<QByteArray>(0) for a String.
    template <typename T> T& ref(int index) const { return *static_cast<T*>(data(index)); }
    void* data(int index) const;
    // Call after writing through ref()/data() so listeners of the value hear of it.
    void changed(int index) const;

    void clear()
    {
        m_entries.clear();
        m_hasResult = false;
    }
    void add(const Entry& entry) { m_entries.push_back(entry); }
    void setHasResult(bool on) { m_hasResult = on; }

  private:
    std::vector<Entry> m_entries;
    bool m_hasResult = false;
};

using TqsFunctionCallback = std::function<void(TqsParamList& params)>;
// The most bytes of text a call makes (its result and var parameters), from its inputs.
using TqsOutputBound = qint64 (*)(const TqsParamList& params);

// The bound of a built-in without its own: what its texts take together, and 64 bytes (a number
// or a date written out); 0 when it makes no text.
qint64 qsDefaultOutputBound(const TqsParamList& params);

struct TqsFunctionInfo {
    QByteArray name;      // as called from QSP (case-insensitive)
    QByteArray signature; // QSP header text, see above
    QString category;     // "String", "Conversion", "Format", "DateTime", "Math", "Utility", ...
    TqsFunctionCallback execute;
    // Every call makes room for this many bytes before it runs (see TqsRunControl::roomFor):
    // a built-in whose texts may outgrow its inputs (a format pattern) says how much.
    TqsOutputBound outputBound = nullptr;
    // "Tqs" + name + "Function" unless set.
    QByteArray className() const;
};

class TqsFunctionRegistry {
  public:
    // Registers or replaces (a known name keeps its place and takes the new entry).
    static void Register(const TqsFunctionInfo& info);
    static void UnRegister(const QByteArray& name);
    // A copy of the entry for the name; false when the name is not registered.
    static bool find(const QByteArray& name, TqsFunctionInfo& info);
    // Registered names in registration order.
    static QList<QByteArray> names();
    // True with a new call value when the name is registered and is a function /
    // any registered name (function or procedure). The caller owns the value.
    static bool IsSystemFunction(const QByteArray& name, TqsValue*& value);
    static bool IsSystemProcedure(const QByteArray& name, TqsValue*& value);
};

// Editor text of a built-in: the name, then "(" + parameter names joined by ", " + ");", or ";".
QByteArray qsFunctionEditorText(const TqsFunctionInfo& info);

inline void qsRegisterFunction(const TqsFunctionInfo& info)
{
    TqsFunctionRegistry::Register(info);
}
inline void qsUnRegisterFunction(const QByteArray& name)
{
    TqsFunctionRegistry::UnRegister(name);
}

// Implemented by the built-in function library (scripting/functions): registers the standard
// built-ins with qsRegisterFunction. The registry calls it once, on its first use.
void qsRegisterStandardFunctions();

} // namespace cave::qs
