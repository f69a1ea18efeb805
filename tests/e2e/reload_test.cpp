// The reader's session goes on when the magazine changes under the viewer: F5 on an
// article whose new picture cannot be read keeps the article (and says why in the
// log, on standard error and for a moment in the title area); a followed link or
// Escape to an article that cannot be shown gives error.pml. The picture is broken
// while the script holds at "await broken", after its shot "ready.bmp" is out, so the
// change lands at a known step.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "pictures/picture_files.h"
#include "support/bmp_file.h"
#include "support/test_magazine.h"
#include "viewer/presentation.h"

namespace {

using namespace test_skin;

constexpr uint32_t GREEN = 0x00FF00, RED = 0xFF0000, YELLOW = 0xFFFF00;

ArchiveFiles magazine(const std::string& index, const ArchiveFiles& more = {}) {
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", index});
    files.push_back({"error.pml", "<COLOR TEXT=#FF0000>error page"});
    files.push_back({"p.jpg", make_jpeg(8, 8, [](int, int) { return 0x808080u; })});
    files.insert(files.end(), more.begin(), more.end());
    return files;
}

void write_folder(const std::string& folder, const ArchiveFiles& files) {
    for (const auto& [name, bytes] : files) write_file(folder + "/" + name, bytes);
}

// The script holding at "await broken" from the moment its shot ready.bmp is out.
const char* const BREAK_PICTURE = "shot ready.bmp\nawait broken\n";

int run(const TempDir& dir, const std::string& magazine_path, const std::string& script, std::string* out) {
    write_file(dir.file("script.txt"), script);
    write_test_registry(dir.file("registry.reg"));
    // Bytes that show no picture format under a .jpg name: the JPEG decoder rejects them.
    std::atomic<bool> ended{false};
    std::thread breaker([&] {
        if (script.find(BREAK_PICTURE) == std::string::npos) return;
        while (!ended && read_file(dir.file("ready.bmp")).size() < 640 * 480 * 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (ended) return;
        write_file(dir.file("mag/p.jpg"), "no picture at all");
        write_file(dir.file("broken"), "");
    });
    int status = run_program(dir.path, {QUORLE_BIN, "--script", "script.txt", magazine_path}, out,
                             {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                              "SDL_AUDIODRIVER=dummy"});
    ended = true;
    breaker.join();
    return status;
}

struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    int count(int x, int y, int w, int h, uint32_t colour) const {
        return count_near(pixels, width, height, x, y, w, h, colour);
    }
    int in_view(uint32_t colour) const { return count(VIEW_X, VIEW_Y, VIEW_W, VIEW_H, colour); }
    std::vector<uint32_t> view() const {
        std::vector<uint32_t> out;
        for (int j = VIEW_Y; j < VIEW_Y + VIEW_H && j < height; j++)
            for (int i = VIEW_X; i < VIEW_X + VIEW_W && i < width; i++) out.push_back(pixels[(size_t)j * width + i]);
        return out;
    }
    int in_title(uint32_t colour) const { return count(TITLE_X, TITLE_Y, TITLE_W, TITLE_H, colour); }
};

Shot load_shot(const TempDir& dir, const std::string& name) {
    Shot s;
    s.pixels = read_bmp(read_file(dir.file(name)), &s.width, &s.height);
    return s;
}

TEST(Reload, F5KeepsTheArticleWhoseNewPictureCannotBeRead) {
    TempDir dir;
    write_folder(dir.file("mag"), magazine("<TITLE NAME=T><COLOR TEXT=#00FF00>words <IMG NAME=p.jpg> more words"));
    std::string out;
    ASSERT_EQ(run(dir, "mag",
                  "wait 2\nshot before.bmp\n" + std::string(BREAK_PICTURE) + "key F5\nwait 2\nshot notice.bmp\n"
                  "wait " + std::to_string(PRESENTATION_NOTICE_FRAMES) + "\nshot later.bmp\n",
                  &out),
              1)
        << out;
    const char* says = "reload: 'index.pml' cannot be shown: 'p.jpg': cannot be read: a JPEG the decoder rejects";
    EXPECT_NE(out.find(says), std::string::npos) << out;
    EXPECT_NE(out.find("; the article shown stays"), std::string::npos) << out;
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_NE(log.find(says), std::string::npos) << log;
    Shot before = load_shot(dir, "before.bmp"), notice = load_shot(dir, "notice.bmp"), later = load_shot(dir, "later.bmp");
    ASSERT_EQ(notice.width, 640);
    EXPECT_GT(notice.in_view(GREEN), 0) << "the article is still shown";
    EXPECT_EQ(notice.in_view(GREEN), before.in_view(GREEN));
    // The title "T" is one glyph; the notice fills much of the title area for a moment.
    EXPECT_GT(notice.in_title(YELLOW), 10 * before.in_title(YELLOW)) << "the notice in the title area";
    EXPECT_EQ(later.in_title(YELLOW), before.in_title(YELLOW)) << "the title again after the notice";
}

// Without a title area the reason goes to the log and standard error only.
TEST(Reload, F5WithoutATitleAreaSaysWhyOnlyInTheLog) {
    TempDir dir;
    ArchiveFiles files = magazine("<TITLE NAME=T><COLOR TEXT=#00FF00>words <IMG NAME=p.jpg>");
    for (auto& [name, bytes] : files) {
        if (name != "panel.sdl") continue;
        size_t at = bytes.find("<EMPTY NAME=title");
        bytes.erase(at, bytes.find('\n', at) + 1 - at);
    }
    write_folder(dir.file("mag"), files);
    std::string out;
    ASSERT_EQ(run(dir, "mag", "wait 2\nshot before.bmp\n" + std::string(BREAK_PICTURE) + "key F5\nwait 2\nshot after.bmp\n", &out), 1)
        << out;
    EXPECT_NE(read_file(dir.file("quorle.log")).find("reload: 'index.pml' cannot be shown: 'p.jpg'"), std::string::npos);
    EXPECT_EQ(load_shot(dir, "after.bmp").pixels, load_shot(dir, "before.bmp").pixels) << "nothing else changed";
}

TEST(Reload, LinkToAnArticleThatCannotBeShownGivesTheErrorPage) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine("<LINK NAME=b.pml>MMMM</LINK>",
                                                              {{"b.pml", "<FONT NAME=gone.bmp>text"}})));
    std::string out;
    ASSERT_EQ(run(dir, "quorle.res", "move 22 44\nwait 2\nclick 22 44\nwait 3\nshot s.bmp\n", &out), 1) << out;
    EXPECT_NE(out.find("'b.pml' cannot be shown: 'gone.bmp': no such file in the archive or the working directory; "
                       "error.pml is shown instead"),
              std::string::npos)
        << out;
    EXPECT_GT(load_shot(dir, "s.bmp").in_view(RED), 0) << "error.pml";
}

TEST(Reload, EscapeToAnArticleBrokenMeanwhileGivesTheErrorPage) {
    TempDir dir;
    write_folder(dir.file("mag"), magazine("<LINK NAME=a.pml>MMMM</LINK> <IMG NAME=p.jpg>",
                                           {{"a.pml", "<COLOR TEXT=#00FF00>article a"}}));
    std::string out;
    ASSERT_EQ(run(dir, "mag",
                  "move 22 44\nwait 2\nclick 22 44\nwait 3\nshot a.bmp\n" + std::string(BREAK_PICTURE) + "key Escape\nwait 3\n"
                  "shot back.bmp\nkey Escape\nwait 3\nshot stays.bmp\n",
                  &out),
              1)
        << out;
    EXPECT_GT(load_shot(dir, "a.bmp").in_view(GREEN), 0) << "article a";
    EXPECT_NE(out.find("'index.pml' cannot be shown: 'p.jpg': cannot be read"), std::string::npos) << out;
    EXPECT_GT(load_shot(dir, "back.bmp").in_view(RED), 0) << "error.pml in the place of the contents";
}

// Neither the article nor error.pml: the link leaves the article shown.
TEST(Reload, LinkWithNothingToShowKeepsTheArticle) {
    TempDir dir;
    ArchiveFiles files = magazine("<LINK NAME=b.pml>MMMM</LINK>",
                                  {{"b.pml", "<FONT NAME=gone.bmp>text"}});
    for (auto& [name, bytes] : files)
        if (name == "error.pml") bytes = "<IMG NAME=gone.bmp>";
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    std::string out;
    ASSERT_EQ(run(dir, "quorle.res", "move 22 44\nwait 2\nshot before.bmp\nclick 22 44\nwait 3\nshot after.bmp\n", &out),
              1)
        << out;
    EXPECT_NE(out.find("'b.pml' cannot be shown: 'gone.bmp': no such file in the archive or the working directory; "
                       "the article shown stays"),
              std::string::npos)
        << out;
    Shot before = load_shot(dir, "before.bmp");
    ASSERT_EQ(before.width, 640);
    EXPECT_EQ(load_shot(dir, "after.bmp").view(), before.view()) << "the contents stay";
}

}  // namespace

// An article of the folder saved in UTF-8 is shown as its code page 1250 form; a
// character the code page lacks is a '?' and a log line, never a refusal. (Each read
// of an entry converts it again, so F5 does too: the folder tests show that.)
TEST(Reload, Utf8ArticleIsShownAsItsCodePage1250Form) {
    TempDir dir;
    const std::string utf8 = "\xEF\xBB\xBF<TITLE NAME=T><COLOR TEXT=#00FF00>Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 "
                             "\xE2\x80\x9Eg\xC4\x99\xC5\x9Bl\xC4\x85\xE2\x80\x9D \xF0\x9F\x98\x80 MM";
    const std::string cp1250 = "<TITLE NAME=T><COLOR TEXT=#00FF00>Za\xBF\xF3\xB3\xE6 \x84g\xEA\x9Cl\xB9\x94 ? MM";
    write_folder(dir.file("a"), magazine(utf8));
    write_folder(dir.file("b"), magazine(cp1250));
    std::string out;
    ASSERT_EQ(run(dir, "a", "wait 2\nshot a.bmp\n", &out), 1) << out;
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_NE(log.find("'index.pml' holds 1 characters that code page 1250 lacks: shown as '?' (the first at line 1, "
                       "column 50)"),
              std::string::npos)
        << log;
    ASSERT_EQ(run(dir, "b", "wait 2\nshot b.bmp\n", &out), 1) << out;
    Shot a = load_shot(dir, "a.bmp"), b = load_shot(dir, "b.bmp");
    EXPECT_GT(b.in_view(GREEN), 0);
    EXPECT_TRUE(a.view() == b.view()) << "the UTF-8 article is drawn as its code page 1250 form";
}
