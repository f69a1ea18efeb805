// Opening and checking archives, the directory lookup and the VFile calls.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "support/fixtures.h"
#include "vdisk/vdisk.h"

namespace {

// Each test runs in its own temporary folder and makes it the working directory, so archives and
// loose files are found by relative names. The vdisk calls take no archive handle, so one open
// archive is shared by all of them until vdisk_close.
class Archive : public ::testing::Test {
protected:
    TempDir dir;
    std::string path;
    void SetUp() override {
        dir.cd();
        path = dir.file("test.res");
    }
    // Closing here keeps an archive opened by one test from serving lookups in the next.
    void TearDown() override { vdisk_close(); }

    // Rewrites the trailer so the archive's bytes before it are accepted.
    void fix_trailer(std::string* bytes) {
        // The CRC covers every byte except the last four, and it is stored low byte first in those
        // four. A test can therefore alter header or directory bytes and still pass the CRC check,
        // which lets it reach the later check it targets. The string must hold at least four
        // bytes.
        uint32_t crc = vdisk_crc(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size() - 4);
        for (int i = 0; i < 4; i++) (*bytes)[bytes->size() - 4 + i] = (char)(crc >> (8 * i));
    }

    std::string read_all(VFile* file) {
        // The buffer is sized from the directory entry, so one read is meant to take the whole
        // entry; the count vfile_read returns is not checked.
        std::string out(vdisk_entry_size(file->entry_index), '\0');
        vfile_read(out.data(), 1, out.size(), file);
        return out;
    }
};

TEST_F(Archive, WrittenArchiveOpensAndReadsBack) {
    ASSERT_TRUE(make_archive(path, {{"index.pml", "hello"}, {"b.txt", std::string(5000, 'x')}}));
    VDiskCheck check;
    ASSERT_EQ(vdisk_open(path.c_str(), &check), 1);
    EXPECT_EQ(check.status, VDISK_OK);
    ASSERT_EQ(vdisk_entry_count(), 2);
    EXPECT_STREQ(vdisk_entry_name(0), "index.pml");
    EXPECT_EQ(vdisk_entry_size(1), 5000u);
    // Offsets count from the start of the data area: "hello" takes 5 bytes at offset 0, so b.txt
    // starts at 5.
    EXPECT_EQ(vdisk_entry_offset(1), 5u);

    VFile* file = vfile_open("index.pml");
    ASSERT_NE(file, nullptr);
    // A loose value of 0 means the bytes come from the archive, not from a file on disk.
    EXPECT_EQ(file->loose, 0);
    EXPECT_EQ(read_all(file), "hello");
    vfile_close(file);
}

TEST_F(Archive, RefusalsCarryTheirReason) {
    ASSERT_TRUE(make_archive(path, {{"a", "abc"}}));
    const std::string good = read_file(path);

    struct Case {
        const char* what;
        std::string bytes;
        VDiskStatus status;
    };
    std::string no_nul = good;
    // Byte 10 ends the magic with a NUL, so putting 'X' there leaves the magic unterminated.
    no_nul[10] = 'X';
    fix_trailer(&no_nul);
    std::string too_many = good;
    // The entry count sits at bytes 20 and 21, low byte first: 0x01 + 0x02 * 256 = 513, one more
    // than the 512 limit.
    too_many[20] = 0x01;
    too_many[21] = 0x02;  // 513 entries
    fix_trailer(&too_many);
    // The cut falls inside the first directory entry, which begins after the 24-byte header. This
    // case gets no fixed trailer, yet it expects VDISK_SHORT_DIRECTORY rather than VDISK_BAD_CRC,
    // so the length check runs before the CRC check.
    std::string short_dir = good.substr(0, 24 + 100);
    const Case cases[] = {
        {"empty file", "", VDISK_SHORT_HEADER},
        {"short header", good.substr(0, 23), VDISK_SHORT_HEADER},
        {"magic without NUL", no_nul, VDISK_BAD_MAGIC},
        {"count above 512", too_many, VDISK_TOO_MANY_ENTRIES},
        {"short directory", short_dir, VDISK_SHORT_DIRECTORY},
    };
    for (const Case& c : cases) {
        write_file(path, c.bytes);
        VDiskCheck check;
        EXPECT_EQ(vdisk_open(path.c_str(), &check), 0) << c.what;
        EXPECT_EQ(check.status, c.status) << c.what;
        // A refused open leaves no entries behind from an earlier open.
        EXPECT_EQ(vdisk_entry_count(), 0) << c.what;
    }
    VDiskCheck check;
    EXPECT_EQ(vdisk_open(dir.file("missing.res").c_str(), &check), 0);
    EXPECT_EQ(check.status, VDISK_MISSING);
}

TEST_F(Archive, CommonCrcTrailerIsRefused) {
    ASSERT_TRUE(make_archive(path, {{"a", "abc"}}));
    std::string bytes = read_file(path);
    uint32_t common = 0xFFFFFFFFu;
    // This is the usual reflected CRC-32 (initial value and final xor 0xFFFFFFFF), written over
    // every byte except the trailer. The archive must refuse it, so vdisk_crc is a different
    // checksum, and check reports both the stored and the computed value.
    for (size_t i = 0; i + 4 < bytes.size(); i++) {
        common ^= (unsigned char)bytes[i];
        // Here 0u - (common & 1) is all ones only when the low bit is set, so the polynomial is
        // xored in only in that case, without a branch.
        for (int k = 0; k < 8; k++) common = (common >> 1) ^ (0xEDB88320u & (0u - (common & 1)));
    }
    common ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; i++) bytes[bytes.size() - 4 + i] = (char)(common >> (8 * i));
    write_file(path, bytes);
    VDiskCheck check;
    EXPECT_EQ(vdisk_open(path.c_str(), &check), 0);
    EXPECT_EQ(check.status, VDISK_BAD_CRC);
    EXPECT_EQ(check.stored_crc, common);
    EXPECT_NE(check.computed_crc, common);
}

TEST_F(Archive, AnyChangedByteIsRefused) {
    ASSERT_TRUE(make_archive(path, {{"index.pml", "<TITLE>x</TITLE>"}}));
    const std::string good = read_file(path);
    // Flipping the lowest bit of any single byte must fail the open, whether the byte lies in the
    // header, the directory, the data or the trailer.
    for (size_t i = 0; i < good.size(); i++) {
        std::string bad = good;
        bad[i] = (char)(bad[i] ^ 0x01);
        write_file(path, bad);
        EXPECT_EQ(vdisk_open(path.c_str()), 0) << "byte " << i;
    }
}

TEST_F(Archive, EmptyArchiveFallsThroughToLooseFiles) {
    ASSERT_TRUE(make_archive(path, {}));
    // An archive with no entries still opens, and vfile_open then looks for files on disk in the
    // working folder.
    ASSERT_EQ(vdisk_open(path.c_str()), 1);
    EXPECT_EQ(vdisk_entry_count(), 0);
    write_file(dir.file("loose.txt"), "from disk");
    VFile* file = vfile_open("loose.txt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->loose, 1);
    // The buffer starts zeroed, so the 9 bytes read still form a terminated string for
    // EXPECT_STREQ.
    char buf[32] = {};
    EXPECT_EQ(vfile_read(buf, 1, sizeof buf, file), 9);
    EXPECT_STREQ(buf, "from disk");
    vfile_close(file);
    EXPECT_EQ(vfile_open("nothing.txt"), nullptr);
}

TEST_F(Archive, NameLookupIsAFoldedPrefixFirstMatchWins) {
    ASSERT_TRUE(make_archive(path, {{"index.pml.bak", "backup"}, {"index.pml", "real"},
                                    {"panel1.sdl", "skin"}, {"\xB9z.txt", "polish"}}));
    ASSERT_EQ(vdisk_open(path.c_str()), 1);
    struct Case {
        const char* name;
        int entry;  // -1: not found in the archive
    } cases[] = {
        {"index.pml", 0}, {"INDEX.PML", 0}, {"Index.Pml", 0}, {"panel", 2},
        {"", 0}, {"dex.pml", -1}, {"\xB9z.txt", 3}, {"\xA5z.txt", -1},
    };
    for (const Case& c : cases) {
        VFile* file = vfile_open(c.name);
        if (c.entry < 0) {
            EXPECT_EQ(file, nullptr) << c.name;
        } else {
            ASSERT_NE(file, nullptr) << c.name;
            EXPECT_EQ(file->entry_index, c.entry) << c.name;
        }
        // Every -1 case gets a null file, which vfile_close accepts (see
        // NoneArgumentsAreHarmless).
        vfile_close(file);
    }
}

TEST_F(Archive, GetcIsSignedAndEofFollowsTheLastByte) {
    ASSERT_TRUE(make_archive(path, {{"b", std::string("\xE6\x41", 2)}}));
    ASSERT_EQ(vdisk_open(path.c_str()), 1);
    VFile* file = vfile_open("b");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(vfile_eof(file), 0);
    // Bytes come back as signed char, so 0xE6 gives 0xE6 - 256 = -26.
    EXPECT_EQ(vfile_getc(file), -26);
    EXPECT_EQ(vfile_eof(file), 0);
    EXPECT_EQ(vfile_getc(file), 'A');
    // For an archive entry, eof is set as soon as the last byte is read, before any read past the
    // end.
    EXPECT_EQ(vfile_eof(file), 1);
    EXPECT_EQ(vfile_getc(file), -1);
    EXPECT_EQ(vfile_tell(file), 2);
    vfile_close(file);
}

TEST_F(Archive, LooseGetcIsSignedAndEofNeedsAReadPastTheEnd) {
    write_file(dir.file("b"), std::string("\xE6", 1));
    VFile* file = vfile_open("b");
    ASSERT_NE(file, nullptr);
    // The loose path gives the same signed -26, so both paths agree for bytes above 0x7F.
    EXPECT_EQ(vfile_getc(file), -26);
    EXPECT_EQ(vfile_eof(file), 0);
    EXPECT_EQ(vfile_getc(file), -1);  // the end arrives as the byte 0xFF
    EXPECT_EQ(vfile_eof(file), 1);
    vfile_close(file);
}

TEST_F(Archive, ShortReadsAndSeeks) {
    ASSERT_TRUE(make_archive(path, {{"big", std::string(1000, 'q')}, {"small", std::string(100, 's')}}));
    ASSERT_EQ(vdisk_open(path.c_str()), 1);
    VFile* file = vfile_open("big");
    ASSERT_NE(file, nullptr);
    char buf[200];
    // Whence 0 counts from the start and 2 from the end. A 100-byte read at 970 is cut to the 30
    // bytes left, and the position stays at 1000.
    vfile_seek(file, 970, 0);
    EXPECT_EQ(vfile_read(buf, 1, 100, file), 30);
    EXPECT_EQ(vfile_eof(file), 1);
    EXPECT_EQ(vfile_read(buf, 1, 100, file), 0);
    EXPECT_EQ(vfile_tell(file), 1000);
    vfile_seek(file, 0, 2);
    EXPECT_EQ(vfile_tell(file), 1000);
    vfile_seek(file, 54, 0);
    EXPECT_EQ(vfile_tell(file), 54);
    // Seeking back inside the entry clears eof.
    EXPECT_EQ(vfile_eof(file), 0);
    vfile_seek(file, 5000, 0);  // past the end: reads transfer nothing
    // The read does not run on into "small", the entry stored after "big".
    EXPECT_EQ(vfile_read(buf, 1, 10, file), 0);
    EXPECT_EQ(vfile_getc(file), -1);
    vfile_close(file);
}

TEST_F(Archive, NoneArgumentsAreHarmless) {
    char buf[4];
    EXPECT_EQ(vfile_read(buf, 1, 4, nullptr), -1);
    EXPECT_EQ(vfile_tell(nullptr), -1);
    // On a null file getc gives 0, not -1, so a loop that stops only at -1 would never end on
    // null.
    EXPECT_EQ(vfile_getc(nullptr), 0);
    EXPECT_EQ(vfile_eof(nullptr), 0);
    EXPECT_EQ(vfile_close(nullptr), 1);
    EXPECT_EQ(vfile_open(nullptr), nullptr);
}

TEST_F(Archive, EntryReachingPastTheEndReadsZeros) {
    ASSERT_TRUE(make_archive(path, {{"a", "abcd"}}));
    std::string bytes = read_file(path);
    // Byte 24 + 256 is the low byte of the first entry's size, so the stated size goes from 4 to
    // 10.
    bytes[24 + 256] = 10;  // size 10, but only 4 bytes of data (and the trailer) exist
    fix_trailer(&bytes);
    write_file(path, bytes);
    ASSERT_EQ(vdisk_open(path.c_str()), 1);
    VFile* file = vfile_open("a");
    ASSERT_NE(file, nullptr);
    char buf[10];
    // All 10 bytes are reported read. Only the first 4 come from the entry, and the last byte
    // checked is zero rather than trailer bytes.
    ASSERT_EQ(vfile_read(buf, 1, 10, file), 10);
    EXPECT_EQ(std::string(buf, 4), "abcd");
    EXPECT_EQ(buf[9], 0);
    vfile_close(file);
}

// Entries whose claimed size exceeds the whole archive are refused, not allocated.
TEST_F(Archive, ImpossibleEntrySizeIsRefused) {
    ASSERT_TRUE(make_archive(path, {{"a", "abcd"}}));
    std::string bytes = read_file(path);
    // This sets the top byte of the little-endian size, so the entry claims at least 0xF0000000
    // bytes. The archive still opens, and the refusal comes only when the entry itself is opened.
    bytes[24 + 256 + 3] = (char)0xF0;
    fix_trailer(&bytes);
    write_file(path, bytes);
    ASSERT_EQ(vdisk_open(path.c_str()), 1);
    EXPECT_EQ(vfile_open("a"), nullptr);
}

TEST(LooseNames, StayInsideTheWorkingDirectory) {
    struct Case {
        const char* name;
        int allowed;
    } cases[] = {
        {"index.pml", 1}, {"dir/file.bmp", 1}, {"a..b", 1}, {"..a/b", 1},
        {"/etc/passwd", 0}, {"../secret", 0}, {"dir/../../x", 0}, {"dir/..", 0},
        {"..", 0}, {"", 0},
    };
    // Only a whole ".." component is refused, so "a..b" and "..a/b" pass. "dir/.." is refused even
    // though it stays inside, and absolute and empty names are refused too.
    for (const auto& c : cases) EXPECT_EQ(vfile_loose_name_allowed(c.name), c.allowed) << c.name;
}

TEST_F(Archive, LooseFileOutsideTheDirectoryFailsLikeAMissingFile) {
    TempDir outside;
    write_file(outside.file("secret.txt"), "secret");
    // A file that really exists outside, reached by an absolute name or by climbing "..", gives
    // null just as a missing file does.
    EXPECT_EQ(vfile_open(outside.file("secret.txt").c_str()), nullptr);
    std::string relative = "../" + outside.path.substr(outside.path.rfind('/') + 1) + "/secret.txt";
    EXPECT_EQ(vfile_open(relative.c_str()), nullptr);
}

// Damaged archives of every kind: opening and reading never crash or read outside.
TEST_F(Archive, RandomAndTruncatedArchivesNeverCrash) {
    ASSERT_TRUE(make_archive(path, {{"index.pml", "hello world"}, {"b", std::string(300, 'b')}}));
    const std::string good = read_file(path);
    std::mt19937 rng(1234);
    int opened = 0, read = 0;
    for (int round = 0; round < 300; round++) {
        std::string bytes = good;
        switch (round % 3) {
            // Each round applies one kind of damage, chosen by round % 3: truncation, eight random
            // byte writes, or up to 1999 random bytes. The seed is fixed, so every run repeats the
            // same archives.
            case 0: bytes.resize(rng() % good.size()); break;
            case 1:
                for (int k = 0; k < 8; k++) bytes[rng() % bytes.size()] = (char)rng();
                break;
            default:
                bytes.assign(rng() % 2000, '\0');
                for (char& c : bytes) c = (char)rng();
                // The random bytes get the magic at the front so they pass the magic check.
                if (bytes.size() > 11) std::memcpy(bytes.data(), VDISK_MAGIC, 11);
                break;
        }
        // Every even round with at least a header and a trailer (24 + 4 bytes) gets a valid
        // trailer. Together with round % 3, each kind of damage is tried both with and without the
        // CRC passing.
        if (round % 2 == 0 && bytes.size() >= 28) fix_trailer(&bytes);
        write_file(path, bytes);
        if (!vdisk_open(path.c_str())) continue;
        opened++;
        for (int i = 0; i < vdisk_entry_count(); i++) {
            VFile* file = vfile_open(vdisk_entry_name(i));
            if (!file) continue;
            read++;
            char buf[64];
            // Each entry is read to the end with vfile_read, then again with vfile_getc after a
            // seek back. The second loop relies on eof turning 1 after the last byte.
            while (vfile_read(buf, 1, sizeof buf, file) > 0) {}
            vfile_seek(file, 0, 0);
            while (!vfile_eof(file)) vfile_getc(file);
            vfile_close(file);
        }
        vdisk_close();
    }
    // Damage the check lets through (a fixed trailer) is read entry by entry too.
    EXPECT_GT(opened, 0);
    EXPECT_GT(read, 0);
}

}  // namespace

namespace {

// A large archive is checked block by block; a damaged byte in the first block, in
// the middle or in the last is found, and the whole file agrees with the trailer.
TEST_F(Archive, LargeArchiveIsCheckedWhole) {
    std::string big(9 << 20, '\0');
    // The bytes vary with position, so damage in any one block changes the result.
    for (size_t i = 0; i < big.size(); i++) big[i] = (char)(i * 2654435761u >> 24);
    ASSERT_TRUE(make_archive(path, {{"big.bin", big}, {"small", "tail"}}));
    ASSERT_EQ(vdisk_open(path.c_str()), 1);
    vdisk_close();
    std::string bytes = read_file(path);
    // The byte at 100 lies in the first block, the next in the middle, and the one at size - 5 is
    // the last byte before the 4-byte trailer.
    for (size_t at : {size_t(100), bytes.size() / 2 + 5, bytes.size() - 5}) {
        std::string bad = bytes;
        bad[at] ^= 0x40;
        write_file(path, bad);
        VDiskCheck check;
        EXPECT_EQ(vdisk_open(path.c_str(), &check), 0) << at;
        EXPECT_EQ(check.status, VDISK_BAD_CRC) << at;
    }
}

}  // namespace

namespace {
// Entries are copied into memory that starts on a page: the kernel copies into such a
// block several times faster than into one just past a page boundary.
TEST(ReadBlocks, EntriesOfArchivesAndFoldersStartOnAPage) {
    TempDir dir;
    dir.cd();
    ASSERT_TRUE(make_archive(dir.file("big.res"), {{"big.bin", std::string(300000, 'x')}, {"small", "ab"}}));
    std::filesystem::create_directory(dir.file("mag"));
    write_file(dir.file("mag/big.bin"), std::string(300000, 'y'));
    for (const char* magazine : {"big.res", "mag"}) {
        SCOPED_TRACE(magazine);
        // vdisk_open accepts a folder as well as an archive. The folder holds only big.bin, so
        // "small" is skipped there.
        ASSERT_EQ(vdisk_open(dir.file(magazine).c_str()), 1);
        for (const char* name : {"big.bin", "small"}) {
            VFile* file = vfile_open(name);
            if (!file) continue;  // the folder holds only big.bin
            // The address of data must be a multiple of 4096, the page size this test assumes.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(file->data) % 4096, 0u) << name;
            vfile_close(file);
        }
        vdisk_close();
    }
}
}  // namespace
