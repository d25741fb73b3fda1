/*
 * Keeps level pixels in blocks that cells share until one of them is written. Copying an image
 * copies only pointers, and the first write through either copy splits off the touched cell.
 * Comparison goes by pixel bytes, so images that share their blocks differently can still match.
 */
#include "map/level_image.h"

#include <cstring>
#include <unordered_set>

LevelImage::LevelImage(int columns, int rows, MapColor fill) : columns_(columns), rows_(rows) {
    auto block = std::make_shared<Block>();
    block->fill(fill);
    cells_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), block);
}

MapColor& LevelImage::writable(int x, int y) {
    std::shared_ptr<Block>& block =
        cells_[static_cast<size_t>(y / kBlockSide) * columns_ + x / kBlockSide];
    // Indexing a non-const image lands here even for a read, so that also splits a shared block;
    // at() does not.
    if (block.use_count() > 1) {
        block = std::make_shared<Block>(*block);
    }
    // Pixel (40, 70) is entry 6 * 32 + 8 = 200 of the block in cell (1, 2).
    return (*block)[(y % kBlockSide) * kBlockSide + x % kBlockSide];
}

size_t LevelImage::blockCount() const {
    std::unordered_set<const Block*> blocks;
    for (const auto& block : cells_) {
        // Pointers are counted, not contents: two equal blocks made separately count as two.
        blocks.insert(block.get());
    }
    return blocks.size();
}

bool sameImage(const LevelImage& a, const LevelImage& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return false;
    }
    const int columns = a.width() / LevelImage::kBlockSide;
    const int rows = a.height() / LevelImage::kBlockSide;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            if (std::memcmp(a.cell(col, row).data(), b.cell(col, row).data(),
                            sizeof(LevelImage::Block)) != 0) {
                return false;
            }
        }
    }
    return true;
}
