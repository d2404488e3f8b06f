// The block allocator at the sizes where its index of free places carries the
// work: every answer must be the piece the walk over the headers picks. The
// walk runs here on a copy of the layout (headers of {size, used} in zeroed
// blocks) and predicts each payload address.
#include "services/fblockallocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

namespace {

class HeaderWalk {
public:
    explicit HeaderWalk(size_t blockSize) : blockSize(blockSize) {}

    struct Answer {
        bool newBlock = false;
        size_t block = 0;
        uint64_t offset = 0;  // of the payload
    };

    Answer allocate(uint32_t request) {
        const uint32_t size = request == 0 ? 8 : (request + 7) / 8 * 8;
        for (size_t b = 0; b < blocks.size(); ++b) {
            if (auto offset = walk(blocks[b], size)) return {false, b, *offset};
        }
        while (size > blockSize / 2) blockSize *= 2;
        blocks.push_back({nullptr, std::vector<uint8_t>(blockSize, 0)});
        writeHeader(blocks.back(), 0, size, 1);
        return {true, blocks.size() - 1, 8};
    }

    // The allocator's payload for block b told once, when the block is made.
    void placeBlock(size_t b, const uint8_t* payload) { blocks[b].base = payload - 8; }
    const uint8_t* address(const Answer& answer) const { return blocks[answer.block].base + answer.offset; }

    void free(const uint8_t* payload) {
        for (Block& block : blocks) {
            if (payload > block.base && payload < block.base + block.bytes.size()) {
                block.bytes[size_t(payload - block.base) - 8 + 4] = 0;
                return;
            }
        }
        FAIL() << "not a payload of the walk";
    }

    size_t countBlocks() const { return blocks.size(); }
    size_t nextBlockSize() const { return blockSize; }

private:
    struct Block {
        const uint8_t* base;
        std::vector<uint8_t> bytes;
    };

    static uint32_t sizeAt(const Block& block, uint64_t offset) {
        uint32_t size;
        std::memcpy(&size, &block.bytes[offset], 4);
        return size;
    }
    static void writeHeader(Block& block, uint64_t offset, uint32_t size, uint8_t used) {
        std::memcpy(&block.bytes[offset], &size, 4);
        block.bytes[offset + 4] = used;
    }

    static std::optional<uint64_t> walk(Block& block, uint32_t size) {
        const uint64_t need = uint64_t(size) + 8;
        uint64_t rest = block.bytes.size();
        uint64_t offset = 0;
        std::optional<uint64_t> previousFree;
        while (need <= rest) {
            const uint32_t pieceSize = sizeAt(block, offset);
            const bool used = block.bytes[offset + 4] != 0;
            if (pieceSize == 0) {
                writeHeader(block, offset, size, 1);
                return offset + 8;
            }
            if (used) {
                previousFree.reset();
            } else if (size <= pieceSize) {
                if (uint64_t(size) * 2 < pieceSize && pieceSize > uint64_t(size) + 8) {
                    writeHeader(block, offset, size, 1);
                    writeHeader(block, offset + 8 + size, pieceSize - size - 8, 0);
                } else {
                    block.bytes[offset + 4] = 1;
                }
                return offset + 8;
            } else if (previousFree && size <= uint64_t(sizeAt(block, *previousFree)) + 8 + pieceSize) {
                writeHeader(block, *previousFree, sizeAt(block, *previousFree) + 8 + pieceSize, 1);
                return *previousFree + 8;
            } else {
                previousFree = offset;
            }
            rest -= 8 + pieceSize;
            offset += 8 + pieceSize;
        }
        return std::nullopt;
    }

    size_t blockSize;
    std::vector<Block> blocks;
};

// Runs one request through both and checks that they agree.
class Twin {
public:
    explicit Twin(uint32_t blockSize) : allocator(blockSize), walk(blockSize) {}

    uint8_t* allocate(uint32_t size) {
        const HeaderWalk::Answer answer = walk.allocate(size);
        auto* payload = static_cast<uint8_t*>(allocator.allocate(size));
        if (answer.newBlock) walk.placeBlock(answer.block, payload);
        EXPECT_EQ(payload, walk.address(answer)) << "request " << size << " after " << requests << " requests";
        ++requests;
        return payload;
    }
    void free(uint8_t* payload) {
        allocator.free(payload);
        walk.free(payload);
    }
    void expectSameBlocks() {
        EXPECT_EQ(size_t(allocator.countBlocks()), walk.countBlocks());
        EXPECT_EQ(allocator.getBlockSize(), walk.nextBlockSize());
    }

    FBlockAllocator allocator;
    HeaderWalk walk;
    int requests = 0;
};

TEST(BlockAllocatorFirstFit, TenThousandMixedPiecesLandWhereTheWalkPutsThem) {
    Twin twin(163840);
    std::mt19937 random(2024);
    auto mixedSize = [&] {
        const uint32_t roll = random() % 100;
        if (roll < 2) return uint32_t(20000 + random() % 100000);  // new, doubled blocks
        if (roll < 5) return uint32_t(random() % 8);                // the smallest payload
        return uint32_t(16 + random() % 385);
    };
    std::vector<uint8_t*> live;
    for (int i = 0; i < 10000; ++i) live.push_back(twin.allocate(mixedSize()));
    // Free half in a scattered order, so that free runs of every length form.
    std::shuffle(live.begin(), live.end(), random);
    for (size_t i = 0; i < live.size() / 2; ++i) twin.free(live[i]);
    live.erase(live.begin(), live.begin() + std::ptrdiff_t(live.size() / 2));
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        if (random() % 2 || live.empty()) {
            live.push_back(twin.allocate(mixedSize()));
        } else {
            const size_t victim = random() % live.size();
            twin.free(live[victim]);
            live[victim] = live.back();
            live.pop_back();
        }
    }
    twin.expectSameBlocks();
}

TEST(BlockAllocatorFirstFit, PiecesPackedTightlyOrSpreadWideLandWhereTheWalkPutsThem) {
    // Tiny pieces put many headers close together; large ones leave long
    // stretches without a header. Requests of up to twice the largest piece
    // make neighbouring free pieces merge.
    struct Sizes {
        uint32_t smallest;
        uint32_t spread;
    };
    for (const Sizes sizes : {Sizes{0, 24}, Sizes{8, 120}, Sizes{600, 3000}}) {
        SCOPED_TRACE(sizes.smallest);
        Twin twin(16384);
        std::mt19937 random(sizes.spread);
        std::vector<uint8_t*> live;
        for (int i = 0; i < 3000; ++i) live.push_back(twin.allocate(sizes.smallest + random() % sizes.spread));
        for (int i = 0; i < 9000 && !HasFailure(); ++i) {
            const size_t victim = random() % live.size();
            if (random() % 3 == 0) {
                live.push_back(twin.allocate(sizes.smallest + random() % (2 * sizes.spread)));
            } else if (live[victim]) {
                twin.free(live[victim]);
                live[victim] = nullptr;
            } else {
                live[victim] = twin.allocate(sizes.smallest + random() % sizes.spread);
            }
        }
        twin.expectSameBlocks();
    }
}

TEST(BlockAllocatorFirstFit, PairsOfSmallFreePiecesMergeAtTheFirstAddress) {
    // Every other piece of 24 freed, then pieces of 48 asked for: each merges a
    // pair of free pieces (24 + 8 + 24 = 56), the lowest first.
    Twin twin(163840);
    std::vector<uint8_t*> pieces;
    for (int i = 0; i < 12000; ++i) pieces.push_back(twin.allocate(24));
    for (size_t i = 0; i < pieces.size(); i += 4) {
        twin.free(pieces[i]);
        twin.free(pieces[i + 1]);
    }
    for (size_t i = 0; i < pieces.size(); i += 4) EXPECT_EQ(twin.allocate(48), pieces[i]);
    twin.expectSameBlocks();
}

TEST(BlockAllocatorFirstFit, TheWalkStopsWhereTheRequestNoLongerFitsBehindAPiece) {
    // Block of 128: a used 40, a free 24 and a free 40 that ends the block. A
    // request of 48 would fit the merged pair (24 + 8 + 40) but its header and
    // payload do not fit behind the last piece, so the walk leaves the block.
    Twin twin(128);
    twin.allocate(40);
    uint8_t* middle = twin.allocate(24);
    uint8_t* last = twin.allocate(40);
    twin.free(middle);
    twin.free(last);
    EXPECT_NE(twin.allocate(48), middle);
    EXPECT_EQ(twin.allocate(32), last);
    twin.expectSameBlocks();
}

}  // namespace
