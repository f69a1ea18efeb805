// quorle-tool never writes through a symbolic link at the name it writes, nor outside
// the folder it names: pack's archive, export's files, render's picture, and every
// entry extract writes under DIR, where a damaged archive may hold names that climb
// out and DIR may hold links planted to catch them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bmp_file.h"
#include "support/program_streams.h"
#include "support/test_magazine.h"

namespace {

namespace fs = std::filesystem;

const char* const VICTIM_BYTES = "a file of the reader's, outside\n";

// A working folder with an archive, and a folder outside it holding the reader's file
// that planted links point at.
struct Workspace {
    TempDir dir, outside;
    Workspace() {
        ArchiveFiles files = test_magazine_files();
        files.push_back({"index.pml", "<TITLE NAME=Index>Words."});
        EXPECT_TRUE(make_archive(dir.file("quorle.res"), files));
        write_file(outside.file("victim.txt"), VICTIM_BYTES);
        fs::create_directories(outside.file("folder"));
    }
    SplitRun tool(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {QUORLE_TOOL_BIN};
        argv.insert(argv.end(), args.begin(), args.end());
        return run_split(dir.path, argv);
    }
};

struct WriterCase {
    const char* what;
    std::vector<std::string> args;
    const char* link;    // planted in the working folder
    const char* target;  // in the outside folder
    const char* says;
};

class ToolWriter : public ::testing::TestWithParam<WriterCase> {};

TEST_P(ToolWriter, RefusesALinkAtTheName) {
    const WriterCase& c = GetParam();
    Workspace s;
    write_file(s.dir.file("src/a.pml"), "a");
    write_file(s.dir.file("src/p.bmp"), make_bmp_filled(4, 4, 0x102030));
    fs::create_directories(fs::path(s.dir.file(c.link)).parent_path());
    fs::create_symlink(s.outside.file(c.target), s.dir.file(c.link));
    std::string before = listing(s.outside.path);

    SplitRun run = s.tool(c.args);
    EXPECT_EQ(run.status, 1) << c.what << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << "\n" << run.err;
    EXPECT_EQ(read_file(s.outside.file("victim.txt")), VICTIM_BYTES) << c.what;
    EXPECT_EQ(listing(s.outside.path), before) << c.what;
    EXPECT_TRUE(is_link(s.dir.file(c.link))) << c.what;
    for (const auto& entry : fs::recursive_directory_iterator(s.dir.path))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << c.what << ": left " << entry.path();
}

const char* const LINK_SAYS = "it is a symbolic link, which is never written through";

INSTANTIATE_TEST_SUITE_P(
    Outputs, ToolWriter,
    ::testing::Values(
        WriterCase{"pack's archive", {"pack", "src", "-o", "out.res", "--force"}, "out.res", "victim.txt", LINK_SAYS},
        WriterCase{"pack's archive, a link to nothing", {"pack", "src", "-o", "out.res", "--force"}, "out.res", "new.res",
                   LINK_SAYS},
        WriterCase{"export -o", {"export", "index.pml", "-o", "out.txt"}, "out.txt", "victim.txt", LINK_SAYS},
        WriterCase{"export into Articles", {"export", "index.pml"}, "Articles/index.txt", "victim.txt", LINK_SAYS},
        WriterCase{"export into an Articles that is a link", {"export", "index.pml"}, "Articles", "folder",
                   "cannot use the folder 'Articles': it is a symbolic link"},
        WriterCase{"render's picture", {"render", "index.pml", "-o", "out.png"}, "out.png", "victim.txt", LINK_SAYS},
        WriterCase{"picture's output", {"picture", "src/p.bmp", "-o", "out.jpg"}, "out.jpg", "victim.txt", LINK_SAYS},
        WriterCase{"picture's output, a link to nothing", {"picture", "src/p.bmp", "-o", "out.bmp"}, "out.bmp",
                   "new.bmp", LINK_SAYS}),
    [](const ::testing::TestParamInfo<WriterCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; p++) name += std::isalnum((unsigned char)*p) ? *p : '_';
        return name;
    });

// A link planted at a temporary name the programs once used (fixed names beside the
// target) is left alone, and the files themselves are written.
TEST(ToolWriter, OldTemporaryNameIsNotUsed) {
    Workspace s;
    fs::create_directories(s.dir.file("Articles"));
    fs::create_symlink(s.outside.file("victim.txt"), s.dir.file("Articles/index.txt.part"));
    fs::create_symlink(s.outside.file("victim.txt"), s.dir.file("out.res.tmp"));
    write_file(s.dir.file("src/a.pml"), "a");
    EXPECT_EQ(s.tool({"export", "index.pml"}).status, 0);
    EXPECT_EQ(s.tool({"pack", "src", "-o", "out.res", "--force"}).status, 0);
    EXPECT_EQ(read_file(s.outside.file("victim.txt")), VICTIM_BYTES);
    EXPECT_EQ(read_file(s.dir.file("Articles/index.txt")), "Words. \n");
    EXPECT_EQ(read_file(s.dir.file("out.res")).substr(0, 10), "|JEXfs2.0|");
}

// extract on a damaged archive: names that climb out of DIR, absolute names, and
// names that meet links planted in DIR (to a file outside, to nothing, to a folder
// outside as a component of the path) are refused one by one; the sound entries are
// written, and nothing outside DIR changes.
TEST(ToolExtract, NothingLandsOutsideTheFolder) {
    Workspace s;
    std::string up = "../" + fs::path(s.outside.path).filename().string();
    ArchiveFiles entries = {
        {"../climb.txt", "x"},
        {up + "/victim.txt", "overwritten"},
        {"sub/../../climb2.txt", "x"},
        {s.outside.file("victim.txt"), "overwritten"},
        {"planted.txt", "overwritten"},
        {"dangling.txt", "created"},
        {"linked/inside.txt", "created"},
        {"deep/linked/inside.txt", "created"},
        {"good.txt", "good"},
        {"pics/good.bmp", "picture"},
    };
    ASSERT_TRUE(make_archive(s.dir.file("damaged.res"), entries));
    fs::create_directories(s.dir.file("out/deep"));
    fs::create_symlink(s.outside.file("victim.txt"), s.dir.file("out/planted.txt"));
    fs::create_symlink(s.outside.file("new.txt"), s.dir.file("out/dangling.txt"));
    fs::create_symlink(s.outside.file("folder"), s.dir.file("out/linked"));
    fs::create_symlink(s.outside.file("folder"), s.dir.file("out/deep/linked"));
    std::string before = listing(s.outside.path);

    SplitRun run = s.tool({"extract", "damaged.res", "-C", "out"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    for (const std::string& says :
         {std::string("refusing '../climb.txt': it would leave out"), "refusing '" + up + "/victim.txt'",
          std::string("refusing 'sub/../../climb2.txt'"), "refusing '" + s.outside.file("victim.txt") + "'",
          std::string("refusing 'planted.txt': 'out/planted.txt' is a symbolic link"),
          std::string("refusing 'dangling.txt': 'out/dangling.txt' is a symbolic link"),
          std::string("refusing 'linked/inside.txt': 'out/linked' is a symbolic link"),
          std::string("refusing 'deep/linked/inside.txt': 'out/deep/linked' is a symbolic link")})
        EXPECT_NE(run.err.find(says), std::string::npos) << says << "\n" << run.err;
    EXPECT_EQ(read_file(s.outside.file("victim.txt")), VICTIM_BYTES);
    EXPECT_EQ(listing(s.outside.path), before);
    EXPECT_FALSE(fs::exists(s.dir.file("climb.txt")));
    EXPECT_FALSE(fs::exists(s.dir.file("climb2.txt")));
    EXPECT_EQ(read_file(s.dir.file("out/good.txt")), "good");
    EXPECT_EQ(read_file(s.dir.file("out/pics/good.bmp")), "picture");
    for (const char* link : {"out/planted.txt", "out/dangling.txt", "out/linked", "out/deep/linked"})
        EXPECT_TRUE(is_link(s.dir.file(link))) << link;
}

}  // namespace
