// Articles written in UTF-8 in the folder an author packs or renders: pack stores the
// code page 1250 text, refuses characters the code page lacks unless --replace, and an
// article renders the same whichever of the two encodings it was saved in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/fixtures.h"
#include "support/test_magazine.h"

namespace {

int tool(const TempDir& dir, const std::vector<std::string>& args, std::string* out = nullptr) {
    std::vector<std::string> argv = {QUORLE_TOOL_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(dir.path, argv, out);
}

// The typographic characters code page 1250 has, Polish letters, in both encodings.
const std::string k_utf8 = "\xEF\xBB\xBF<TITLE NAME=\"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\">\xE2\x80\x9E" "Cytat\xE2\x80\x9D "
                           "\xE2\x80\x98x\xE2\x80\x99 \xE2\x80\x93 \xE2\x80\x94 \xE2\x80\xA6 \xE2\x80\xA2 \xC3\x97 "
                           "\xC2\xB0\xC2\xA0" "g\xC4\x99\xC5\x9Bl\xC4\x85 Ja\xC5\xBA\xC5\x84 \xC5\x81\xC3\x93\xC5\xBB";
const std::string k_cp1250 = "<TITLE NAME=\"Za\xBF\xF3\xB3\xE6\">\x84" "Cytat\x94 \x91x\x92 \x96 \x97 \x85 \x95 \xD7 "
                             "\xB0\xA0g\xEA\x9Cl\xB9 Ja\x9F\xF1 \xA3\xD3\xAF";

void write_folder(const TempDir& dir, const std::string& folder, const std::string& index) {
    for (const auto& [name, bytes] : test_magazine_files()) write_file(dir.file(folder + "/" + name), bytes);
    write_file(dir.file(folder + "/index.pml"), index);
}

TEST(ToolUtf8, PackStoresCodePage1250) {
    TempDir dir;
    write_file(dir.file("src/a.pml"), k_utf8);
    write_file(dir.file("src/b.pml"), k_cp1250);
    write_file(dir.file("src/c.pml"), "plain ascii");
    // The folder is no whole magazine: --force packs it although lint says so.
    ASSERT_EQ(tool(dir, {"pack", "src", "-o", "out.res", "--force"}), 0);
    ASSERT_EQ(tool(dir, {"extract", "out.res", "-C", "x"}), 0);
    EXPECT_EQ(read_file(dir.file("x/a.pml")), k_cp1250);
    EXPECT_EQ(read_file(dir.file("x/b.pml")), k_cp1250);
    EXPECT_EQ(read_file(dir.file("x/c.pml")), "plain ascii");
}

TEST(ToolUtf8, PackRefusesCharactersTheCodePageLacksUnlessReplaced) {
    TempDir dir;
    write_file(dir.file("src/a.pml"), "\xC5\x82\xC4\x85\n  x \xE2\x86\x92 y \xF0\x9F\x98\x80");
    std::string out;
    EXPECT_EQ(tool(dir, {"pack", "src", "-o", "out.res"}, &out), 1);
    EXPECT_NE(out.find("a.pml:2:5: U+2192 is not in code page 1250, the archive's text: write \"->\" instead"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("a.pml:2:9: U+1F600 is not in code page 1250"), std::string::npos) << out;
    EXPECT_NE(out.find("nothing packed (--replace packs each as '?')"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.res")));

    ASSERT_EQ(tool(dir, {"pack", "src", "-o", "out.res", "--replace", "--force"}, &out), 0) << out;
    ASSERT_EQ(tool(dir, {"extract", "out.res", "-C", "x"}), 0);
    EXPECT_EQ(read_file(dir.file("x/a.pml")), "\xB3\xB9\n  x ? y ?");
}

// The same article saved in UTF-8 and in code page 1250 renders to the same picture,
// and a picture that shows the text at all (not the empty page).
TEST(ToolUtf8, BothEncodingsRenderAlike) {
    TempDir dir;
    write_folder(dir, "utf8", k_utf8);
    write_folder(dir, "cp1250", k_cp1250);
    write_folder(dir, "empty", "<TITLE NAME=\"Za\xBF\xF3\xB3\xE6\">");
    std::string out;
    for (const char* folder : {"utf8", "cp1250", "empty"}) {
        ASSERT_EQ(tool(dir, {"render", "index.pml", "--archive", folder, "-o", std::string(folder) + ".png"}, &out), 0)
            << out;
    }
    std::string utf8 = read_file(dir.file("utf8.png"));
    EXPECT_GT(utf8.size(), 1000u);
    EXPECT_TRUE(utf8 == read_file(dir.file("cp1250.png"))) << "the two encodings render differently";
    EXPECT_FALSE(utf8 == read_file(dir.file("empty.png")));
}

}  // namespace
