// Software surfaces: creation limits, fills, keyed and plain rectangle copies with
// clipping, the nearest-neighbour stretch, inversion and row uploads, in every depth.
#include <gtest/gtest.h>

#include <cstring>

#include "display/surface.h"

namespace {

// Reads one pixel by copying bytes_per_pixel bytes into a zeroed uint32_t, so a 1- or 2-byte pixel
// comes back with its upper bytes 0, and memcpy avoids an unaligned load.
uint32_t get(const Surface* s, int x, int y) {
    const unsigned char* p = s->pixels + (size_t)y * s->pitch + (size_t)x * s->bytes_per_pixel;
    uint32_t v = 0;
    std::memcpy(&v, p, (size_t)s->bytes_per_pixel);
    return v;
}

// Writes only the first bytes_per_pixel bytes of v, so a wide value is cut on a narrow surface,
// with the host byte order deciding which bytes are kept; get reads back those same bytes.
void put(Surface* s, int x, int y, uint32_t v) {
    std::memcpy(s->pixels + (size_t)y * s->pitch + (size_t)x * s->bytes_per_pixel, &v, (size_t)s->bytes_per_pixel);
}

// A surface whose pixel (x, y) holds y * 16 + x + 1 (never 0), cut to the pixel size.
Surface* numbered(int width, int height, int bytes) {
    // Made with a colour key flag of 0. On a 4 x 4 surface, (2, 1) holds 1 * 16 + 2 + 1 = 19 and
    // (0, 2) holds 33, values that fit even a 1-byte pixel.
    Surface* s = surface_create(width, height, bytes, 0);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) put(s, x, y, (uint32_t)(y * 16 + x + 1));
    return s;
}

// The parameter is the bytes per pixel, run with 1, 2 and 4 by the instantiation further down.
class EveryDepth : public ::testing::TestWithParam<int> {};

TEST(Surface, CreationRefusesBadSizesAndDepths) {
    // A negative width, a side one past SURFACE_MAX_SIDE and a 3-byte depth are each refused. A 0
    // x 0 surface is accepted and keeps the colour key flag, and surface_free is also called with
    // null.
    EXPECT_EQ(surface_create(-1, 4, 2, 0), nullptr);
    EXPECT_EQ(surface_create(4, SURFACE_MAX_SIDE + 1, 2, 0), nullptr);
    EXPECT_EQ(surface_create(4, 4, 3, 0), nullptr);
    Surface* empty = surface_create(0, 0, 4, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->color_key, 1);
    surface_free(empty);
    surface_free(nullptr);
}

// Three 1-byte pixels need 3 bytes, so the pitch must round up to at least 4; three 2-byte pixels
// need 6, so at least 8.
TEST_P(EveryDepth, RowsStartOnFourByteBoundariesAndStartAtZero) {
    Surface* s = surface_create(3, 2, GetParam(), 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pitch % 4, 0);
    EXPECT_GE(s->pitch, 3 * GetParam());
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++) EXPECT_EQ(get(s, x, y), 0u);
    surface_free(s);
}

TEST_P(EveryDepth, FillRectIsCutToTheSurface) {
    int bytes = GetParam();
    Surface* s = surface_create(4, 3, bytes, 0);
    // Rectangles are {left, top, right, bottom} with right and bottom left out, so this one cuts
    // to columns 0 and 1 of rows 1 and 2.
    Rect r{-2, 1, 2, 9};
    surface_fill_rect(s, &r, 0xA5A5A5A5u);
    // The fill value is cut to the pixel size, so 0xA5A5A5A5 lands as 0xA5A5 or 0xA5.
    uint32_t value = bytes == 4 ? 0xA5A5A5A5u : bytes == 2 ? 0xA5A5u : 0xA5u;
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 4; x++) EXPECT_EQ(get(s, x, y), (y >= 1 && x < 2) ? value : 0u) << x << "," << y;
    surface_fill(s, 0);
    EXPECT_EQ(get(s, 1, 1), 0u);
    surface_free(s);
}

TEST_P(EveryDepth, KeyedCopySkipsZeroPlainCopyDoesNot) {
    int bytes = GetParam();
    Surface* source = numbered(3, 2, bytes);
    // Placed at (1, 1), this key pixel lands on target (2, 1); every other source pixel is
    // non-zero.
    put(source, 1, 0, 0);  // the key
    Rect whole{0, 0, 3, 2};
    for (int keyed : {0, 1}) {
        Surface* target = surface_create(5, 4, bytes, 0);
        surface_fill(target, 7);
        ASSERT_EQ(surface_copy(target, 1, 1, source, &whole, keyed), 1);
        // A plain copy writes the 0 and a keyed copy leaves the 7. Source (0, 0) = 1 lands at (1,
        // 1) and source (2, 1) = 19 at (3, 2), while the corners outside the 3 x 2 placement keep
        // 7.
        EXPECT_EQ(get(target, 2, 1), keyed ? 7u : 0u) << "the key pixel";
        EXPECT_EQ(get(target, 1, 1), 1u);
        EXPECT_EQ(get(target, 3, 2), 19u);
        EXPECT_EQ(get(target, 0, 0), 7u);
        EXPECT_EQ(get(target, 4, 3), 7u);
        surface_free(target);
    }
    surface_free(source);
}

TEST_P(EveryDepth, CopyIsCutToBothSurfaces) {
    int bytes = GetParam();
    Surface* source = numbered(4, 4, bytes);
    Surface* target = surface_create(4, 4, bytes, 0);
    // A source rectangle reaching left of and below the source, placed at (-1, 2).
    Rect from{-1, 1, 3, 9};
    ASSERT_EQ(surface_copy(target, -1, 2, source, &from, 0), 1);
    // The cut moves the point with it: source (0, 1) lands at (0, 2), and only the
    // source's columns 0 to 2 and rows 1 to 2 fit.
    EXPECT_EQ(get(target, 0, 2), 17u);
    EXPECT_EQ(get(target, 2, 2), 19u);
    EXPECT_EQ(get(target, 0, 3), 33u);
    // Column 3 stays 0 because the source rectangle stops before column 3. Row 1 stays 0 because
    // it lies above the placement.
    EXPECT_EQ(get(target, 3, 2), 0u);
    EXPECT_EQ(get(target, 0, 1), 0u);
    // Entirely outside: nothing drawn, still success.
    Rect whole{0, 0, 4, 4};
    // Placements near the int limits must still report success. In the last rectangle the width,
    // 2147483647 - (-2147483647), does not fit in an int.
    EXPECT_EQ(surface_copy(target, 2000000000, 0, source, &whole, 0), 1);
    EXPECT_EQ(surface_copy(target, -2000000000, -2000000000, source, &whole, 1), 1);
    Rect huge{-2147483647, -2147483647, 2147483647, 2147483647};
    EXPECT_EQ(surface_copy(target, 0, 0, source, &huge, 0), 1);
    surface_free(source);
    surface_free(target);
}

TEST_P(EveryDepth, WideKeyedCopiesMatchAPixelByPixelReference) {
    // Widths around the 16- and 8-byte steps of the copy, every row offset by one.
    int bytes = GetParam();
    for (int width : {1, 7, 8, 15, 16, 17, 33, 37, 64, 99}) {
        Surface* source = surface_create(width, 3, bytes, 1);
        Surface* target = surface_create(width + 3, 3, bytes, 0);
        // Each width seeds the linear congruential step differently, and roughly a third of the
        // pixels become the key 0. A kept value may also cut to 0 on a narrow surface, which the
        // reference reads back the same way.
        uint32_t seed = 12345u + (uint32_t)width;
        for (int y = 0; y < 3; y++) {
            for (int x = 0; x < width; x++) {
                seed = seed * 1103515245u + 12345u;
                put(source, x, y, (seed >> 8) % 3 == 0 ? 0u : seed >> 4);
            }
            // The background differs in every column, so a pixel copied into the wrong column
            // shows up.
            for (int x = 0; x < width + 3; x++) put(target, x, y, 0x5A5A5A5Au + (uint32_t)x);
        }
        // before starts numbered and is then overwritten whole by a plain copy of the target, so
        // it holds the target as it was before the keyed copy.
        Surface* before = numbered(width + 3, 3, bytes);
        Rect whole{0, 0, width + 3, 3};
        surface_copy(before, 0, 0, target, &whole, 0);
        Rect from{0, 0, width, 3};
        ASSERT_EQ(surface_copy(target, 1, 0, source, &from, 1), 1);
        for (int y = 0; y < 3; y++) {
            for (int x = 0; x < width + 3; x++) {
                // Columns 0, width + 1 and width + 2 get in = 0, so, like keyed pixels, they must
                // keep their old value.
                uint32_t in = x >= 1 && x <= width ? get(source, x - 1, y) : 0;
                uint32_t want = in != 0 ? in : get(before, x, y);
                ASSERT_EQ(get(target, x, y), want) << "width " << width << " at " << x << "," << y;
            }
        }
        surface_free(source);
        surface_free(target);
        surface_free(before);
    }
}

// A 2-byte target with a 4-byte source is refused by both the copy and the stretch, and a null
// target is refused by the copy.
TEST(Surface, CopyRefusesMismatchedDepths) {
    Surface* a = surface_create(2, 2, 2, 0);
    Surface* b = surface_create(2, 2, 4, 0);
    Rect whole{0, 0, 2, 2};
    EXPECT_EQ(surface_copy(a, 0, 0, b, &whole, 0), 0);
    EXPECT_EQ(surface_stretch(a, &whole, b, 0), 0);
    EXPECT_EQ(surface_copy(nullptr, 0, 0, b, &whole, 0), 0);
    surface_free(a);
    surface_free(b);
}

TEST_P(EveryDepth, StretchPicksTheNearestColumnAtOrLeft) {
    int bytes = GetParam();
    Surface* source = numbered(4, 2, bytes);
    Surface* target = surface_create(8, 4, bytes, 0);
    // Squeeze 4 columns into 3 (columns 0, 1, 2) and 2 rows into 4 (0, 0, 1, 1).
    Rect into{2, 0, 5, 4};
    ASSERT_EQ(surface_stretch(target, &into, source, 0), 1);
    int columns[3] = {0, 1, 2};  // floor(i * 4 / 3)
    int rows[4] = {0, 0, 1, 1};
    for (int y = 0; y < 4; y++)
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(get(target, 2 + i, y), (uint32_t)(rows[y] * 16 + columns[i] + 1)) << i << "," << y;
    // Column 1 lies left of the rectangle and column 5 is its excluded right edge, so both stay 0.
    EXPECT_EQ(get(target, 1, 0), 0u);
    EXPECT_EQ(get(target, 5, 0), 0u);
    surface_free(source);
    surface_free(target);
}

TEST_P(EveryDepth, StretchCutAtTheTargetKeepsTheSourceMapping) {
    int bytes = GetParam();
    Surface* source = numbered(4, 1, bytes);
    Surface* target = surface_create(4, 1, bytes, 0);
    // Doubling into 8 columns that start 3 left of the target: columns 3 to 6 show.
    Rect into{-3, 0, 5, 1};
    // The mapping comes from the whole 8-column rectangle before the cut. Taken from the 4 visible
    // columns alone, it would give 1, 2, 3, 4 instead of 2, 3, 3, 4.
    ASSERT_EQ(surface_stretch(target, &into, source, 0), 1);
    uint32_t expect[4] = {2, 3, 3, 4};  // offsets 3 to 6 -> source columns floor(o / 2)
    for (int x = 0; x < 4; x++) EXPECT_EQ(get(target, x, 0), expect[x]) << x;
    surface_free(source);
    surface_free(target);
}

TEST_P(EveryDepth, KeyedStretchSkipsZero) {
    int bytes = GetParam();
    Surface* source = numbered(2, 1, bytes);
    put(source, 0, 0, 0);
    Surface* target = surface_create(4, 1, bytes, 0);
    surface_fill(target, 9);
    Rect into{0, 0, 4, 1};
    // Each source column covers two target columns. The key 0 in source column 0 is skipped over
    // target columns 0 and 1, which keep 9, and the 2 fills columns 2 and 3.
    surface_stretch(target, &into, source, 1);
    uint32_t expect[4] = {9, 9, 2, 2};
    for (int x = 0; x < 4; x++) EXPECT_EQ(get(target, x, 0), expect[x]) << x;
    // An empty or inverted rectangle draws nothing.
    Rect empty{3, 0, 3, 1};
    EXPECT_EQ(surface_stretch(target, &empty, source, 0), 1);
    surface_free(source);
    surface_free(target);
}

TEST_P(EveryDepth, InvertFlipsEveryBitInsideOnly) {
    int bytes = GetParam();
    Surface* s = surface_create(3, 1, bytes, 0);
    Rect r{1, -5, 9, 5};
    // The rectangle reaches far outside the 3 x 1 surface; after the cut, only columns 1 and 2
    // flip from 0 to all ones.
    surface_invert_rect(s, &r);
    uint32_t all = bytes == 4 ? 0xFFFFFFFFu : bytes == 2 ? 0xFFFFu : 0xFFu;
    EXPECT_EQ(get(s, 0, 0), 0u);
    EXPECT_EQ(get(s, 1, 0), all);
    EXPECT_EQ(get(s, 2, 0), all);
    surface_free(s);
}

INSTANTIATE_TEST_SUITE_P(Depths, EveryDepth, ::testing::Values(1, 2, 4));

TEST(Surface, WriteRowsIsCutToTheSurfaceAndLockGivesThePixels) {
    Surface* s = surface_create(2, 2, 1, 0);
    unsigned char block[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // A 3 x 3 block with 3-byte rows goes into a 2 x 2 surface, so only 1, 2 and 4, 5 fit. Since
    // the pitch is a multiple of 4, byte 2 of row 0 is padding.
    ASSERT_EQ(surface_write_rows(s, block, 3, 3, 3), 1);
    EXPECT_EQ(get(s, 0, 0), 1u);
    EXPECT_EQ(get(s, 1, 0), 2u);
    EXPECT_EQ(get(s, 0, 1), 4u);
    EXPECT_EQ(get(s, 1, 1), 5u);
    EXPECT_EQ(s->pixels[2], 0) << "the row's padding is not written";
    void* pixels = nullptr;
    int pitch = 0;
    // Locking hands out the surface's own pixel pointer and pitch, and a null surface gives 0.
    ASSERT_EQ(surface_lock(s, &pixels, &pitch), 1);
    EXPECT_EQ(pixels, s->pixels);
    EXPECT_EQ(pitch, s->pitch);
    surface_unlock(s);
    EXPECT_EQ(surface_lock(nullptr, &pixels, &pitch), 0);
    surface_free(s);
}

}  // namespace
