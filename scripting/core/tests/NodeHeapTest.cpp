// The exact-size block heap of nodes and values.
#include "qsNodeHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

using namespace cave::qs;

namespace {

struct Block {
    unsigned char* at;
    std::size_t size;
};

// Allocates `count` blocks of `size`, each filled with its own byte.
std::vector<Block> fill(std::size_t size, int count)
{
    std::vector<Block> blocks;
    for (int i = 0; i < count; ++i) {
        auto* at = static_cast<unsigned char*>(TqsNodeHeap::allocate(size));
        std::memset(at, i & 0xff, size);
        blocks.push_back({at, size});
    }
    return blocks;
}

bool intact(const std::vector<Block>& blocks)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        if (std::any_of(b.at, b.at + b.size, [i](unsigned char c) { return c != (i & 0xff); }))
            return false;
    }
    return true;
}

} // namespace

// Several slabs' worth of blocks, freed out of order and refilled: no block overlaps another,
// blocks whose size is a multiple of 16 are 16-aligned, and large sizes still work.
TEST(NodeHeap, BlocksStayApartAcrossSlabsAndReuse)
{
    for (std::size_t size :
         {std::size_t(8), std::size_t(72), std::size_t(88), std::size_t(96), std::size_t(256), std::size_t(300)}) {
        SCOPED_TRACE(size);
        std::vector<Block> blocks = fill(size, 3000);
        if (size % 16 == 0) {
            for (const Block& b : blocks)
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.at) % 16, 0U);
        }
        // Free every other block, then the first half of the rest: whole slabs and holes.
        std::vector<Block> kept;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (i % 2 == 1 && i < blocks.size() / 2)
                TqsNodeHeap::release(blocks[i].at, size);
            else if (i % 2 == 1 || i < blocks.size() / 2)
                kept.push_back(blocks[i]);
            else
                TqsNodeHeap::release(blocks[i].at, size);
        }
        for (std::size_t i = 0; i < kept.size(); ++i)
            std::memset(kept[i].at, int(i & 0xff), size);
        std::vector<Block> more = fill(size, 2000);
        for (std::size_t i = 0; i < more.size(); ++i)
            std::memset(more[i].at, int((kept.size() + i) & 0xff), size);
        kept.insert(kept.end(), more.begin(), more.end());
        EXPECT_TRUE(intact(kept));
        for (const Block& b : kept)
            TqsNodeHeap::release(b.at, size);
    }
}

// A block may be freed by another thread than the one that allocated it.
TEST(NodeHeap, BlocksFreedByAnotherThread)
{
    std::vector<Block> blocks = fill(88, 5000);
    std::thread([&blocks] {
        for (std::size_t i = 0; i < blocks.size(); i += 2)
            TqsNodeHeap::release(blocks[i].at, 88);
    }).join();
    std::vector<Block> rest;
    for (std::size_t i = 1; i < blocks.size(); i += 2)
        rest.push_back(blocks[i]);
    for (std::size_t i = 0; i < rest.size(); ++i)
        std::memset(rest[i].at, int(i & 0xff), 88);
    std::vector<Block> more = fill(88, 2500);
    EXPECT_TRUE(intact(more));
    EXPECT_TRUE(intact(rest));
    for (const Block& b : rest)
        TqsNodeHeap::release(b.at, 88);
    for (const Block& b : more)
        TqsNodeHeap::release(b.at, 88);
}
