// quorle-tool's archive commands: pack, list, verify and extract, end to end.
#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "vdisk/vdisk.h"

namespace {

int tool(const TempDir& dir, const std::vector<std::string>& args, std::string* out = nullptr) {
    std::vector<std::string> argv = {QUORLE_TOOL_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(dir.path, argv, out);
}

TEST(ToolArchive, PackListVerifyExtractRoundTrip) {
    TempDir dir;
    write_file(dir.file("src/index.pml"), "<TITLE>Index</TITLE>");
    write_file(dir.file("src/pics/a.bmp"), std::string(3000, '\x7f'));
    write_file(dir.file("src/b.txt"), std::string("\0\xff\x01", 3));
    ASSERT_EQ(tool(dir, {"pack", "src", "-o", "out.res"}), 0);

    std::string out;
    ASSERT_EQ(tool(dir, {"list", "out.res"}, &out), 0);
    EXPECT_EQ(out, "b.txt\t3\t0\nindex.pml\t20\t3\npics/a.bmp\t3000\t23\n");
    ASSERT_EQ(tool(dir, {"verify", "out.res"}, &out), 0);
    EXPECT_EQ(out, "out.res: ok, 3 entries\n");

    ASSERT_EQ(tool(dir, {"extract", "out.res", "-C", "back"}), 0);
    for (const char* name : {"index.pml", "pics/a.bmp", "b.txt"})
        EXPECT_EQ(read_file(dir.file(std::string("back/") + name)), read_file(dir.file(std::string("src/") + name))) << name;

    // Packing twice gives the same bytes.
    ASSERT_EQ(tool(dir, {"pack", "src", "-o", "again.res"}), 0);
    EXPECT_EQ(read_file(dir.file("out.res")), read_file(dir.file("again.res")));
    // The reserved header bytes are zero.
    std::string bytes = read_file(dir.file("out.res"));
    EXPECT_EQ(bytes.substr(0, 11), std::string(VDISK_MAGIC, 11));
    EXPECT_EQ(bytes.substr(11, 9), std::string(9, '\0'));
}

TEST(ToolArchive, VerifySaysWhy) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("good.res"), {{"a", "abc"}}));
    std::string bytes = read_file(dir.file("good.res"));
    std::string bad_crc = bytes;
    bad_crc[bad_crc.size() - 5] ^= 1;
    write_file(dir.file("crc.res"), bad_crc);
    std::string bad_magic = bytes;
    bad_magic[0] = 'X';
    write_file(dir.file("magic.res"), bad_magic);
    write_file(dir.file("short.res"), bytes.substr(0, 10));

    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"missing.res", "missing"},
        {"short.res", "short header"},
        {"magic.res", "bad magic"},
        {"crc.res", "CRC mismatch: trailer 0x"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(tool(dir, {"verify", c.file}, &out), 1) << c.file;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

TEST(ToolArchive, ExtractRefusesNamesThatLeaveTheDirectory) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("evil.res"), {{"../escape.txt", "x"}, {"/abs.txt", "y"}, {"fine.txt", "z"}}));
    std::string out;
    EXPECT_EQ(tool(dir, {"extract", "evil.res", "-C", "out"}, &out), 1);
    EXPECT_NE(out.find("refusing '../escape.txt'"), std::string::npos) << out;
    EXPECT_EQ(read_file(dir.file("escape.txt")), "");
    EXPECT_EQ(read_file(dir.file("out/fine.txt")), "z");
}

TEST(ToolArchive, PackRefusesWhatTheFormatCannotHold) {
    TempDir dir;
    for (int i = 0; i < 513; i++) write_file(dir.file("many/f" + std::to_string(i)), "x");
    std::string out;
    EXPECT_EQ(tool(dir, {"pack", "many", "-o", "many.res"}, &out), 1);
    EXPECT_NE(out.find("at most 512"), std::string::npos) << out;

    std::string long_name(200, 'n');
    write_file(dir.file("long/" + long_name + "/" + std::string(60, 'm')), "x");
    EXPECT_EQ(tool(dir, {"pack", "long", "-o", "long.res"}, &out), 1);
    EXPECT_NE(out.find("longer than 255"), std::string::npos) << out;

    EXPECT_EQ(tool(dir, {"pack", "nowhere", "-o", "x.res"}, &out), 1);
    EXPECT_EQ(tool(dir, {"pack", "many"}, &out), 2);
    EXPECT_EQ(tool(dir, {"frobnicate"}, &out), 2);
}

}  // namespace
