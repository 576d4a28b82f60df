// Slabs of equal blocks per size, each returned to the system once it holds no live block.
#include "qsNodeHeap.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>

// Under AddressSanitizer every block comes from the global heap, so that it sees each one.
#if defined(__SANITIZE_ADDRESS__)
#define QS_NODE_HEAP_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QS_NODE_HEAP_BYPASS 1
#endif
#endif
#ifndef QS_NODE_HEAP_BYPASS
#define QS_NODE_HEAP_BYPASS 0
#endif

namespace cave::qs {

namespace {

constexpr std::size_t kStep = 8;
constexpr std::size_t kClasses = TqsNodeHeap::kLargest / kStep;
// Slabs are aligned to their size: a block finds its slab by masking its address.
constexpr std::size_t kSlabSize = 64 * 1024;
constexpr std::size_t kHeaderSize = 64; // a multiple of 16, see the alignment promise

struct FreeBlock {
    FreeBlock* next;
};

// The header at the start of each slab. A slab with room is in its class's list.
struct Slab {
    Slab* prev;
    Slab* next;
    FreeBlock* freed; // blocks given back
    char* unused;     // blocks never handed out start here
    char* end;
    std::uint32_t live;
    bool listed;
};
static_assert(sizeof(Slab) <= kHeaderSize, "the slab header fits before the first block");

struct SizeClass {
    std::mutex mutex;
    Slab* withRoom = nullptr; // slabs with a free or unused block
};

SizeClass g_classes[kClasses];

Slab* slabOf(void* block)
{
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(kSlabSize - 1));
}

// Where the blocks of a class start: after the header, a cache line further for each class
// (modulo 16), so that the first values of different sizes, often the hot variables of a loop,
// do not share their address bits below the page size (they would wait on each other's stores).
std::size_t firstBlockOffset(std::size_t index)
{
    return kHeaderSize + 64 * (index % 16);
}

// Maps twice the size and trims to an aligned slab.
Slab* mapSlab(std::size_t index, std::size_t blockSize)
{
    void* raw = mmap(nullptr, 2 * kSlabSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kSlabSize - 1) & ~std::uintptr_t(kSlabSize - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    if (const std::uintptr_t tail = start + 2 * kSlabSize - (aligned + kSlabSize); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + kSlabSize), tail);
    auto* slab = reinterpret_cast<Slab*>(aligned);
    char* base = reinterpret_cast<char*>(aligned);
    const std::size_t first = firstBlockOffset(index);
    *slab = Slab{nullptr, nullptr, nullptr, base + first, base + first + (kSlabSize - first) / blockSize * blockSize,
                 0,       false};
    return slab;
}

void link(SizeClass& sizeClass, Slab* slab)
{
    slab->prev = nullptr;
    slab->next = sizeClass.withRoom;
    if (slab->next)
        slab->next->prev = slab;
    sizeClass.withRoom = slab;
    slab->listed = true;
}

void unlink(SizeClass& sizeClass, Slab* slab)
{
    if (slab->prev)
        slab->prev->next = slab->next;
    else
        sizeClass.withRoom = slab->next;
    if (slab->next)
        slab->next->prev = slab->prev;
    slab->listed = false;
}

} // namespace

void* TqsNodeHeap::allocate(std::size_t size)
{
    if (QS_NODE_HEAP_BYPASS || size > kLargest)
        return ::operator new(size);
    const std::size_t index = size == 0 ? 0 : (size - 1) / kStep;
    const std::size_t blockSize = (index + 1) * kStep;
    SizeClass& sizeClass = g_classes[index];
    std::lock_guard<std::mutex> lock(sizeClass.mutex);
    Slab* slab = sizeClass.withRoom;
    if (!slab) {
        slab = mapSlab(index, blockSize);
        link(sizeClass, slab);
    }
    void* block;
    if (FreeBlock* freed = slab->freed) {
        slab->freed = freed->next;
        block = freed;
    } else {
        block = slab->unused;
        slab->unused += blockSize;
    }
    ++slab->live;
    if (!slab->freed && slab->unused == slab->end)
        unlink(sizeClass, slab);
    return block;
}

void TqsNodeHeap::release(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (QS_NODE_HEAP_BYPASS || size > kLargest) {
        ::operator delete(block);
        return;
    }
    SizeClass& sizeClass = g_classes[size == 0 ? 0 : (size - 1) / kStep];
    Slab* slab = slabOf(block);
    std::lock_guard<std::mutex> lock(sizeClass.mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = slab->freed;
    slab->freed = freed;
    --slab->live;
    if (!slab->listed)
        link(sizeClass, slab);
    // An empty slab goes back unless it is the class's only one with room (no churn at the edge).
    if (slab->live == 0 && (slab->prev || slab->next)) {
        unlink(sizeClass, slab);
        munmap(slab, kSlabSize);
    }
}

} // namespace cave::qs
