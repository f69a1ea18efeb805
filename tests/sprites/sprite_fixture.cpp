// Font pictures for the sprite tests.
#include "sprite_fixture.h"

#include <vector>

// For 106 glyphs the columns run 3, 4, 5 with gaps: 35 cycles of 12 plus 3 for glyph 105 gives
// 423, written to total_width when given.
std::string make_font_bmp(int glyphs, int height, int* total_width) {
    std::vector<int> ink;
    for (int g = 0; g < glyphs; g++) {
        for (int c = 0; c < g % 3 + 2; c++) ink.push_back(1);
        ink.push_back(0);
    }
    if (total_width) *total_width = (int)ink.size();
    return make_bmp((int)ink.size(), height, [&](int x, int) { return ink[x] ? 0xFFFFFFu : 0u; });
}
