// The registry of built-in functions.
#include "qsFunctionRegistry.h"

#include "qsClass.h"
#include "qsSystemFunction.h"

#include <QMutex>

#include <mutex>
#include <vector>

namespace cave::qs {

namespace {

struct Registry {
    QMutex mutex;
    std::vector<TqsFunctionInfo> entries;
};

// The standard built-ins are registered on first use; registrations made while they are
// being registered (same thread) go straight in.
Registry& registry()
{
    static Registry instance;
    static std::once_flag standard;
    // Lets qsRegisterStandardFunctions call Register on this same thread while call_once is still
    // running: that nested registry() skips call_once instead of entering it again on the same
    // flag, and goes straight to the instance.
    static thread_local bool registering = false;
    if (!registering) {
        std::call_once(standard, [] {
            registering = true;
            qsRegisterStandardFunctions();
            registering = false;
        });
    }
    return instance;
}

// Names match without regard to case, so "copy" and "Copy" find, replace or remove the same entry.
bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void* TqsParamList::data(int index) const
{
    TqsValue* v = value(index);
    return v ? v->GetPointerToValue() : nullptr;
}

void TqsParamList::changed(int index) const
{
    if (TqsValue* v = value(index))
        v->notifyValueChanged();
}

qint64 qsDefaultOutputBound(const TqsParamList& params)
{
    qint64 bytes = 0;
    bool makesText = false;
    for (int i = 0; i < params.count(); ++i) {
        const TqsParamList::Entry& e = params.entry(i);
        // Only String entries count. For example, a plain String of 10 bytes and a var String of 5
        // bytes give 15 + 64 = 79. With no var String the bound is 0, whatever the other texts
        // hold.
        if (e.dataType != dtString)
            continue;
        makesText = makesText || e.isVar;
        if (const void* text = params.data(i))
            bytes += static_cast<const QByteArray*>(text)->size();
    }
    return makesText ? bytes + 64 : 0;
}

QByteArray TqsFunctionInfo::className() const
{
    return "Tqs" + name + "Function";
}

void TqsFunctionRegistry::Register(const TqsFunctionInfo& info)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // Linear scan under the lock; an existing name is overwritten in place, so it keeps its
    // position in names().
    for (TqsFunctionInfo& entry : r.entries) {
        if (sameName(entry.name, info.name)) {
            entry = info;
            return;
        }
    }
    r.entries.push_back(info);
}

void TqsFunctionRegistry::UnRegister(const QByteArray& name)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // Drops every entry whose name matches case-insensitively; an unknown name leaves the list
    // unchanged.
    std::erase_if(r.entries, [&](const TqsFunctionInfo& e) { return sameName(e.name, name); });
}

bool TqsFunctionRegistry::find(const QByteArray& name, TqsFunctionInfo& info)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    for (const TqsFunctionInfo& entry : r.entries) {
        if (sameName(entry.name, name)) {
            // Copies the entry out, so the caller can use its callback after the lock is released.
            info = entry;
            return true;
        }
    }
    return false;
}

QList<QByteArray> TqsFunctionRegistry::names()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    QList<QByteArray> list;
    for (const TqsFunctionInfo& entry : r.entries)
        list.append(entry.name);
    return list;
}

bool TqsFunctionRegistry::IsSystemFunction(const QByteArray& name, TqsValue*& value)
{
    value = nullptr;
    TqsFunctionInfo info;
    // Compiles the signature on every lookup; a name registered as a procedure yields false with
    // value left null.
    if (!find(name, info) || !qsCompileSignature(info).isFunction)
        return false;
    value = new TqsSystemFunction(info);
    return true;
}

bool TqsFunctionRegistry::IsSystemProcedure(const QByteArray& name, TqsValue*& value)
{
    value = nullptr;
    TqsFunctionInfo info;
    // Unlike IsSystemFunction, any registered name qualifies, functions included.
    if (!find(name, info))
        return false;
    value = new TqsSystemFunction(info);
    return true;
}

} // namespace cave::qs
