// The handle table and the owner of script-made objects.
#include "qsObjectTable.h"

#include "qsErrors.h"
#include "qsRunControl.h"

#include <QMutex>
#include <QMutexLocker>

namespace cave::qs {

namespace {

// Handles start above every 32-bit value, so an Integer can never name an object.
constexpr TqsHandle kFirstHandle = TqsHandle(1) << 32;

// The two maps are kept in step under the mutex. byPointer is a multi-map because one address may
// be registered under several class names.
struct Table {
    QMutex mutex;
    QHash<TqsHandle, TqsObjectRef> byHandle;
    QMultiHash<const void*, TqsHandle> byPointer;
    TqsHandle next = kFirstHandle;
};

Table& table()
{
    // A function-local static is built on first use, and its initialisation is thread-safe.
    static Table t;
    return t;
}

// Each thread has its own current owner, so runs on different threads do not share constructors'
// owners.
thread_local TqsObjectOwner* t_currentOwner = nullptr;

} // namespace

TqsOwnedObject::~TqsOwnedObject()
{
    // Unregisters the handle and gives back the bytes the object still counted.
    if (m_handle != qsNoHandle)
        TqsObjectTable::remove(m_handle);
    TqsRunControl::bytesHeld(-m_heldBytes);
}

void TqsOwnedObject::holdBytes(qint64 bytes)
{
    // Only the difference is reported. If 100 bytes were held and 300 are now held, 200 more are
    // counted.
    const qint64 change = bytes - m_heldBytes;
    m_heldBytes = bytes;
    TqsRunControl::bytesHeld(change);
}

TqsHandle TqsObjectTable::add(void* pointer, const QByteArray& className)
{
    if (!pointer)
        return qsNoHandle;
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    // The same address under the same class answers its existing handle. Under another class it
    // gets a new handle.
    for (auto it = t.byPointer.constFind(pointer); it != t.byPointer.constEnd() && it.key() == pointer; ++it) {
        if (t.byHandle.value(it.value()).className == className)
            return it.value();
    }
    // `next` only grows, so a handle is never given out twice. isGone relies on this.
    const TqsHandle handle = t.next++;
    t.byHandle.insert(handle, TqsObjectRef{pointer, className, handle});
    t.byPointer.insert(pointer, handle);
    return handle;
}

void TqsObjectTable::remove(TqsHandle handle)
{
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    // An unknown handle takes an empty reference, and then nothing else is removed.
    const TqsObjectRef ref = t.byHandle.take(handle);
    if (ref.pointer)
        t.byPointer.remove(ref.pointer, handle);
}

void TqsObjectTable::removePointer(const void* pointer)
{
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    for (TqsHandle handle : t.byPointer.values(pointer))
        t.byHandle.remove(handle);
    t.byPointer.remove(pointer);
}

TqsObjectRef TqsObjectTable::resolve(TqsHandle handle)
{
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    return t.byHandle.value(handle);
}

bool TqsObjectTable::isGone(TqsHandle handle)
{
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    // True only for handles from kFirstHandle up to the last one given. qsNoHandle (0) is never
    // "gone".
    return handle >= kFirstHandle && handle < t.next && !t.byHandle.contains(handle);
}

TqsHandle TqsObjectTable::handleOf(const void* pointer)
{
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    // When an address has several handles, QMultiHash answers the most recently inserted one.
    return t.byPointer.value(pointer, qsNoHandle);
}

TqsObjectOwner::~TqsObjectOwner()
{
    freeAll();
}

TqsHandle TqsObjectOwner::adopt(std::unique_ptr<TqsOwnedObject> object)
{
    // Counted before registering. If the limit raises, the unique_ptr frees the object while its
    // handle is still qsNoHandle.
    TqsRunControl::objectMade();
    object->m_handle = TqsObjectTable::add(object.get(), object->className());
    const TqsHandle handle = object->m_handle;
    m_objects.push_back(std::move(object));
    return handle;
}

void TqsObjectOwner::freeAll()
{
    // Last made, first freed: later objects may refer to earlier ones.
    while (!m_objects.empty()) {
        // Destroying the object unregisters its handle in its destructor.
        m_objects.pop_back();
        TqsRunControl::objectFreed();
    }
}

TqsObjectOwner* TqsObjectOwner::current()
{
    return t_currentOwner;
}

TqsObjectOwner::Scope::Scope(TqsObjectOwner* owner) : m_previous(t_currentOwner)
{
    // The previous owner is kept so that nested scopes restore the outer one.
    t_currentOwner = owner;
}

TqsObjectOwner::Scope::~Scope()
{
    t_currentOwner = m_previous;
}

TqsHandle qsAdoptObject(std::unique_ptr<TqsOwnedObject> object)
{
    TqsObjectOwner* owner = TqsObjectOwner::current();
    if (!owner)
        throw ECodeError(QStringLiteral("Objects can only be created while a code module runs"));
    return owner->adopt(std::move(object));
}

} // namespace cave::qs
