// The handle table: the only way from a script value to a live object. Script values hold
// 64-bit handles, never pointers; a handle resolves while its object is registered and never
// again after, and no 32-bit integer is ever a handle.
#pragma once

#include <QByteArray>
#include <QHash>

#include <memory>
#include <vector>

namespace cave::qs {

using TqsHandle = qint64;
constexpr TqsHandle qsNoHandle = 0;

// A registered object: its address and the class name its bridge is found by.
struct TqsObjectRef {
    void* pointer = nullptr;
    QByteArray className;
    TqsHandle handle = qsNoHandle;
    explicit operator bool() const { return pointer != nullptr; }
    template <typename T> T* as() const { return static_cast<T*>(pointer); }
};

// Base of the objects scripts create (lists, fonts, pictures, ...): their owner frees them.
class TqsOwnedObject {
  public:
    virtual ~TqsOwnedObject();
    virtual QByteArray className() const = 0;
    TqsHandle handle() const { return m_handle; }

  protected:
    // The bytes the object holds now (list lines, a picture), counted toward the run's byte
    // limit until the object is freed; raises past the limit.
    void holdBytes(qint64 bytes);

  private:
    friend class TqsObjectOwner;
    TqsHandle m_handle = qsNoHandle;
    qint64 m_heldBytes = 0;
};

class TqsObjectTable {
  public:
    // Registers an object (the same address and class answer the same handle).
    static TqsHandle add(void* pointer, const QByteArray& className);
    static void remove(TqsHandle handle);
    // Drops every handle of the address.
    static void removePointer(const void* pointer);
    // The live object of a handle, or an empty reference.
    static TqsObjectRef resolve(TqsHandle handle);
    // True for a handle that was given out and whose object is gone since.
    static bool isGone(TqsHandle handle);
    static TqsHandle handleOf(const void* pointer);
};

// Owns the objects made by script constructors during a run; frees them at the end of the
// run (endRun) or with itself. Constructors register with the current owner of the thread;
// the live objects of all owners count toward the run's object limit.
class TqsObjectOwner {
  public:
    TqsObjectOwner() = default;
    ~TqsObjectOwner();
    TqsObjectOwner(const TqsObjectOwner&) = delete;
    TqsObjectOwner& operator=(const TqsObjectOwner&) = delete;

    // Takes the object and answers its new handle.
    TqsHandle adopt(std::unique_ptr<TqsOwnedObject> object);
    void freeAll();
    int count() const { return int(m_objects.size()); }

    // The owner constructors use on this thread (nullptr: constructors fail).
    static TqsObjectOwner* current();

    // Makes an owner current for its lifetime.
    class Scope {
      public:
        explicit Scope(TqsObjectOwner* owner);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        TqsObjectOwner* m_previous;
    };

  private:
    std::vector<std::unique_ptr<TqsOwnedObject>> m_objects;
};

// Registers a new owned object with the current owner; raises a run error without one.
TqsHandle qsAdoptObject(std::unique_ptr<TqsOwnedObject> object);

} // namespace cave::qs
