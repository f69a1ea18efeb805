// Lookups by name the viewer makes while it runs: the reading history (asked for
// every link drawn, every frame, and for every document opened) and the anchor of a
// link among the sections of a long article. Their work must not grow with the
// length of the history or of the section list: the records compared are counted.
#include <string>

#include "markup/name_index.h"
#include "viewer/navigation.h"
#include "viewer_fixture.h"

namespace {

// history.log holding `count` names, n0.pml and up.
std::string history_file(int count) {
    std::string text;
    for (int i = 0; i < count; i++) text += "n" + std::to_string(i) + ".pml\r\n";
    return text;
}

// Links to the names the history holds last, one per line.
std::string links_to_read_names(int count, int history) {
    std::string text;
    for (int i = 0; i < count; i++) text += "<LINK NAME=n" + std::to_string(history - 1 - i) + ".pml>l</LINK><B>";
    return text;
}

TEST_F(ViewerTest, HistoryIsAskedWithoutWalkingIt) {
    const int names = 4000;
    write_file(dir.file("history.log"), history_file(names));
    open({{"index.pml", links_to_read_names(40, names)}}, "index.pml", 1);
    ASSERT_EQ(history_contains("n0.pml"), 1);

    uint64_t before = g_key_comparisons;
    for (int i = 0; i < names; i++) ASSERT_EQ(history_contains(("n" + std::to_string(i) + ".pml").c_str()), 1);
    EXPECT_EQ(history_contains("n4000.pml"), 0);
    EXPECT_EQ(history_contains("N0.pml"), 0) << "names compare with their case";
    uint64_t compared = g_key_comparisons - before;
    EXPECT_LE(compared, 4u * names) << compared << " records compared";

    // A frame draws every link of the page in the visited colour, asking each.
    before = g_key_comparisons;
    idle();
    compared = g_key_comparisons - before;
    EXPECT_LE(compared, 400u) << compared << " records compared for one frame";

    history_add("new.pml");
    EXPECT_EQ(history_contains("new.pml"), 1);
}

TEST_F(ViewerTest, AnchorIsFoundWithoutWalkingTheSections) {
    std::string article;
    for (int i = 0; i < 4000; i++) article += "<SECTION NAME=#s" + std::to_string(i) + ">w" + std::to_string(i) + "<B>";
    open({{"index.pml", article}}, "index.pml", 0, 0);
    uint64_t before = g_key_comparisons;
    ASSERT_EQ(open_link("index.pml#s3999", 1), 1);
    EXPECT_LE(g_key_comparisons - before, 8u);
    EXPECT_EQ(y_offset(), 3999 * 12) << "the section's line (lines of 12 pixels)";
}

}  // namespace
