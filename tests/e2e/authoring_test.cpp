// The authors' loop in the real viewer: a folder read as a magazine without packing,
// F5 reading an edited article again in place, a deep link to an article (and a
// section of it), and the layout's trace lines silenced with --quiet.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/bmp_file.h"
#include "support/test_magazine.h"

namespace {

using namespace test_skin;
namespace fs = std::filesystem;

std::string lines(int count, int first = 0) {
    std::string text;
    for (int i = first; i < first + count; i++) text += "line " + std::to_string(i) + "<B>\n";
    return text;
}

// index.pml holds the given text. a.pml gets the red default unless a non-empty text is passed, so
// passing an empty string also gives the default.
ArchiveFiles magazine(const std::string& index, const std::string& a = "") {
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", index});
    files.push_back({"a.pml", a.empty() ? "<COLOR TEXT=#FF0000>article a" : a});
    files.push_back({"error.pml", "error page"});
    return files;
}

void write_folder(const std::string& folder, const ArchiveFiles& files) {
    for (const auto& [name, bytes] : files) write_file(folder + "/" + name, bytes);
}

// Runs the viewer from the test folder, so the relative script.txt resolves, with offscreen video
// and dummy audio. The registry is written only when registry.reg reads empty, so a registry the
// test wrote itself, or settings stored by an earlier run, are kept.
int run(const TempDir& dir, const std::vector<std::string>& args, const std::string& script, std::string* out) {
    write_file(dir.file("script.txt"), script);
    if (read_file(dir.file("registry.reg")).empty()) write_test_registry(dir.file("registry.reg"));
    std::vector<std::string> argv = {QUORLE_BIN, "--script", "script.txt"};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(dir.path, argv, out,
                       {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                        "SDL_AUDIODRIVER=dummy"});
}

// Fonts are tinted by multiplying: a drawn colour may be a step below the asked one.
::testing::AssertionResult near(uint32_t actual, uint32_t expected) {
    // Each of the three colour bytes may differ by at most 2, so 0xFD0000 is near 0xFF0000 but
    // 0xFC0000 is not. The top byte is never compared.
    for (int shift : {0, 8, 16}) {
        int a = (int)(actual >> shift & 0xFF), e = (int)(expected >> shift & 0xFF);
        if (a - e > 2 || e - a > 2)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

uint32_t pixel(const TempDir& dir, const std::string& shot, int x, int y) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = read_bmp(read_file(dir.file(shot)), &width, &height);
    // A shot that is not 640 x 480 gives 0xFFFFFFFF in place of a pixel.
    return width == 640 && height == 480 ? pixels[(size_t)y * width + x] : 0xFFFFFFFFu;
}

TEST(Authoring, AFolderIsTheMagazineItWouldPackInto) {
    TempDir dir;
    ArchiveFiles files = magazine("<LINK NAME=a.pml>MMMM</LINK><B>" + lines(5));
    write_folder(dir.file("mag"), files);
    // The editor's swap file sits in the folder, yet the folder's listing must still equal the
    // listing of the archive packed from it.
    write_file(dir.file("mag/.index.pml.swp"), "an editor's file, left out");
    std::string out, listed_folder, listed_archive;
    ASSERT_EQ(run_program(dir.path, {QUORLE_TOOL_BIN, "pack", "mag", "-o", "mag.res", "--force"}, &out), 0) << out;
    ASSERT_EQ(run_program(dir.path, {QUORLE_TOOL_BIN, "list", "mag"}, &listed_folder), 0) << listed_folder;
    ASSERT_EQ(run_program(dir.path, {QUORLE_TOOL_BIN, "list", "mag.res"}, &listed_archive), 0);
    EXPECT_EQ(listed_folder, listed_archive);
    // The same frames from the folder as from its archive, with a link followed.
    const std::string script = "move 22 44\nwait 2\nshot first.bmp\nclick 22 44\nwait 3\nshot second.bmp\n";
    ASSERT_EQ(run(dir, {"mag"}, script, &out), 1) << out;
    std::string first = read_file(dir.file("first.bmp")), second = read_file(dir.file("second.bmp"));
    ASSERT_EQ(run(dir, {"mag.res"}, script, &out), 1) << out;
    EXPECT_EQ(read_file(dir.file("first.bmp")), first);
    EXPECT_EQ(read_file(dir.file("second.bmp")), second);
    EXPECT_TRUE(near(pixel(dir, "second.bmp", VIEW_X, VIEW_Y + 2), 0xFF0000u)) << "article a from the folder";
}

TEST(Authoring, AFolderOverTheArchiveLimitIsRefusedWithItsReason) {
    TempDir dir;
    // 513 files, one more than the limit of 512 that the viewer reports.
    for (int i = 0; i < 513; i++) write_file(dir.file("big/f" + std::to_string(i)), "x");
    std::string out;
    // The refused folder ends the run with status 0, whereas a finished script gives 1.
    EXPECT_EQ(run(dir, {"big"}, "wait 1\n", &out), 0);
    EXPECT_NE(out.find("Disk not found"), std::string::npos) << out;
    EXPECT_NE(out.find("entry count too large: 513 (at most 512)"), std::string::npos) << out;
}

// F5 while an author saves the article: the new text shows at the same place and in
// the same layout; an archive that no longer passes its check is not taken.
TEST(Authoring, F5ReadsTheEditedArticleAgainInPlace) {
    for (const char* magazine_path : {"mag", "mag.res"}) {
        SCOPED_TRACE(magazine_path);
        TempDir dir;
        // The two versions differ only in the colour set after 66 plain lines, so the pixel at
        // (VIEW_X, VIEW_Y + 2) tells them apart.
        std::string before = lines(33 * 2) + "<COLOR TEXT=#FF0000>" + lines(33 * 4, 100);
        std::string after = lines(33 * 2) + "<COLOR TEXT=#00FF00>" + lines(33 * 4, 100);
        write_folder(dir.file("mag"), magazine(before));
        std::string out;
        ASSERT_EQ(run_program(dir.path, {QUORLE_TOOL_BIN, "pack", "mag", "-o", "mag.res", "--force"}, &out), 0) << out;
        // The script holds before F5 until the author has saved.
        const std::string script =
            "wait 2\nkey PageDown\nwait 40\nkey PageDown\nwait 40\nmove 630 200\nwait 1\nshot before.bmp\n"
            "await saved\nkey F5\nwait 2\nshot after.bmp\n";
        // The author saves once the viewer's first picture is out, then says so.
        std::atomic<bool> ended{false};
        // The author waits until before.bmp holds at least the 640 * 480 * 3 pixel bytes of a full
        // 24-bit shot, so a shot still being written is not taken as done. The ended flag lets the
        // thread give up if the viewer exits first.
        std::thread author([&] {
            while (!ended && read_file(dir.file("before.bmp")).size() < 640 * 480 * 3)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (ended) return;
            // Writing under a .new name and then renaming means the viewer never reads a
            // half-written article or archive.
            write_file(dir.file("mag/index.pml.new"), after);
            fs::rename(dir.file("mag/index.pml.new"), dir.file("mag/index.pml"));
            if (std::string(magazine_path) == "mag.res") {
                make_archive(dir.file("mag.res.new"), magazine(after));
                fs::rename(dir.file("mag.res.new"), dir.file("mag.res"));
            }
            // The empty saved file is what the script's await saved waits for, so F5 comes only
            // after the new files are in place.
            write_file(dir.file("saved"), "");
        });
        int status = run(dir, {magazine_path}, script, &out);
        // ended is set before join, so a thread still polling for before.bmp stops instead of
        // waiting forever.
        ended = true;
        author.join();
        ASSERT_EQ(status, 1) << out;
        // Without saved, the F5 shot could show the old text, so its presence is checked before
        // the colours.
        ASSERT_TRUE(fs::exists(dir.file("saved"))) << out;
        EXPECT_TRUE(near(pixel(dir, "before.bmp", VIEW_X, VIEW_Y + 2), 0xFF0000u)) << "the red part, two columns in";
        EXPECT_TRUE(near(pixel(dir, "after.bmp", VIEW_X, VIEW_Y + 2), 0x00FF00u)) << "read again, at the same place";
    }
}

TEST(Authoring, F5KeepsTheOpenArchiveWhenTheNewOneIsDamaged) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine(lines(5))));
    std::string out;
    // The archive is damaged before F5 by the script's own first shot: the shot
    // is written over it.
    ASSERT_EQ(run(dir, {}, "wait 2\nshot quorle.res\nkey F5\nwait 2\nshot after.bmp\n", &out), 1) << out;
    // The refusal must appear both in the program's output and in quorle.log, and the article
    // drawn before F5 must remain on screen.
    EXPECT_NE(out.find("reload: 'quorle.res' refused (bad magic); the open one is kept"), std::string::npos) << out;
    EXPECT_NE(read_file(dir.file("quorle.log")).find("reload: 'quorle.res' refused (bad magic)"), std::string::npos);
    EXPECT_TRUE(near(pixel(dir, "after.bmp", VIEW_X, VIEW_Y + 2), 0xFFFFFFu)) << "the article is still shown";
}

TEST(Authoring, DeepLinkStartsAtTheArticleAndEscapeLeadsToTheContents) {
    TempDir dir;
    // 100 plain lines come before the section, so a red pixel at the top of the view shows that
    // the start was moved to #far.
    std::string a = lines(100) + "<SECTION NAME=#far><COLOR TEXT=#FF0000>far<B>" + lines(40, 200);
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine("<COLOR TEXT=#00FF00>contents", a)));
    write_test_registry(dir.file("registry.reg"), 0, 0);
    std::string out;
    ASSERT_EQ(run(dir, {"--open", "a.pml#far"}, "wait 2\nshot deep.bmp\nkey Escape\nwait 2\nshot back.bmp\n", &out), 1)
        << out;
    EXPECT_TRUE(near(pixel(dir, "deep.bmp", VIEW_X, VIEW_Y + 2), 0xFF0000u)) << "at the section";
    EXPECT_TRUE(near(pixel(dir, "back.bmp", VIEW_X, VIEW_Y + 2), 0x00FF00u)) << "the contents";
    // --open with no article is a usage error and gives status 2.
    EXPECT_EQ(run(dir, {"--open"}, "wait 1\n", &out), 2) << out;
}

TEST(Authoring, QuietSilencesTheLayoutTrace) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine("Xylophones<B>")));
    std::string out;
    ASSERT_EQ(run(dir, {}, "wait 1\n", &out), 1);
    // Without --quiet, the trace prints each element's text on a line of its own.
    EXPECT_NE(out.find("Xylophones\n"), std::string::npos) << "the trace names every element";
    ASSERT_EQ(run(dir, {"--quiet"}, "wait 1\n", &out), 1);
    EXPECT_EQ(out.find("Xylophones"), std::string::npos) << out;
    EXPECT_NE(out.find("\xFE Memory not freed"), std::string::npos) << "the report stays";
}

// render draws what a scripted shot of the same view shows, at every depth.
TEST(Authoring, RenderGivesTheSameFrameAsTheViewer) {
    TempDir dir;
    std::string index = "<TITLE NAME=Short><LINK NAME=a.pml>MMMM</LINK> and words<B>" + lines(33 * 3);
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine(index)));
    struct Case {
        const char* mode;
        const char* depth;
    } cases[] = {{"3", "32"}, {"2", "16"}, {"1", "8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("depth ") + c.depth);
        // Each case rewrites the registry with the mode matching render's --depth, for example
        // mode 3 with depth 32, and sets the other listed settings as shown. run keeps this
        // registry because it is not empty.
        write_registry(dir.file("registry.reg"),
                       {{"panel", "0"}, {"format", "1"}, {"music", "0"}, {"mode", c.mode}, {"cursor", "0"},
                        {"sleep", "2000"}, {"pagefx", "0"}, {"covers", "0"}, {"history", "0"}});
        std::string out;
        // After the wheel step and a wait of 40, the shot must equal render's page 1 byte for
        // byte.
        ASSERT_EQ(run(dir, {}, "move 1 1\nwait 1\nwheel -1\nwait 40\nshot viewer.png\n", &out), 1) << out;
        ASSERT_EQ(run_program(dir.path, {QUORLE_TOOL_BIN, "render", "index.pml", "-o", "render.png", "--page", "1",
                                         "--depth", c.depth},
                              &out),
                  0)
            << out;
        // The size check keeps two empty results from passing as equal.
        EXPECT_GT(read_file(dir.file("render.png")).size(), 1000u);
        EXPECT_TRUE(read_file(dir.file("render.png")) == read_file(dir.file("viewer.png")))
            << "render.png and viewer.png differ";
    }
}

TEST(Authoring, RenderSaysWhatItCannotDraw) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine("<IMG NAME=gone.bmp>" + lines(40))));
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"render", "index.pml", "-o", "x.png"}, 1, "needs 'gone.bmp'"},
        {{"render", "missing.pml", "-o", "x.png"}, 1, "no article 'missing.pml'"},
        {{"render", "a.pml", "-o", "x.png", "--page", "5"}, 1, "the article has 1 pages"},
        {{"render", "a.pml", "-o", "x.png", "--page", "1", "--y", "3"}, 2, "give --page or --y"},
        {{"render", "a.pml", "-o", "x.png", "--depth", "24"}, 2, "--depth takes 8, 16 or 32"},
        {{"render", "a.pml", "-o", "x.png", "--skin", "1"}, 1, "no skin 'panel1.sdl'"},
        {{"render", "a.pml"}, 2, "usage"},
    };
    // Content problems end with status 1 and usage errors with status 2, and each case must also
    // print its reason.
    for (const Case& c : cases) {
        std::vector<std::string> argv = {QUORLE_TOOL_BIN};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string out;
        EXPECT_EQ(run_program(dir.path, argv, &out), c.status) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

}  // namespace

namespace {
// --scale is kept in the settings file beside the reader's other choices; a run without
// it uses what is kept and writes nothing, and a run with neither writes nothing.
TEST(ScaleChoice, IsKeptInTheSettingsFile) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine("<TITLE>t</TITLE>text")));
    std::string out;
    // The first run creates the test registry and, with no --scale given, stores no scale key.
    ASSERT_EQ(run(dir, {"--no-dialog"}, "shot a.bmp\n", &out), 1) << out;
    EXPECT_EQ(read_file(dir.file("registry.reg")).find("\"scale\""), std::string::npos);
    ASSERT_EQ(run(dir, {"--scale", "fill"}, "shot a.bmp\n", &out), 1) << out;
    EXPECT_NE(read_file(dir.file("registry.reg")).find("\"scale\"=\"fill\""), std::string::npos)
        << read_file(dir.file("registry.reg"));
    // Given nothing, this run must keep fill. Its shot b.bmp must match a.bmp from the fill run,
    // which overwrote the first run's a.bmp.
    ASSERT_EQ(run(dir, {}, "shot b.bmp\n", &out), 1) << out;
    EXPECT_NE(read_file(dir.file("registry.reg")).find("\"scale\"=\"fill\""), std::string::npos);
    EXPECT_EQ(read_file(dir.file("a.bmp")), read_file(dir.file("b.bmp")));
}
}  // namespace
