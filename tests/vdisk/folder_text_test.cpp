// Articles of a folder magazine saved in UTF-8 are read as the code page 1250 text the
// viewer knows: typographic characters the code page has become its bytes, the
// byte-order mark goes, a character it lacks becomes '?'; files in code page 1250
// (or with bytes no UTF-8 allows) and other files are read as they are.
#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "vdisk/vdisk.h"

namespace {

struct Case {
    const char* name;
    const char* file;
    std::string written;  // the bytes in the folder
    std::string read;     // what the viewer reads
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// „ ” ‘ ’ – — … • × ° and the no-break space, in UTF-8 and in code page 1250.
const std::string k_typographic_utf8 =
    "\xE2\x80\x9E\xE2\x80\x9D\xE2\x80\x98\xE2\x80\x99\xE2\x80\x93\xE2\x80\x94\xE2\x80\xA6\xE2\x80\xA2\xC3\x97\xC2\xB0"
    "\xC2\xA0";
const std::string k_typographic_cp1250 = "\x84\x94\x91\x92\x96\x97\x85\x95\xD7\xB0\xA0";

std::vector<Case> cases() {
    return {
        {"TypographicCharacters", "a.pml", "<P>" + k_typographic_utf8 + "</P>", "<P>" + k_typographic_cp1250 + "</P>"},
        {"PolishLetters", "a.pml", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xC5\x81\xC3\x93\xC5\xBB",
         "Za\xBF\xF3\xB3\xE6 \xA3\xD3\xAF"},
        {"EmojiAndArrowBecomeQuestionMarks", "a.pml", "x \xF0\x9F\x98\x80 \xE2\x86\x92 \xC4\x85", "x ? ? \xB9"},
        {"ByteOrderMarkIsRemoved", "a.pml", "\xEF\xBB\xBFplain", "plain"},
        {"ByteOrderMarkWithLetters", "a.pml", "\xEF\xBB\xBF\xC5\x82", "\xB3"},
        {"AsciiIsReadAsItIs", "a.pml", "<TITLE NAME=\"x\">plain text", "<TITLE NAME=\"x\">plain text"},
        {"Cp1250IsReadAsItIs", "a.pml", "Za\xBF\xF3\xB3\xE6 \x84x\x94", "Za\xBF\xF3\xB3\xE6 \x84x\x94"},
        {"BytesNoUtf8AllowsKeepTheFileAsItIs", "a.pml", "\xC5\x82 \xB3", "\xC5\x82 \xB3"},
        {"UpperCaseNameIsAnArticle", "B.PML", "\xC5\x82", "\xB3"},
        {"OtherFilesAreNotConverted", "notes.txt", "\xC5\x82", "\xC5\x82"},
    };
}

class FolderText : public ::testing::TestWithParam<Case> {};

TEST_P(FolderText, ReadAsTheViewerKnowsIt) {
    const Case& c = GetParam();
    TempDir dir;
    write_file(dir.file(c.file), c.written);
    ASSERT_EQ(vdisk_open(dir.path.c_str()), 1);
    VFile* file = vfile_open(c.file);
    ASSERT_NE(file, nullptr);
    std::string read(file->size, '\0');
    EXPECT_EQ(vfile_read(read.data(), 1, read.size(), file), (long)read.size());
    EXPECT_EQ(vfile_eof(file), 1);
    vfile_close(file);
    EXPECT_EQ(read, c.read);
    // The checker asks for the author's own bytes.
    file = vfile_open_as_written(c.file);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string((const char*)file->data, file->size), c.written);
    vfile_close(file);
    vdisk_close();
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderText, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Each read takes the file as it is now: an article saved again in UTF-8 is converted.
TEST(FolderTextReread, AnArticleSavedAgainIsConvertedAgain) {
    TempDir dir;
    write_file(dir.file("a.pml"), "old");
    ASSERT_EQ(vdisk_open(dir.path.c_str()), 1);
    write_file(dir.file("a.pml"), "\xE2\x80\x94new\xE2\x80\x94");
    VFile* file = vfile_open("a.pml");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string((const char*)file->data, file->size), "\x97new\x97");
    vfile_close(file);
    vdisk_close();
}

// An archive keeps its bytes: only a folder's articles are converted.
TEST(FolderTextReread, ArchiveEntriesAreReadAsStored) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("m.res"), {{"a.pml", "\xC5\x82"}}), 1);
    ASSERT_EQ(vdisk_open(dir.file("m.res").c_str()), 1);
    VFile* file = vfile_open("a.pml");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string((const char*)file->data, file->size), "\xC5\x82");
    vfile_close(file);
    vdisk_close();
}

}  // namespace
