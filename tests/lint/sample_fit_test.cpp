// The widths quorle-tool picture --fit and lint's advice give are those of the
// columns of the sample skins as they are generated.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "layout/column_fit.h"
#include "support/fixtures.h"

namespace {

int viewport_width(const std::string& skin) {
    std::smatch found;
    std::string text = read_file(std::string(QUORLE_MAGAZINE_CONTENT) + "/" + skin);
    EXPECT_TRUE(std::regex_search(text, found, std::regex("NAME=viewport X=[0-9]+ Y=[0-9]+ W=([0-9]+)"))) << skin;
    return found.empty() ? 0 : std::stoi(found[1]);
}

TEST(SampleFit, NarrowestColumnOfBothSkins) {
    int narrowest = std::min(viewport_width("panel.sdl"), viewport_width("panel1.sdl"));
    EXPECT_EQ(layout_sample_fit(1), narrowest - 2 * LAYOUT_PICTURE_GAP);
    EXPECT_EQ(layout_sample_fit(2), narrowest / 2 - 2 * LAYOUT_PICTURE_GAP);
}

}  // namespace
