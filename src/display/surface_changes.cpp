// The rectangle in which two pictures differ, found with one pass of comparisons: the
// first and last changed rows from each end, then between them only the columns left
// and right of what is already known to have changed.
#include "display/surface_changes.h"

#include <cstddef>
#include <cstring>

// The first byte in which a and b differ, or n.
static size_t first_difference(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) break;
    }
    for (; i < n; i++)
        if (a[i] != b[i]) return i;
    return n;
}

// One past the last byte in which a and b differ, or 0.
static size_t end_of_difference(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t i = n;
    for (; i >= 8; i -= 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i - 8, 8);
        std::memcpy(&y, b + i - 8, 8);
        if (x != y) break;
    }
    for (; i > 0; i--)
        if (a[i - 1] != b[i - 1]) return i;
    return 0;
}

Rect surface_changed_rect(const Surface* before, const Surface* now) {
    if (!now) return Rect{0, 0, 0, 0};
    Rect whole{0, 0, now->width, now->height};
    if (!before || !before->pixels || !now->pixels || before->width != now->width || before->height != now->height ||
        before->bytes_per_pixel != now->bytes_per_pixel || now->bytes_per_pixel <= 0)
        return whole;
    const size_t row = (size_t)now->width * (size_t)now->bytes_per_pixel;
    auto row_of = [](const Surface* s, int y) { return s->pixels + (size_t)y * s->pitch; };

    int top = 0;
    while (top < now->height && std::memcmp(row_of(before, top), row_of(now, top), row) == 0) top++;
    if (top == now->height) return Rect{0, 0, 0, 0};
    int bottom = now->height;
    while (std::memcmp(row_of(before, bottom - 1), row_of(now, bottom - 1), row) == 0) bottom--;

    // Bytes [left, right) of the rows seen so far hold every change; each row widens
    // them only by what lies outside.
    size_t left = row, right = 0;
    for (int y = top; y < bottom && (left > 0 || right < row); y++) {
        const uint8_t* a = row_of(before, y);
        const uint8_t* b = row_of(now, y);
        size_t first = first_difference(a, b, left);
        if (first < left) left = first;
        size_t start = right > left ? right : left;
        size_t end = end_of_difference(a + start, b + start, row - start);
        if (end > 0) right = start + end;
    }
    const size_t bytes = (size_t)now->bytes_per_pixel;
    return Rect{(int32_t)(left / bytes), top, (int32_t)((right + bytes - 1) / bytes), bottom};
}
