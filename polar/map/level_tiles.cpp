/*
 * Works out where the visible tiles fall on the window, builds opaque images of level cells, and
 * copies parts of them between textures. The map asks for the layout first; if it is uniform, each
 * image it needs goes down as one rectangle, by texture copy or, when that is refused, by an
 * ordinary draw. Otherwise the map draws cell by cell, so the rounding here must stay the same as
 * in _Map::drawTilesByCell.
 */
#include "map/level_tiles.h"

#include <allegro5/allegro_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gl_driver.h"

namespace {
// The visible cells along one axis, from the first (possibly hidden) one to the
// last before `end`, inside [0, cells): the first and last cell, the rounding
// offset the cell-by-cell drawing gives the last cell, and whether every cell
// gets the same offset.
struct AxisSpan {
    int first = 0, last = -1;
    float offset = 0;
    bool uniform = true;
};

// With no cell inside the grid, last stays below first, which callers read as nothing to draw.
AxisSpan axisSpan(int start, float f, float end, int cells) {
    AxisSpan span;
    bool firstCell = true;
    for (int c = start; c < end; ++c) {
        if (c < 0 || c >= cells) {
            continue;
        }
        // std::round takes halves away from zero. At camera 16 both cell 0 and cell 1 get offset
        // -16; at 16.5 cell 0 rounds -16.5 to -17, while cell 1 rounds 15.5 to 16, an offset of
        // -16, so the span is not uniform.
        const float offset =
            std::round(32.0f * (c - start) - (f - start) * 32.0f) - 32.0f * (c - start);
        span.uniform = span.uniform && (firstCell || offset == span.offset);
        span.first = firstCell ? c : span.first;
        span.last = c;
        span.offset = offset;
        firstCell = false;
    }
    return span;
}

}  // namespace

TileLayout tileLayout(float camX, float camY, int columns, int rows) {
    const float fx = camX / kCellSize;
    const float fy = camY / kCellSize;
    const int c0 = static_cast<int>(fx);
    const int r0 = static_cast<int>(fy);
    // A camera off the cell grid shows one more column: at camX 16 the end is 40.5, so columns 0
    // to 40 are tried, 41 in all.
    const AxisSpan across = axisSpan(c0, fx, fx + kWindowColumns, columns);
    const AxisSpan down = axisSpan(r0, fy, fy + kVisibleRowSpan, rows);
    return {c0,
            r0,
            across.first,
            across.last,
            down.first,
            down.last,
            across.offset,
            down.offset,
            across.uniform && down.uniform};
}

ALLEGRO_BITMAP* makeLevelTilesImage(const LevelImage& terrain, int col0, int row0, int columns,
                                    int rows) {
    ALLEGRO_BITMAP* image = al_create_bitmap(columns * kCellSize, rows * kCellSize);
    if (image == nullptr) {
        return nullptr;
    }
    // Three bytes a pixel, red first, as the terrain keeps them; the library
    // adds the full alpha on the way to the card.
    static_assert(sizeof(MapColor) == 3, "terrain blocks are packed RGB");
    // A write-only lock does not keep the old pixels, so the loops below must fill the whole
    // image.
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(image, ALLEGRO_PIXEL_FORMAT_BGR_888, ALLEGRO_LOCK_WRITEONLY);
    if (region == nullptr) {
        al_destroy_bitmap(image);
        return nullptr;
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const LevelImage::Block& block = terrain.cell(col0 + col, row0 + row);
            for (int y = 0; y < kCellSize; ++y) {
                // The pitch can be negative when rows are stored bottom up, so the row offset is
                // computed as a signed value.
                std::memcpy(static_cast<uint8_t*>(region->data) +
                                static_cast<std::ptrdiff_t>(row * kCellSize + y) * region->pitch +
                                static_cast<std::ptrdiff_t>(col) * kCellSize * sizeof(MapColor),
                            block.data() + y * kCellSize, sizeof(MapColor) * kCellSize);
            }
        }
    }
    al_unlock_bitmap(image);
    return image;
}

bool copyOpaqueRegion(ALLEGRO_BITMAP* source, int sx, int sy, int width, int height, int dx,
                      int dy) {
    if (!glDriverFeatures().copyImage) {
        return false;
    }
    using CopyImage = void (*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint,
                               GLint, GLint, GLint, GLsizei, GLsizei, GLsizei);
    // Looked up once, on the first call that gets past the driver check, and kept for later calls.
    static const auto copyImage =
        reinterpret_cast<CopyImage>(al_get_opengl_proc_address("glCopyImageSubData"));
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    const GLuint from = al_get_opengl_texture(source);
    const GLuint to = target != nullptr ? al_get_opengl_texture(target) : 0;
    // The refusals all come before any copying and do not depend on the rectangle; drawTiles
    // relies on this when it redraws all pieces after a false. The null target is caught by to ==
    // 0 before al_is_sub_bitmap sees it.
    if (copyImage == nullptr || from == 0 || to == 0 || al_is_sub_bitmap(target) ||
        al_is_sub_bitmap(source)) {
        return false;
    }
    const int targetWidth = al_get_bitmap_width(target);
    const int targetHeight = al_get_bitmap_height(target);
    // Only the target clips; the source rectangle must already lie inside its bitmap. With dx =
    // -16 and width 1312, sx grows by 16 and width drops to 1296, then to 1280 on a target that
    // wide.
    if (dx < 0) {
        sx -= dx;
        width += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        height += dy;
        dy = 0;
    }
    width = std::min(width, targetWidth - dx);
    height = std::min(height, targetHeight - dy);
    if (width <= 0 || height <= 0) {
        // Fully clipped counts as done, so the caller does not fall back to drawing.
        return true;
    }
    // Rows count from the bottom here: on a target 720 high, dy = 100 with height 200 becomes 720
    // - 100 - 200 = 420.
    copyImage(from, GL_TEXTURE_2D, 0, sx, al_get_bitmap_height(source) - sy - height, 0, to,
              GL_TEXTURE_2D, 0, dx, targetHeight - dy - height, 0, width, height, 1);
    return true;
}
