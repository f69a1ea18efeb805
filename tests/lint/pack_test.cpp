// pack lints the folder it packs: errors refuse it (status 1, the findings printed,
// no archive) unless --force; warnings are printed and packed; verify checks only the
// archive's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lint/lint_fixture.h"

namespace {

void write_folder(const std::string& folder, const ArchiveFiles& files) {
    for (const auto& [name, bytes] : files) write_file(folder + "/" + name, bytes);
}

// Every call packs folder mag into mag.res inside dir; args go after -o, so a case passes only its
// flags.
int pack(const TempDir& dir, std::vector<std::string> args, std::string* out) {
    std::vector<std::string> argv = {QUORLE_TOOL_BIN, "pack", "mag", "-o", "mag.res"};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(dir.path, argv, out);
}

// Gives 1 when mag.res was written, else 0; the tests read it as a yes or no.
int archive_written(const TempDir& dir) { return std::filesystem::exists(dir.file("mag.res")); }

TEST(PackLint, CleanMagazinePacksSilently) {
    TempDir dir;
    write_folder(dir.file("mag"), lint_clean_magazine());
    std::string out;
    EXPECT_EQ(pack(dir, {}, &out), 0) << out;
    EXPECT_EQ(out, "");
    EXPECT_TRUE(archive_written(dir));
}

TEST(PackLint, ErrorsRefuseThePackAndSayWhatToDo) {
    TempDir dir;
    // a.pml links to gone.pml, which the magazine lacks; the finding's column 3 is the '<' after
    // the two bytes "x ".
    write_folder(dir.file("mag"), with_files(lint_clean_magazine(), {{"a.pml", "x <LINK NAME=gone.pml>go</LINK>"}}));
    std::string out;
    EXPECT_EQ(pack(dir, {}, &out), 1) << out;
    EXPECT_NE(out.find("mag/a.pml:1:3: error: 'gone.pml' is not in the magazine: the link shows the error page\n"),
              std::string::npos)
        << out;
    // The summary counts the errors and names both ways on: fix and lint again, or pack with
    // --force.
    EXPECT_NE(out.find("quorle-tool: 'mag' not packed: 1 error; fix what is listed above (`quorle-tool lint mag` "
                       "lists it again) or pack it as it is with --force\n"),
              std::string::npos)
        << out;
    EXPECT_FALSE(archive_written(dir));
}

TEST(PackLint, ForcePacksDespiteErrorsAndVerifyStaysABytesCheck) {
    TempDir dir;
    write_folder(dir.file("mag"), with_files(lint_clean_magazine(), {{"a.pml", "x <LINK NAME=gone.pml>go</LINK>"}}));
    std::string out;
    // --force turns the refusal into status 0 but still prints each finding and a line saying it
    // packed despite them.
    EXPECT_EQ(pack(dir, {"--force"}, &out), 0) << out;
    EXPECT_NE(out.find("mag/a.pml:1:3: error: 'gone.pml' is not in the magazine"), std::string::npos) << out;
    EXPECT_NE(out.find("quorle-tool: packing 'mag' although 1 error (--force)\n"), std::string::npos) << out;
    ASSERT_TRUE(archive_written(dir));
    EXPECT_EQ(run_program(dir.path, {QUORLE_TOOL_BIN, "verify", "mag.res"}, &out), 0) << out;
    // verify reads only the archive's bytes, so the lint error does not show; it counts the clean
    // magazine's entries plus one for a.pml.
    EXPECT_EQ(out, "mag.res: ok, " + std::to_string(lint_clean_magazine().size() + 1) + " entries\n");
}

TEST(PackLint, WarningsArePrintedAndPacked) {
    TempDir dir;
    write_folder(dir.file("mag"), with_files(lint_clean_magazine(), {{"a.pml", "<FOO>unknown tag"}}));
    std::string out;
    EXPECT_EQ(pack(dir, {}, &out), 0) << out;
    EXPECT_NE(out.find("mag/a.pml:1:1: warning: "), std::string::npos) << out;
    // No line of the output may speak of an error, so this warning alone does not refuse the pack.
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
    EXPECT_TRUE(archive_written(dir));
}

// A character code page 1250 lacks is an error of lint; --replace is the author's
// answer to it ('?' is stored), so it packs without --force, and only that error.
TEST(PackLint, ReplaceAnswersTheMissingCharactersAndNothingElse) {
    TempDir dir;
    write_folder(dir.file("mag"), with_files(lint_clean_magazine(), {{"a.pml", "x \xE2\x86\x92 y"}}));
    std::string out;
    EXPECT_EQ(pack(dir, {"--replace"}, &out), 0) << out;
    EXPECT_NE(out.find("is not in code page 1250"), std::string::npos) << out;
    EXPECT_TRUE(archive_written(dir));

    // A fresh folder, so the archive written in the first half cannot count for the second.
    TempDir other;
    write_folder(other.file("mag"),
                 with_files(lint_clean_magazine(), {{"a.pml", "x \xE2\x86\x92 y <LINK NAME=gone.pml>go</LINK>"}}));
    // Two errors here, the missing character and the link; --replace answers only the first, so
    // the summary counts 1 and the pack is refused.
    EXPECT_EQ(pack(other, {"--replace"}, &out), 1) << out;
    EXPECT_NE(out.find("not packed: 1 error;"), std::string::npos) << out;
    EXPECT_FALSE(archive_written(other));
}

}  // namespace
