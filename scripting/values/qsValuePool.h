// Recycled memory blocks for the temporaries that every operation creates.
#pragma once

#include <cstddef>
#include <new>

namespace cave::qs {

// A per-thread free list of blocks of one size. Values that are freed go back to
// the list of the freeing thread (at most kKeep blocks; the rest to the heap).
template <std::size_t Size> class TqsBlockPool {
public:
    static void* allocate()
    {
        List& list = freeList();
        if (Node* node = list.head) {
            list.head = node->next;
            --list.count;
            return node;
        }
        return ::operator new(Size);
    }

    static void release(void* block)
    {
        List& list = freeList();
        if (list.count >= kKeep) {
            ::operator delete(block);
            return;
        }
        auto* node = static_cast<Node*>(block);
        node->next = list.head;
        list.head = node;
        ++list.count;
    }

private:
    static constexpr int kKeep = 1024;
    struct Node {
        Node* next;
    };
    struct List {
        Node* head = nullptr;
        int count = 0;
        ~List()
        {
            while (head) {
                Node* node = head;
                head = node->next;
                ::operator delete(node);
            }
        }
    };
    static List& freeList()
    {
        thread_local List list;
        return list;
    }
};

// Class-level operator new/delete for `Class`: its own size from the pool, any
// other size (a derived class) from the heap.
#define QS_POOLED_VALUE(Class)                                                        \
    static void* operator new(std::size_t size)                                       \
    {                                                                                 \
        return size == sizeof(Class) ? TqsBlockPool<sizeof(Class)>::allocate()        \
                                     : ::operator new(size);                          \
    }                                                                                 \
    static void operator delete(void* block, std::size_t size)                        \
    {                                                                                 \
        if (size == sizeof(Class))                                                    \
            TqsBlockPool<sizeof(Class)>::release(block);                              \
        else                                                                          \
            ::operator delete(block);                                                 \
    }

} // namespace cave::qs
