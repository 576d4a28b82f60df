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
        State& state = threadState();
        if (Node* node = state.head) {
            state.head = node->next;
            --state.count;
            return node;
        }
        return ::operator new(Size);
    }

    static void release(void* block)
    {
        State& state = threadState();
        if (state.drained || state.count >= kKeep) {
            ::operator delete(block);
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
    // example during static destruction) still find it and go to the heap.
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
                ::operator delete(node);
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
// other size (a derived class) from the heap.
#define QS_POOLED_VALUE(Class)                                                                                         \
    static void* operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        return size == sizeof(Class) ? TqsBlockPool<sizeof(Class)>::allocate() : ::operator new(size);                 \
    }                                                                                                                  \
    static void operator delete(void* block, std::size_t size)                                                         \
    {                                                                                                                  \
        if (size == sizeof(Class))                                                                                     \
            TqsBlockPool<sizeof(Class)>::release(block);                                                               \
        else                                                                                                           \
            ::operator delete(block);                                                                                  \
    }

} // namespace cave::qs
