// The starter magazine of `quorle-tool new`: complete, lint-clean, packable and
// opened by the viewer; a folder in use or no sample to copy from is refused with
// what to do.
#include <gtest/gtest.h>

#include <filesystem>

#include "lint/lint_fixture.h"
#include "support/test_magazine.h"

namespace {

// Runs the tool from inside dir with args after the binary path, and returns its exit status with
// what it printed in out.
int tool(const TempDir& dir, std::vector<std::string> args, std::string* out) {
    args.insert(args.begin(), QUORLE_TOOL_BIN);
    return run_program(dir.path, args, out);
}

TEST(NewMagazine, StarterIsCompleteLintsCleanAndOpens) {
    TempDir dir;
    std::string out;
    // ASSERT, since every later step works on the issue folder this call makes; --title is then
    // looked for in index.pml.
    ASSERT_EQ(tool(dir, {"new", "issue", "--title", "Spring issue"}, &out), 0) << out;
    for (const char* name : {"index.pml", "info.pml", "error.pml", "help.pml", "music.pml", "first.pml", "panel.sdl",
                             "panel1.sdl", "plazma.jpg", "font1.bmp", "dosfont.bmp", "cover1.jpg", "logo.bmp"})
        EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("issue/") + name))) << name;
    EXPECT_NE(read_file(dir.file("issue/index.pml")).find("<TITLE NAME=\"Spring issue\">"), std::string::npos);
    std::string first = read_file(dir.file("issue/first.pml"));
    // The starter's first article must show a picture, a link out to the web, a section and a link
    // to that section of itself.
    for (const char* part : {"<IMG NAME=", "<LINK NAME=https://", "<SECTION NAME=#more>", "first.pml#more"})
        EXPECT_NE(first.find(part), std::string::npos) << part;

    EXPECT_EQ(tool(dir, {"lint", "issue"}, &out), 0) << out;
    EXPECT_EQ(out, "");
    EXPECT_EQ(tool(dir, {"pack", "issue", "-o", "issue.res"}, &out), 0) << out;
    EXPECT_EQ(out, "");

    // The viewer shows the contents, follows the first link and ends normally.
    write_test_registry(dir.file("registry.reg"));
    // The script's Return is what follows the link, and its screenshot first.png is the proof
    // checked after the run.
    write_file(dir.file("script.txt"), "wait 3\nkey Return\nwait 3\nshot first.png\n");
    // Offscreen video and dummy audio let the viewer run with no display or sound device, and
    // QUORLE_REGISTRY points it at the registry file written above.
    EXPECT_EQ(run_program(dir.path, {QUORLE_BIN, "--quiet", "--script", "script.txt", "issue"}, &out,
                          {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                           "SDL_AUDIODRIVER=dummy"}),
              1)
        << out;
    EXPECT_TRUE(std::filesystem::exists(dir.file("first.png")));
    EXPECT_EQ(read_file(dir.file("quorle.log")).find("ERROR"), std::string::npos);
}

TEST(NewMagazine, RefusesAndSaysWhatToDo) {
    TempDir dir;
    write_file(dir.file("used/notes.txt"), "mine");
    std::string out;
    EXPECT_EQ(tool(dir, {"new", "used"}, &out), 1);
    EXPECT_NE(out.find("'used' exists and is not an empty folder: name a new folder"), std::string::npos) << out;
    // A refused folder keeps its own file exactly as it was.
    EXPECT_EQ(read_file(dir.file("used/notes.txt")), "mine");
    EXPECT_EQ(tool(dir, {"new", "fresh", "--from", "nowhere.res"}, &out), 1);
    EXPECT_NE(out.find("no sample magazine to copy the skins, fonts and pictures from (tried 'nowhere.res'): "
                       "install the package, or name one with --from ARCHIVE"),
              std::string::npos)
        << out;
    // With no folder named the status is 2, apart from the 1 of a refusal.
    EXPECT_EQ(tool(dir, {"new"}, &out), 2);
}

}  // namespace
