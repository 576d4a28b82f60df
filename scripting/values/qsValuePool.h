// Recycled memory blocks for the temporaries that every operation creates.
#pragma once

#include "qsNodeHeap.h"

#include <cstddef>

namespace cave::qs {

// A per-thread free list of blocks of one size. Values that are freed go back to
// the list of the freeing thread (at most kKeep blocks; the rest to the node heap).
template <std::size_t Size> class TqsBlockPool {
  public:
    static void* allocate()
    {
        State& state = threadState();
        if (Node* node = state.head) {
            state.head = node->next;
            --state.count;
            return node;
        }
        return TqsNodeHeap::allocate(Size);
    }

    static void release(void* block)
    {
        State& state = threadState();
        if (state.drained || state.count >= kKeep) {
            TqsNodeHeap::release(block, Size);
            return;
        }
        if (!state.head)
            registerDrain();
        auto* node = static_cast<Node*>(block);
        node->next = state.head;
        state.head = node;
        ++state.count;
    }

  private:
    static constexpr int kKeep = 1024;
    struct Node {
        Node* next;
    };
    // Trivially destructible, so values freed after the thread's drain (for
    // example during static destruction) still find it and go to the node heap.
    struct State {
        Node* head = nullptr;
        int count = 0;
        bool drained = false;
    };
    struct Drain {
        ~Drain()
        {
            State& state = threadState();
            while (Node* node = state.head) {
                state.head = node->next;
                TqsNodeHeap::release(node, Size);
            }
            state.count = 0;
            state.drained = true;
        }
    };
    static State& threadState()
    {
        thread_local State state;
        return state;
    }
    static void registerDrain()
    {
        thread_local Drain drain;
        (void)drain;
    }
};

// Class-level operator new/delete for `Class`: its own size from the pool, any
// other size (a derived class) from the node heap.
#define QS_POOLED_VALUE(Class)                                                                                         \
    static void* operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        return size == sizeof(Class) ? TqsBlockPool<sizeof(Class)>::allocate() : TqsNodeHeap::allocate(size);          \
    }                                                                                                                  \
    static void operator delete(void* block, std::size_t size)                                                         \
    {                                                                                                                  \
        if (size == sizeof(Class))                                                                                     \
            TqsBlockPool<sizeof(Class)>::release(block);                                                               \
        else                                                                                                           \
            TqsNodeHeap::release(block, size);                                                                         \
    }

} // namespace cave::qs
