// quorle-tool parse: the element list of an archive entry or a loose file as JSON.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/fixtures.h"

namespace {

using nlohmann::json;

struct ToolRun {
    int status;
    std::string out;
};

ToolRun run_parse(const TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {QUORLE_TOOL_BIN, "parse"};
    argv.insert(argv.end(), args.begin(), args.end());
    ToolRun run;
    run.status = run_program(dir.path, argv, &run.out);
    return run;
}

TEST(ToolParse, PrintsTheElementsOfAnArchiveEntry) {
    TempDir dir;
    // "Żółw" in code page 1250, a tag with a quoted value and one without a value.
    std::string article = "\xAF\xF3\xB3w <font name=\"a b.bmp\" bold>ma</font>";
    ASSERT_EQ(make_archive(dir.file("mag.res"), {{"art.pml", article}}), 1);
    ToolRun run = run_parse(dir, {"art.pml", "--archive", "mag.res"});
    ASSERT_EQ(run.status, 0) << run.out;
    json list = json::parse(run.out, nullptr, false);
    ASSERT_TRUE(list.is_array()) << run.out;
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], json::parse(R"({"text":"Żółw","kind":1,"form":0,"space_after":1,"line_end":0,"attributes":[]})"));
    EXPECT_EQ(list[1]["text"], "FONT");
    EXPECT_EQ(list[1]["kind"], 2);
    EXPECT_EQ(list[1]["form"], 3);
    EXPECT_EQ(list[1]["attributes"],
              json::parse(R"([{"name":"NAME","value":"a b.bmp"},{"name":"BOLD","value":null}])"));
    EXPECT_EQ(list[2]["text"], "ma");
    EXPECT_EQ(list[3]["form"], 4);
}

TEST(ToolParse, NameNotInTheArchiveFallsThroughToALooseFile) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("quorle.res"), {{"index.pml", "archive"}}), 1);
    write_file(dir.file("local.pml"), "<PRE>\n a</PRE>");
    ToolRun run = run_parse(dir, {"local.pml"});
    ASSERT_EQ(run.status, 0) << run.out;
    json list = json::parse(run.out, nullptr, false);
    ASSERT_TRUE(list.is_array()) << run.out;
    // PRE, the empty run of the line feed, the line, PRE, and the loose file's end.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[2]["text"], " a");
    EXPECT_EQ(list[2]["form"], 6);
}

// A folder or a named pipe in the working directory is no loose file: it is missing,
// at once, instead of a read that never ends or an open that waits for a writer.
TEST(ToolParse, NamesOfFoldersAndPipesAreMissing) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("quorle.res"), {{"index.pml", "x"}}), 1);
    std::filesystem::create_directory(dir.file("Articles"));
    ASSERT_EQ(mkfifo(dir.file("pipe.pml").c_str(), 0600), 0);
    for (const char* name : {".", "Articles", "pipe.pml"}) {
        ToolRun run = run_parse(dir, {name});
        EXPECT_EQ(run.status, 1) << name << ": " << run.out;
    }
}

TEST(ToolParse, ErrorsAndUsage) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("quorle.res"), {{"index.pml", "x"}}), 1);
    EXPECT_EQ(run_parse(dir, {"missing.pml"}).status, 1);
    EXPECT_EQ(run_parse(dir, {}).status, 2);
    EXPECT_EQ(run_parse(dir, {"a", "b"}).status, 2);
    EXPECT_EQ(run_parse(dir, {"index.pml", "--archive", "nothere.res"}).status, 1);
}

}  // namespace
