// quorle-tool layout: a document of a small magazine laid out as the viewer would,
// printed as JSON.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/bmp_file.h"
#include "support/fixtures.h"
#include "support/test_magazine.h"

namespace {

using nlohmann::json;

// Outcome of one run of the tool: its exit status and everything it printed.
struct ToolRun {
    int status;
    std::string out;
};

// The argument list is the tool binary, then "layout", then the caller's arguments unchanged and
// in order, so a test can put options before the article name. The program runs with the fixture's
// temporary directory as its working directory, so bare names such as "mag.res" resolve there.
ToolRun run_layout(const TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {QUORLE_TOOL_BIN, "layout"};
    argv.insert(argv.end(), args.begin(), args.end());
    ToolRun run;
    run.status = run_program(dir.path, argv, &run.out);
    return run;
}

std::string article() {
    std::string pml = "<TITLE NAME=\"A test\">Hello <LINK NAME=b.pml DESC=\"go there\">link</LINK><B>";
    for (int i = 0; i < 60; i++) pml += "line<B>";
    return pml + "<SECTION NAME=#end>end";
}

// Each test gets a fresh archive holding the test magazine plus three articles: art.pml for normal
// layout, pic.pml whose picture is not in the archive, and wide.pml whose 100-character word
// cannot fit a narrow column.
class ToolLayoutTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        ArchiveFiles files = test_magazine_files();
        files.push_back({"art.pml", article()});
        files.push_back({"pic.pml", "a <IMG NAME=nope.bmp> b"});
        files.push_back({"wide.pml", "first<B>second " + std::string(100, 'M') + " after"});
        // make_archive reports success as 1; a failed assertion here stops the test before any run
        // of the tool.
        ASSERT_EQ(make_archive(dir.file("mag.res"), files), 1);
    }
};

// With no --view or --columns the tool takes the viewport from the magazine's skin, 600 x 400 at
// 20, 40, and splits it into two columns of 300.
TEST_F(ToolLayoutTest, TwoColumnsAtTheSkinsViewport) {
    ToolRun run = run_layout(dir, {"art.pml", "--archive", "mag.res"});
    ASSERT_EQ(run.status, 0) << run.out;
    // Parsing with exceptions turned off gives a discarded value on malformed output, so the
    // is_object check fails and prints the raw output instead of throwing.
    json doc = json::parse(run.out, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << run.out;
    EXPECT_EQ(doc["name"], "art.pml");
    EXPECT_EQ(doc["view"], json::parse(R"({"x":20,"y":40,"width":600,"height":400})"));
    EXPECT_EQ(doc["laid_out"], 1);
    EXPECT_EQ(doc["paged"], 1);
    EXPECT_EQ(doc["paged_allowed"], 1);
    EXPECT_EQ(doc["has_stay"], 0);
    EXPECT_EQ(doc["width"], 300);
    EXPECT_EQ(doc["title"], "A test");
    // 62 lines of 12 pixels: 33 on a page of 400.
    ASSERT_EQ(doc["lines"].size(), 62u);
    EXPECT_EQ(doc["content_height"], 62 * 12);
    EXPECT_EQ(doc["page_count"], 2);
    // The second page starts at 33 * 12 = 396, and the last page ends at content_height, 744.
    EXPECT_EQ(doc["page_top"], json::parse("[0, 396]"));
    EXPECT_EQ(doc["page_bottom"], json::parse("[408, 744]"));
    EXPECT_EQ(doc["sections"], json::parse(R"([{"name":"#end","y":732}])"));
    const json& elements = doc["elements"];
    const json& line = doc["lines"][1];
    EXPECT_EQ(line["y"], 12);
    EXPECT_EQ(line["height"], 12);
    EXPECT_EQ(elements[line["first"].get<int>()]["text"], "line");
    ASSERT_EQ(doc["links"].size(), 1u);
    const json& link = doc["links"][0];
    EXPECT_EQ(link["target"], "b.pml");
    EXPECT_EQ(link["desc"], "go there");
    EXPECT_EQ(link["stay"], 0);
    EXPECT_EQ(link["top"], 0);
    EXPECT_EQ(link["bottom"], 12);
    // Only the "link" word is checked: its link area spans exactly from the word's x to x + width
    // on the first line.
    for (const json& e : elements) {
        if (e["text"] != "link") continue;
        EXPECT_EQ(e["is_link"], 1);
        EXPECT_EQ(e["kind"], 1);
        EXPECT_EQ(e["form"], 0);
        EXPECT_EQ(link["left"], e["x"]);
        EXPECT_EQ(link["right"].get<int>(), e["x"].get<int>() + e["width"].get<int>());
    }
}

// A word wider than the column ends the layout: what it did not place has no y.
TEST_F(ToolLayoutTest, AFailedLayoutGivesNoPlaceToWhatItDidNotReach) {
    // A 200 x 100 view in one column is too narrow for the 100-character word; the tool still
    // exits 0 and prints what it has, with laid_out set to 0.
    ToolRun run = run_layout(dir, {"wide.pml", "--archive", "mag.res", "--view", "200", "100", "--columns", "1"});
    ASSERT_EQ(run.status, 0) << run.out;
    json doc = json::parse(run.out, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << run.out;
    EXPECT_EQ(doc["laid_out"], 0);
    ASSERT_EQ(doc["lines"].size(), 1u);
    std::map<std::string, json> y_of;
    // Words are keyed by their first six characters, so the long word is found as "MMMMMM"; an
    // element the layout never reached has a null y.
    for (const json& e : doc["elements"])
        if (e["kind"] == 1) y_of[e["text"].get<std::string>().substr(0, 6)] = e["y"];
    EXPECT_EQ(y_of["first"], 0);
    EXPECT_TRUE(y_of["second"].is_null()) << "the unfinished line";
    EXPECT_TRUE(y_of["MMMMMM"].is_null());
    EXPECT_TRUE(y_of["after"].is_null());
}

// One column takes the whole 600-pixel viewport and is not paged, so there are no pages and
// page_top is an empty array.
TEST_F(ToolLayoutTest, OneColumnAndAViewOfItsOwn) {
    ToolRun one = run_layout(dir, {"art.pml", "--archive", "mag.res", "--columns", "1"});
    ASSERT_EQ(one.status, 0) << one.out;
    json doc = json::parse(one.out, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << one.out;
    EXPECT_EQ(doc["paged"], 0);
    EXPECT_EQ(doc["width"], 600);
    EXPECT_EQ(doc["page_count"], 0);
    EXPECT_EQ(doc["page_top"], json::array());

    // Two columns of a 200-wide view are 100 each; a 100-pixel page holds 8 lines of 12 (96
    // pixels), so 62 lines need ceil(62 / 8) = 8 pages.
    ToolRun view = run_layout(dir, {"--view", "200", "100", "art.pml", "--archive", "mag.res", "--columns", "2"});
    ASSERT_EQ(view.status, 0) << view.out;
    doc = json::parse(view.out, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << view.out;
    EXPECT_EQ(doc["view"]["width"], 200);
    EXPECT_EQ(doc["width"], 100);
    EXPECT_EQ(doc["paged"], 1);
    EXPECT_EQ(doc["page_count"], 8);
}

// Status 1 is for a file that cannot be found or read (article, picture or archive) and 2 for bad
// usage; each case also requires its message somewhere in the output.
TEST_F(ToolLayoutTest, ErrorsAndUsage) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"missing.pml", "--archive", "mag.res"}, 1, "missing.pml"},
        {{"pic.pml", "--archive", "mag.res"}, 1, "nope.bmp"},
        {{"art.pml", "--archive", "mag.res", "--columns", "3"}, 2, "--columns takes 1 or 2"},
        {{"art.pml", "--archive", "mag.res", "--view", "200"}, 2, "--view takes a width and a height, each from 1 to"},
        {{"art.pml", "--archive", "mag.res", "--view", "0", "300"}, 2, "each from 1 to 16384"},
        {{"art.pml", "other.pml", "--archive", "mag.res"}, 2, "usage"},
        {{"--archive", "mag.res"}, 2, "usage"},
        {{}, 2, "usage"},
        {{"art.pml", "--archive", "nosuch.res"}, 1, "nosuch.res"},
    };
    for (const Case& c : cases) {
        ToolRun run = run_layout(dir, c.args);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}

// Articles longer than the tables' starting sizes (8192 lines, 1024 link areas, 255
// pages, 256 sprites) are laid out whole.
class ToolLongArticleTest : public ::testing::Test {
protected:
    TempDir dir;
    static constexpr int PICTURES = 300;
    // Builds three articles that outgrow the tables' starting sizes: 10,000 one-word lines, 2,000
    // links each on its own line, and 300 IMG tags. Each picture is a green fill sized 1 + i % 40
    // by 1 + i % 9 pixels, so neighbouring pictures differ in size.
    void SetUp() override {
        std::string lines, links, pictures;
        for (int i = 0; i < 10000; i++) lines += "line " + std::to_string(i) + "<B>";
        for (int i = 0; i < 2000; i++) links += "<LINK NAME=l" + std::to_string(i) + ".pml>link</LINK><B>";
        ArchiveFiles files = test_magazine_files();
        for (int i = 0; i < PICTURES; i++) {
            std::string name = "p" + std::to_string(i) + ".bmp";
            pictures += "<IMG NAME=" + name + ">";
            files.push_back({name, make_bmp_filled(1 + i % 40, 1 + i % 9, 0x00FF00)});
        }
        files.push_back({"long.pml", lines});
        files.push_back({"links.pml", links});
        files.push_back({"pictures.pml", pictures});
        ASSERT_EQ(make_archive(dir.file("mag.res"), files), 1);
    }
    // Status is checked with EXPECT, so the output is still parsed; the message keeps only the
    // first 500 characters of what can be very long output.
    json layout(const std::string& name, const std::string& columns) {
        ToolRun run = run_layout(dir, {name, "--archive", "mag.res", "--columns", columns});
        EXPECT_EQ(run.status, 0) << run.out.substr(0, 500);
        return json::parse(run.out, nullptr, false);
    }
};

TEST_F(ToolLongArticleTest, LinesLinksAndPagesPastTheStartingSizes) {
    // Lines of 12 pixels; 33 on a page of 400, so 10,000 lines make 304 pages.
    struct Case {
        const char* name;
        const char* columns;
        int paged;
        size_t lines, links;
        std::vector<int> last_page;  // top and bottom of the last page, when paged
    } cases[] = {
        {"long.pml", "1", 0, 10000, 0, {}},
        {"long.pml", "2", 1, 10000, 0, {303 * 396, 120000}},
        {"links.pml", "1", 0, 2000, 2000, {}},
        {"links.pml", "2", 1, 2000, 2000, {60 * 396, 24000}},
    };
    for (const Case& c : cases) {
        std::string what = std::string(c.name) + " in " + c.columns;
        json doc = layout(c.name, c.columns);
        ASSERT_TRUE(doc.is_object()) << what;
        EXPECT_EQ(doc["laid_out"], 1) << what;
        EXPECT_EQ(doc["paged"], c.paged) << what;
        ASSERT_EQ(doc["lines"].size(), c.lines) << what;
        // Every line is 12 pixels tall, so line i starts at i * 12; for 10,000 lines the last is
        // at 119,988.
        EXPECT_EQ(doc["lines"].back()["y"], (int)(c.lines - 1) * 12) << what;
        EXPECT_EQ(doc["content_height"], (int)c.lines * 12) << what;
        ASSERT_EQ(doc["links"].size(), c.links) << what;
        if (c.links) {
            // Each link sits on its own line, so link i has top i * 12; the last of 2,000 links
            // has top 23,988.
            EXPECT_EQ(doc["links"].back()["target"], "l" + std::to_string(c.links - 1) + ".pml") << what;
            EXPECT_EQ(doc["links"].back()["top"], (int)(c.links - 1) * 12) << what;
        }
        // Pages hold 33 lines, so the count is the line count divided by 33, rounded up: (10000 +
        // 32) / 33 = 304 and (2000 + 32) / 33 = 61. The last page's top is (count - 1) * 396 and
        // its bottom is the content height.
        EXPECT_EQ(doc["page_count"], c.last_page.empty() ? 0 : (int)(c.lines + 32) / 33) << what;
        if (!c.last_page.empty()) {
            EXPECT_EQ(doc["page_top"].back(), c.last_page[0]) << what;
            EXPECT_EQ(doc["page_bottom"].back(), c.last_page[1]) << what;
        }
    }
}

// Pictures are matched to their sizes by their order among the IMG elements, so the i-th IMG must
// be p<i>.bmp.
TEST_F(ToolLongArticleTest, EveryPictureHasItsSize) {
    json doc = layout("pictures.pml", "1");
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["laid_out"], 1);
    int i = 0;
    for (const json& e : doc["elements"]) {
        if (e["text"] != "IMG") continue;
        EXPECT_EQ(e["width"], 1 + i % 40) << "picture " << i;
        EXPECT_EQ(e["height"], 1 + i % 9) << "picture " << i;
        i++;
    }
    EXPECT_EQ(i, PICTURES);
}

// bare.res has no skin, so there is no viewport to lay out into; the tool exits 1 and its message
// points to --view.
TEST_F(ToolLayoutTest, ArchiveWithoutASkinNeedsAView) {
    ASSERT_EQ(make_archive(dir.file("bare.res"), {{"art.pml", "text"}}), 1);
    ToolRun run = run_layout(dir, {"art.pml", "--archive", "bare.res"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("--view"), std::string::npos) << run.out;
}

}  // namespace
