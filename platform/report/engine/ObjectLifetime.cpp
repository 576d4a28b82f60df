/*
 * Keeps a process-wide, mutex-guarded list of plain function pointers and calls each with the
 * address of a destroyed object. Duplicates are ignored on add, and removal drops every copy.
 */
#include "ObjectLifetime.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <vector>

namespace cave::report {

namespace {

struct Listeners {
    QMutex mutex;
    std::vector<ObjectGoneListener> list;
};

// Never destroyed: components may die after this library's own statics.
Listeners& listeners()
{
    static auto* l = new Listeners;
    return *l;
}

} // namespace

void addObjectGoneListener(ObjectGoneListener listener)
{
    Listeners& l = listeners();
    QMutexLocker lock(&l.mutex);
    if (std::find(l.list.begin(), l.list.end(), listener) == l.list.end())
        l.list.push_back(listener);
}

void removeObjectGoneListener(ObjectGoneListener listener)
{
    Listeners& l = listeners();
    QMutexLocker lock(&l.mutex);
    l.list.erase(std::remove(l.list.begin(), l.list.end(), listener), l.list.end());
}

void notifyObjectGone(const void* object)
{
    Listeners& l = listeners();
    std::vector<ObjectGoneListener> now;
    {
        QMutexLocker lock(&l.mutex);
        if (l.list.empty())
            return;
        // Listeners run on a copy outside the lock, so one may add or remove listeners without
        // deadlock; one removed meanwhile can still be called once.
        now = l.list;
    }
    for (ObjectGoneListener listener : now)
        listener(object);
}

} // namespace cave::report
