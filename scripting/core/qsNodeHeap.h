// Memory for the engine's nodes and values: blocks of exact sizes carved from large slabs.
#pragma once

#include <cstddef>

namespace cave::qs {

// Compiled programs are millions of small objects of a few sizes. Each size (in steps of 8
// bytes, up to kLargest) has its own slabs: a block costs its size and nothing more, against
// malloc's header and rounding. A slab goes back to the system when its last block is freed, so
// the heap holds no more than the live blocks need, whoever frees them and whenever.
// Blocks whose size is a multiple of 16 are 16-aligned (any class with 16-aligned members).
// Thread-safe; larger sizes (and all under AddressSanitizer) go to the global operator new.
class TqsNodeHeap {
  public:
    static constexpr std::size_t kLargest = 256;

    static void* allocate(std::size_t size);
    // `size` must be the one the block was allocated with.
    static void release(void* block, std::size_t size) noexcept;
};

// Class-level operator new/delete through TqsNodeHeap; delete through a virtual destructor
// passes the size of the object's own class.
#define QS_NODE_HEAP_ALLOCATED                                                                                         \
    static void* operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        return TqsNodeHeap::allocate(size);                                                                            \
    }                                                                                                                  \
    static void operator delete(void* block, std::size_t size) noexcept                                                \
    {                                                                                                                  \
        TqsNodeHeap::release(block, size);                                                                             \
    }

} // namespace cave::qs
