#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Memory.hpp"

// The sanitizer's heap keeps its own books, which neither allocator's figures show.
#if !defined(__SANITIZE_ADDRESS__)

// Many small blocks, as the game's tables are made of: the heap's figure counts them while they
// live and not once they are freed, and handing the freed memory back keeps what still lives.
// A thread's cache of blocks may be left out of the figure, so it is checked to within a tenth.
TEST(MemoryTest, HeapFigureFollowsWhatIsHeld) {
    const size_t before = engine::heapBytesInUse();
    constexpr size_t kBlocks = 4096, kBlockBytes = 1024;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::make_unique<char[]>(kBlockBytes));
        blocks.back()[0] = static_cast<char>(i);
    }
    const size_t held = engine::heapBytesInUse();
    EXPECT_GE(held, before + kBlocks * kBlockBytes * 9 / 10);

    std::vector<std::unique_ptr<char[]>> kept;
    for (size_t i = 0; i < kBlocks; i += 2) kept.push_back(std::move(blocks[i]));
    blocks.clear();
    engine::releaseFreedHeap();
    const size_t after = engine::heapBytesInUse();
    EXPECT_LT(after, held);
    EXPECT_GE(after, before + kept.size() * kBlockBytes * 9 / 10);
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i][0], static_cast<char>(2 * i));
}

#endif
