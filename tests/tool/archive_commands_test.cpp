// quorle-tool's archive commands: pack, list, verify and extract, end to end.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/fixtures.h"
#include "vdisk/vdisk.h"

namespace {

// Runs quorle-tool in the temporary directory with the given arguments and returns its exit
// status, passing `out` on to run_program.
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
    ASSERT_EQ(tool(dir, {"pack", "src", "-o", "out.res", "--force"}), 0);

    std::string out;
    ASSERT_EQ(tool(dir, {"list", "out.res"}, &out), 0);
    // Each line holds the name, size and offset, tab-separated, with entries in name order and
    // stored back to back: index.pml is 20 bytes at offset 3, so pics/a.bmp starts at 3 + 20 = 23.
    EXPECT_EQ(out, "b.txt\t3\t0\nindex.pml\t20\t3\npics/a.bmp\t3000\t23\n");
    ASSERT_EQ(tool(dir, {"verify", "out.res"}, &out), 0);
    EXPECT_EQ(out, "out.res: ok, 3 entries\n");

    ASSERT_EQ(tool(dir, {"extract", "out.res", "-C", "back"}), 0);
    for (const char* name : {"index.pml", "pics/a.bmp", "b.txt"})
        EXPECT_EQ(read_file(dir.file(std::string("back/") + name)), read_file(dir.file(std::string("src/") + name))) << name;

    // Packing twice gives the same bytes.
    ASSERT_EQ(tool(dir, {"pack", "src", "-o", "again.res", "--force"}), 0);
    // Two packs of the same tree must be byte-identical, so nothing that changes between runs may
    // enter the archive.
    EXPECT_EQ(read_file(dir.file("out.res")), read_file(dir.file("again.res")));
    // The reserved header bytes are zero.
    std::string bytes = read_file(dir.file("out.res"));
    // The archive starts with the 11-byte magic, followed by 9 bytes that must be zero.
    EXPECT_EQ(bytes.substr(0, 11), std::string(VDISK_MAGIC, 11));
    EXPECT_EQ(bytes.substr(11, 9), std::string(9, '\0'));
}

TEST(ToolArchive, VerifySaysWhy) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("good.res"), {{"a", "abc"}}));
    std::string bytes = read_file(dir.file("good.res"));
    std::string bad_crc = bytes;
    // The byte just before the 4-byte CRC trailer is flipped, so the data no longer matches its
    // trailer.
    bad_crc[bad_crc.size() - 5] ^= 1;
    write_file(dir.file("crc.res"), bad_crc);
    std::string bad_magic = bytes;
    bad_magic[0] = 'X';
    write_file(dir.file("magic.res"), bad_magic);
    // Ten bytes, too few to hold the header.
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
    // Each bad file must fail with status 1 and its own reason in the output.
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(tool(dir, {"verify", c.file}, &out), 1) << c.file;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

TEST(ToolArchive, ExtractRefusesNamesThatLeaveTheDirectory) {
    TempDir dir;
    // A parent-relative name and an absolute name sit beside a harmless one. Extraction fails as a
    // whole, writes neither bad entry outside "out", and still writes fine.txt.
    ASSERT_TRUE(make_archive(dir.file("evil.res"), {{"../escape.txt", "x"}, {"/abs.txt", "y"}, {"fine.txt", "z"}}));
    std::string out;
    EXPECT_EQ(tool(dir, {"extract", "evil.res", "-C", "out"}, &out), 1);
    EXPECT_NE(out.find("refusing '../escape.txt'"), std::string::npos) << out;
    EXPECT_EQ(read_file(dir.file("escape.txt")), "");
    EXPECT_EQ(read_file(dir.file("out/fine.txt")), "z");
}

TEST(ToolArchive, PackRefusesWhatTheFormatCannotHold) {
    TempDir dir;
    // 513 files, one more than the format's limit of 512.
    for (int i = 0; i < 513; i++) write_file(dir.file("many/f" + std::to_string(i)), "x");
    std::string out;
    EXPECT_EQ(tool(dir, {"pack", "many", "-o", "many.res"}, &out), 1);
    EXPECT_NE(out.find("at most 512"), std::string::npos) << out;

    std::string long_name(200, 'n');
    // The entry name is 200 + 1 + 60 = 261 characters, over the 255 the format holds.
    write_file(dir.file("long/" + long_name + "/" + std::string(60, 'm')), "x");
    EXPECT_EQ(tool(dir, {"pack", "long", "-o", "long.res"}, &out), 1);
    EXPECT_NE(out.find("longer than 255"), std::string::npos) << out;

    // A source that does not exist fails with 1. A missing -o or an unknown command is a usage
    // error with status 2.
    EXPECT_EQ(tool(dir, {"pack", "nowhere", "-o", "x.res"}, &out), 1);
    EXPECT_EQ(tool(dir, {"pack", "many"}, &out), 2);
    EXPECT_EQ(tool(dir, {"frobnicate"}, &out), 2);
}

// Where the archive cannot be written, the message names the file and the reason,
// and nothing half-written is left beside it.
TEST(ToolArchive, PackSaysWhyTheArchiveCannotBeWritten) {
    TempDir dir;
    write_file(dir.file("src/a.pml"), "a");
    // A directory stands where the archive should go, so it cannot be replaced.
    std::filesystem::create_directories(dir.file("taken.res"));
    struct Case {
        const char* output;
        const char* message;
    } cases[] = {
        {"taken.res", "cannot replace 'taken.res': Is a directory"},
        {"missing/out.res", "cannot create 'missing/out.res': No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(tool(dir, {"pack", "src", "-o", c.output, "--force"}, &out), 1) << c.output;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        // The whole temporary tree is scanned for any name containing ".tmp", so no partial output
        // may survive under any name of that form.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

// An archive whose directory was damaged before its CRC was written: the check
// passes, but entry `index` claims `size` bytes.
std::string with_claimed_size(std::string bytes, int index, uint32_t size) {
    // The entries follow a 24-byte header, 264 bytes each, with a 4-byte little-endian size after
    // a 256-byte name field: entry 1's size sits at 24 + 264 + 256 = 544.
    size_t at = 24 + 264 * (size_t)index + 256;
    for (int i = 0; i < 4; i++) bytes[at + i] = (char)(size >> (8 * i));
    // The CRC is recomputed over everything but the 4-byte trailer and stored little-endian, so
    // the CRC check passes and only the size is wrong.
    uint32_t crc = vdisk_crc(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size() - 4);
    for (int i = 0; i < 4; i++) bytes[bytes.size() - 4 + i] = (char)(crc >> (8 * i));
    return bytes;
}

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one byte past each hit, so overlapping occurrences count too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

TEST(ToolArchive, DamagedEntryIsNamedAndTheSoundOnesAreExtracted) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("good.res"), {{"a.txt", "aaa"}, {"b.txt", "bbb"}, {"c.txt", "ccc"}}));
    // 0xFFFFFFF0 is 4294967280 bytes, far beyond the file's end.
    write_file(dir.file("bad.res"), with_claimed_size(read_file(dir.file("good.res")), 1, 0xFFFFFFF0u));
    std::string out;
    EXPECT_EQ(tool(dir, {"extract", "bad.res", "-C", "out"}, &out), 1);
    EXPECT_NE(out.find("entry 'b.txt' is damaged: it claims 4294967280 bytes"), std::string::npos) << out;
    // The damaged entry must be named only as damaged, not also reported as shadowed.
    EXPECT_EQ(out.find("shadowed"), std::string::npos) << out;
    EXPECT_EQ(read_file(dir.file("out/a.txt")), "aaa");
    EXPECT_EQ(read_file(dir.file("out/c.txt")), "ccc");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/b.txt")));

    EXPECT_EQ(tool(dir, {"verify", "bad.res"}, &out), 1);
    EXPECT_NE(out.find("entry 'b.txt' is damaged"), std::string::npos) << out;
}

TEST(ToolArchive, VerifyWarnsAboutEntriesTheViewerNeverReads) {
    TempDir dir;
    // Two warnings are expected, and the status stays 0, so warnings do not fail verify.
    ASSERT_TRUE(make_archive(dir.file("a.res"), {{"index.pml.bak", "old"}, {"index.pml", "new"}, {"history.log", "x"}}));
    std::string out;
    EXPECT_EQ(tool(dir, {"verify", "a.res"}, &out), 0) << out;
    EXPECT_NE(out.find("warning: entry 'index.pml' is never read: the earlier entry 'index.pml.bak'"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("warning: entry 'history.log' is ignored"), std::string::npos) << out;
    // Extract writes every entry, the shadowed one included.
    EXPECT_EQ(tool(dir, {"extract", "a.res", "-C", "out"}, &out), 0) << out;
    // Extraction writes the later index.pml entry too, so the file holds "new".
    EXPECT_EQ(read_file(dir.file("out/index.pml")), "new");
}

TEST(ToolArchive, ListKeepsEachEntryOnOneLine) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("a.res"), {{"tab\there", "x"}, {"line\nend\\", "y"}, {"bell\x07", "z"}}));
    std::string out;
    ASSERT_EQ(tool(dir, {"list", "a.res"}, &out), 0);
    // Tab, newline and backslash are escaped as \t, \n and \\, and a control byte as \x07. Entries
    // keep the order make_archive gave them, at offsets 0, 1 and 2.
    EXPECT_EQ(out, "tab\\there\t1\t0\nline\\nend\\\\\t1\t1\nbell\\x07\t1\t2\n");
}

TEST(ToolArchive, ExtractIntoAFolderThatCannotBeMadeSaysSoOnce) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("a.res"), {{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    write_file(dir.file("plain"), "a file, not a folder");
    std::string out;
    // "plain" is a file, so "plain/sub" cannot be made. The failure must be reported once, not
    // once for each of the three entries.
    EXPECT_EQ(tool(dir, {"extract", "a.res", "-C", "plain/sub"}, &out), 1);
    EXPECT_EQ(count_of(out, "quorle-tool:"), 1) << out;
    EXPECT_NE(out.find("cannot create the folder 'plain/sub'"), std::string::npos) << out;
}

// Entries are named by their place in DIR; links are followed for their bytes; names
// beginning with '.' (editors' and version control's files) stay out.
TEST(ToolArchive, PackFollowsLinksUnderTheirOwnNames) {
    TempDir dir;
    write_file(dir.file("shared/font1.bmp"), "font");
    write_file(dir.file("shared/pics/p.bmp"), "picture");
    write_file(dir.file("issue/index.pml"), "index");
    namespace fs = std::filesystem;
    // One link to a file, one to a folder and one to nothing. The entries take the links' names
    // inside issue, not their targets' names.
    fs::create_symlink("../shared/font1.bmp", dir.file("issue/font1.bmp"));
    fs::create_symlink("../shared/pics", dir.file("issue/pics"));
    fs::create_symlink("nowhere.bmp", dir.file("issue/broken.bmp"));
    write_file(dir.file("issue/.index.pml.swp"), "an editor's file");
    write_file(dir.file("issue/.git/config"), "version control");
    std::string out;
    ASSERT_EQ(tool(dir, {"pack", "issue", "-o", "a.res", "--force"}, &out), 0) << out;
    EXPECT_NE(out.find("skipping broken.bmp: a link to nothing"), std::string::npos) << out;
    ASSERT_EQ(tool(dir, {"list", "a.res"}, &out), 0);
    // The broken link and both dot-named items are absent, and pics/p.bmp comes in through the
    // folder link.
    EXPECT_EQ(out, "font1.bmp\t4\t0\nindex.pml\t5\t4\npics/p.bmp\t7\t9\n");

    // A folder linking back to its parent would never end: it is refused.
    fs::create_symlink("..", dir.file("issue/pics/up"));
    // up points at the folder holding pics, so the walk would reach pics again without end. The
    // pack fails and writes nothing.
    EXPECT_EQ(tool(dir, {"pack", "issue", "-o", "loop.res"}, &out), 1);
    EXPECT_NE(out.find("links back into a folder being read; nothing packed"), std::string::npos) << out;
}

}  // namespace
