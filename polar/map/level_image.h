#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "map/colors.h"

// A level's cells as the map holds them (tile numbers, or object codes and
// wall bits), row by row; grid[row][col] as a two-dimensional array reads.
class LevelGrid {
public:
    LevelGrid(int columns, int rows) { resize(columns, rows); }
    void resize(int columns, int rows) {
        columns_ = columns;
        rows_ = rows;
        cells_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int16_t* operator[](int row) { return cells_.data() + static_cast<ptrdiff_t>(row) * columns_; }
    const int16_t* operator[](int row) const {
        return cells_.data() + static_cast<ptrdiff_t>(row) * columns_;
    }
    const std::vector<int16_t>& cells() const { return cells_; }
    void assign(const std::vector<int16_t>& cells, int columns, int rows) {
        columns_ = columns;
        rows_ = rows;
        cells_ = cells;
    }

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<int16_t> cells_;
};

// One of the map's full-level colour images (terrain, collision), indexed
// image[y][x] in level pixels. Held cell by cell: each 32 x 32 block of
// pixels is shared by every cell that looks the same (all the cells of one
// tile, in the terrain), so a level of any size costs a pointer a cell
// instead of three bytes a pixel. Writing a pixel gives its cell a block of
// its own first.
class LevelImage {
public:
    static constexpr int kBlockSide = 32;
    using Block = std::array<MapColor, kBlockSide * kBlockSide>;

    LevelImage() = default;
    // An image of the given cells, every pixel `fill`.
    LevelImage(int columns, int rows, MapColor fill);

    explicit operator bool() const { return columns_ > 0; }
    int width() const { return columns_ * kBlockSide; }
    int height() const { return rows_ * kBlockSide; }

    // Reads a pixel inside the image.
    const MapColor& at(int x, int y) const {
        return (*cells_[static_cast<size_t>(y / kBlockSide) * columns_ +
                        x / kBlockSide])[(y % kBlockSide) * kBlockSide + x % kBlockSide];
    }
    MapColor& writable(int x, int y);
    // Shares a block into a cell.
    void setCell(int col, int row, std::shared_ptr<Block> block) {
        cells_[static_cast<size_t>(row) * columns_ + col] = std::move(block);
    }
    const Block& cell(int col, int row) const {
        return *cells_[static_cast<size_t>(row) * columns_ + col];
    }
    // How many distinct blocks the image holds.
    size_t blockCount() const;

    struct Row {
        LevelImage* image;
        int y;
        MapColor& operator[](int x) const { return image->writable(x, y); }
    };
    struct ConstRow {
        const LevelImage* image;
        int y;
        const MapColor& operator[](int x) const { return image->at(x, y); }
    };
    Row operator[](int y) { return {this, y}; }
    ConstRow operator[](int y) const { return {this, y}; }

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::shared_ptr<Block>> cells_;
};

// True when both images have the same size and every pixel the same bytes.
bool sameImage(const LevelImage& a, const LevelImage& b);
