// Where the export writes: the file name from the article's path, the folder
// "Articles" under the working directory, and the working directory put back.
#include <unistd.h>

#include <filesystem>

#include "export_fixture.h"

namespace {

std::string current_directory() { return std::filesystem::current_path().string(); }

// The cases bear out the naming rule: take the last part of the path, cut it at its first dot and
// add ".txt". For example, "texts/a.b.pml" keeps "a" and gives "a.txt", while "readme" has no dot
// and stays as it is.
TEST(ExportFiles, FileNameFromThePath) {
    struct Case {
        const char* path;
        const char* name;  // none: refused
    } cases[] = {
        {"index.pml", "index.txt"},
        {"texts/a.b.pml", "a.txt"},
        {"readme", "readme"},
        {"a.PML", "a.txt"},
        {".pml", ".txt"},
        {"..", ".txt"},
        // Never an absolute path nor a way out of the folder.
        {"/index.pml", "index.txt"},
        {"/etc/passwd", "passwd"},
        {"a/../../x.pml", "x.txt"},
        {"../../etc/cron.d", "cron.txt"},
        {"dir/", nullptr},
        {"", nullptr},
        {"/", nullptr},
    };
    for (const Case& c : cases) {
        // The buffer starts as "unchanged" so that a passing case cannot rest on text left over
        // from the one before; refused cases check only the return value.
        char name[EXPORT_NAME_SIZE] = "unchanged";
        int ok = export_file_name(c.path, name, sizeof name);
        if (c.name) {
            EXPECT_EQ(ok, 1) << c.path;
            EXPECT_STREQ(name, c.name) << c.path;
        } else {
            EXPECT_EQ(ok, 0) << c.path;
        }
    }
    char small[8];
    EXPECT_EQ(export_file_name("abcd.pml", small, sizeof small), 0) << "'abcd.txt' and its NUL need 9 bytes";
    // "abc.txt" is 7 characters, and with its NUL it just fills the 8 bytes.
    EXPECT_EQ(export_file_name("abc.pml", small, sizeof small), 1);
    EXPECT_EQ(export_file_name(nullptr, small, sizeof small), 0);
}

// Each export must return 1, write the article's text followed by " \n", and leave the working
// directory where it was.
TEST(ExportFiles, WritesIntoArticlesCreatingItAndOverwriting) {
    ExportWorkspace work(ArchiveFiles{{"index.pml", "one"}, {"texts/a.b.pml", "two"}, {"readme", "three"}});
    std::string before = current_directory();
    ASSERT_FALSE(std::filesystem::exists(work.dir.file("Articles")));
    EXPECT_EQ(work.export_named("index.pml"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(work.dir.file("Articles")));
    EXPECT_EQ(work.exported("index.txt"), "one \n");
    EXPECT_EQ(work.export_named("texts/a.b.pml"), 1);
    EXPECT_EQ(work.exported("a.txt"), "two \n");
    EXPECT_EQ(work.export_named("readme"), 1);
    EXPECT_EQ(work.exported("readme"), "three \n");
    // The 5000 bytes are longer than the new text, so the check below shows the file was cut to
    // the new length and not just written over at its start.
    write_file(work.dir.file("Articles/index.txt"), std::string(5000, 'z'));
    EXPECT_EQ(work.export_named("index.pml"), 1);
    EXPECT_EQ(work.exported("index.txt"), "one \n") << "an existing file is replaced";
    EXPECT_EQ(current_directory(), before);
}

TEST(ExportFiles, AbsoluteArticleNameStaysInTheFolder) {
    ExportWorkspace work(ArchiveFiles{{"/index.pml", "rooted"}});
    EXPECT_EQ(work.export_named("/index.pml"), 1);
    EXPECT_EQ(work.exported("index.txt"), "rooted \n");
}

// A null document and a name the archive lacks both return 0 without writing anything.
TEST(ExportFiles, NothingWrittenWithoutADocumentOrAParse) {
    ExportWorkspace work(ArchiveFiles{{"index.pml", "one"}});
    std::string before = current_directory();
    EXPECT_EQ(export_document(nullptr), 0);
    EXPECT_TRUE(std::filesystem::is_directory(work.dir.file("Articles"))) << "the folder is made first";
    // A loose file of the working directory is looked for inside "Articles": not found.
    write_file(work.dir.file("loose.pml"), "words");
    EXPECT_EQ(work.export_named("loose.pml"), 0);
    EXPECT_EQ(work.export_named("missing.pml"), 0);
    // Neither failed export left any file, even an empty one, in "Articles".
    EXPECT_TRUE(std::filesystem::is_empty(work.dir.file("Articles")));
    EXPECT_EQ(current_directory(), before);
}

TEST(ExportFiles, UnusableNamesLeaveNoFileAndRestoreTheDirectory) {
    // "dir/" has no file name to give, so its export is refused before anything is written.
    ExportWorkspace work(ArchiveFiles{{"dir/", "x"}, {"b.pml", "y"}});
    std::string before = current_directory();
    EXPECT_EQ(work.export_named("dir/"), 0);
    EXPECT_EQ(current_directory(), before);
    // A folder where the file should go cannot be replaced.
    std::filesystem::create_directories(work.dir.file("Articles/b.txt"));
    // Writing over the folder fails, and the export returns 0 instead of removing it.
    EXPECT_EQ(work.export_named("b.pml"), 0);
    EXPECT_EQ(current_directory(), before);
}

TEST(ExportFiles, ArticlesThatIsAFileStopsTheExport) {
    ExportWorkspace work(ArchiveFiles{{"index.pml", "one"}});
    std::string before = current_directory();
    // With "Articles" taken by an ordinary file, the export must leave that file's bytes alone and
    // must not write the text anywhere else.
    write_file(work.dir.file("Articles"), "not a folder");
    EXPECT_EQ(work.export_named("index.pml"), 0);
    EXPECT_EQ(read_file(work.dir.file("Articles")), "not a folder");
    EXPECT_FALSE(std::filesystem::exists(work.dir.file("index.txt"))) << "nothing lands in the working directory";
    EXPECT_EQ(current_directory(), before);
}

}  // namespace
