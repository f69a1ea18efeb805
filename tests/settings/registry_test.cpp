// The registry file: where it lives, the REGEDIT4 text, escaping, keeping what is not
// ours, refusing damaged files and replacing the file atomically.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "registry_env.h"

namespace {

// The buffer is filled with X so a missing terminator would show; the result stops at the first
// zero, and a failed read gives <missing>. Capacity counts the terminator, so capacity 5 gives at
// most four characters.
std::string read_value(const char* name, int capacity = 256) {
    std::string buffer((size_t)capacity, 'X');
    if (!registry_read_value(QUORLE_KEY, name, buffer.data(), capacity)) return "<missing>";
    return buffer.c_str();
}

// Saves and restores the variables the file's place depends on.
struct SavedEnv {
    std::string names[3] = {"QUORLE_REGISTRY", "XDG_CONFIG_HOME", "HOME"};
    std::string values[3];
    // Unset and empty are kept apart so the destructor restores exactly the earlier state of each
    // variable.
    int present[3];
    SavedEnv() {
        for (int i = 0; i < 3; i++) {
            const char* v = std::getenv(names[i].c_str());
            present[i] = v != nullptr;
            values[i] = v ? v : "";
        }
    }
    ~SavedEnv() {
        for (int i = 0; i < 3; i++) {
            if (present[i]) setenv(names[i].c_str(), values[i].c_str(), 1);
            else unsetenv(names[i].c_str());
        }
    }
};

// By these cases a non-empty QUORLE_REGISTRY wins; otherwise an absolute XDG_CONFIG_HOME gives its
// quorle2/registry.reg; otherwise HOME/.config is used. Empty and relative values count as absent.
TEST(RegistryPath, ChosenFromTheEnvironment) {
    struct Case {
        const char* own;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/tmp/own.reg", "/x", "/h", "/tmp/own.reg"},
        {"", "/x", "/h", "/x/quorle2/registry.reg"},
        {nullptr, "/x", "/h", "/x/quorle2/registry.reg"},
        {nullptr, "relative", "/h", "/h/.config/quorle2/registry.reg"},
        {nullptr, "", "/h", "/h/.config/quorle2/registry.reg"},
        {nullptr, nullptr, "/home/reader", "/home/reader/.config/quorle2/registry.reg"},
    };
    SavedEnv saved;
    for (const Case& c : cases) {
        if (c.own) setenv("QUORLE_REGISTRY", c.own, 1); else unsetenv("QUORLE_REGISTRY");
        if (c.xdg) setenv("XDG_CONFIG_HOME", c.xdg, 1); else unsetenv("XDG_CONFIG_HOME");
        // Every case supplies HOME, so it is always set.
        setenv("HOME", c.home, 1);
        char path[REGISTRY_PATH_SIZE];
        ASSERT_EQ(registry_file_path(path, sizeof path), 1);
        EXPECT_STREQ(path, c.expected) << "QUORLE_REGISTRY=" << (c.own ? c.own : "(unset)")
                                       << " XDG_CONFIG_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(RegistryPath, TooLongForTheBufferIsRefused) {
    RegistryEnv env;
    char path[8];
    // A path that does not fit is refused with an empty string, not cut short.
    EXPECT_EQ(registry_file_path(path, sizeof path), 0);
    EXPECT_STREQ(path, "");
}

TEST(Registry, NewFileHasTheExportLayout) {
    RegistryEnv env;
    // The file does not exist yet, so the key does not either.
    EXPECT_EQ(registry_key_exists(QUORLE_KEY), 0);
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "panel", "0"), 1);
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "format", "1"), 1);
    // Header, blank line, key line, values in the order written, then one blank line ending the
    // key.
    EXPECT_EQ(read_file(env.path),
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"panel\"=\"0\"\n\"format\"=\"1\"\n\n");
    EXPECT_EQ(registry_key_exists(QUORLE_KEY), 1);
    EXPECT_EQ(registry_file_damaged(), 0);
}

TEST(Registry, CreateKeyMakesTheFolders) {
    RegistryEnv env;
    env.point_at(env.dir.file("a/b/registry.reg"));
    ASSERT_EQ(registry_create_key(QUORLE_KEY), 1);
    EXPECT_EQ(read_file(env.path), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\n");
    // Creating a key that exists succeeds and leaves the file byte for byte as it was.
    EXPECT_EQ(registry_create_key(QUORLE_KEY), 1);
    EXPECT_EQ(read_file(env.path), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\n");
}

// Inside quotes only quote and backslash are escaped, each with a backslash; other bytes,
// including those above 127, are written as they stand.
TEST(Registry, ValuesRoundTripWithEscapes) {
    struct Case {
        const char* text;
        const char* line;   // as it stands in the file
    } cases[] = {
        {"2000", "\"v\"=\"2000\""},
        {"", "\"v\"=\"\""},
        {"say \"hi\"", "\"v\"=\"say \\\"hi\\\"\""},
        {"C:\\dir\\", "\"v\"=\"C:\\\\dir\\\\\""},
        {"\\\"", "\"v\"=\"\\\\\\\"\""},
        {"jako\x9C\xE6 = ok", "\"v\"=\"jako\x9C\xE6 = ok\""},
    };
    for (const Case& c : cases) {
        RegistryEnv env;
        ASSERT_EQ(registry_write_value(QUORLE_KEY, "v", c.text), 1) << c.text;
        // Searching with a newline on each side matches a whole line, not part of one.
        EXPECT_NE(read_file(env.path).find(std::string("\n") + c.line + "\n"), std::string::npos)
            << "file:\n" << read_file(env.path);
        EXPECT_EQ(read_value("v"), c.text);
    }
}

TEST(Registry, NamesWithQuotesRoundTrip) {
    RegistryEnv env;
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "a\"b\\c", "1"), 1);
    EXPECT_EQ(read_value("a\"b\\c"), "1");
    EXPECT_NE(read_file(env.path).find("\"a\\\"b\\\\c\"=\"1\""), std::string::npos);
}

TEST(Registry, ReadIsCutToTheBuffer) {
    RegistryEnv env;
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "v", "123456789"), 1);
    // Capacity 5 leaves room for four characters and the terminator; capacity 1 leaves room only
    // for the terminator.
    EXPECT_EQ(read_value("v", 5), "1234");
    EXPECT_EQ(read_value("v", 1), "");
    char none[1] = {'X'};
    // With capacity 0 the call fails without writing even a terminator.
    EXPECT_EQ(registry_read_value(QUORLE_KEY, "v", none, 0), 0);
    EXPECT_EQ(none[0], 'X');
}

TEST(Registry, MissingAndNonStringValuesReadAsNothing) {
    RegistryEnv env;
    // A dword value exists but is not a string, so it reads as missing, like a value that is
    // absent.
    write_file(env.path, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"n\"=dword:00000010\n");
    EXPECT_EQ(read_value("n"), "<missing>");
    EXPECT_EQ(read_value("absent"), "<missing>");
    char buffer[8] = "junk";
    EXPECT_EQ(registry_read_value(QUORLE_KEY, "absent", buffer, sizeof buffer), 0);
    // A failed read still empties a buffer that has room.
    EXPECT_STREQ(buffer, "");
}

// A comment, a foreign key, a hex value continued on a second line, a default @ value and a third
// key must all stay; the panel value under the other key is not ours and is left alone.
TEST(Registry, OtherKeysAndValuesAreKeptByteForByte) {
    RegistryEnv env;
    const std::string before =
        "REGEDIT4\n"
        "\n"
        "; written by hand\n"
        "[HKEY_CURRENT_USER\\Software\\Other]\n"
        "\"panel\"=\"9\"\n"
        "\"Blob\"=hex:01,02,03,\\\n"
        "  04,05\n"
        "@=\"default\"\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n"
        "\"mine\"=\"kept\"\n"
        "\"panel\"=\"1\"\n"
        "\"count\"=dword:00000003\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Third]\n"
        "\"x\"=\"y\"\n";
    write_file(env.path, before);
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "panel", "0"), 1);
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "music", "2"), 1);
    std::string expected = before;
    // 11 is the length of "panel"="1", so only that line's text is replaced.
    expected.replace(expected.find("\"panel\"=\"1\""), 11, "\"panel\"=\"0\"");
    // The + 1 places the new value after the last line of our key and before the blank line that
    // ends it.
    expected.insert(expected.find("\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Third]") + 1, "\"music\"=\"2\"\n");
    EXPECT_EQ(read_file(env.path), expected);
    EXPECT_EQ(read_value("mine"), "kept");
}

// The file's spelling of the key stays, while a replaced value takes the caller's spelling of the
// name.
TEST(Registry, KeyAndNameMatchWithoutRegardToCase) {
    RegistryEnv env;
    write_file(env.path, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Quorle2]\n\"Panel\"=\"1\"\n");
    EXPECT_EQ(registry_key_exists(QUORLE_KEY), 1);
    EXPECT_EQ(read_value("panel"), "1");
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "panel", "0"), 1);
    EXPECT_EQ(read_file(env.path), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Quorle2]\n\"panel\"=\"0\"\n");
}

// The key appears twice: a read takes the later value, and the write must change that same one for
// the next read to see 3.
TEST(Registry, LaterLineWinsAndIsTheOneReplaced) {
    RegistryEnv env;
    write_file(env.path, "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"a\"=\"1\"\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"a\"=\"2\"\n");
    EXPECT_EQ(read_value("a"), "2");
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "a", "3"), 1);
    EXPECT_EQ(read_value("a"), "3");
}

TEST(Registry, CrLfLineEndingsAreKept) {
    RegistryEnv env;
    // CRLF endings in the file are kept, and an added line gets CRLF too.
    write_file(env.path, "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\r\n\"a\"=\"1\"\r\n\r\n");
    EXPECT_EQ(read_value("a"), "1");
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "b", "2"), 1);
    EXPECT_EQ(read_file(env.path),
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\r\n\"a\"=\"1\"\r\n\"b\"=\"2\"\r\n\r\n");
}

TEST(Registry, EmptyFileIsAnEmptyRegistry) {
    // An empty or whitespace-only file is not damaged and holds no key; the first write replaces
    // it with the full layout.
    for (const char* text : {"", "\n\n", "  \n"}) {
        RegistryEnv env;
        write_file(env.path, text);
        EXPECT_EQ(registry_file_damaged(), 0);
        EXPECT_EQ(registry_key_exists(QUORLE_KEY), 0);
        ASSERT_EQ(registry_write_value(QUORLE_KEY, "a", "1"), 1);
        EXPECT_EQ(read_file(env.path), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"a\"=\"1\"\n\n");
    }
}

TEST(Registry, LineBreaksCannotBeStored) {
    RegistryEnv env;
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "a", "1"), 1);
    std::string before = read_file(env.path);
    // A line break in a value or a name could add lines of its own to the file, so the write is
    // refused and the file stays as it was.
    EXPECT_EQ(registry_write_value(QUORLE_KEY, "a", "1\n\"x\"=\"2\""), 0);
    EXPECT_EQ(registry_write_value(QUORLE_KEY, "a\r", "1"), 0);
    EXPECT_EQ(read_file(env.path), before);
}

TEST(Registry, DamagedFilesAreNeitherReadNorWritten) {
    // Each case breaks one rule: a byte-order mark or another header, a value before any key, a
    // malformed key line, a broken string or escape, text after a value, a line that is no value,
    // or a zero byte, for which 57 is the string's length so the zero is kept.
    std::vector<std::string> cases = {
        "garbage\n",
        "\xEF\xBB\xBFREGEDIT4\n",
        "Windows Registry Editor Version 5.00\n",
        "REGEDIT4\n\"a\"=\"value before any key\"\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2] tail\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"a\"=\"unterminated\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"a\"=\"bad \\q escape\"\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"a\"=\"1\" trailing\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"a\" \"1\"\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\nnot a value line\n",
        std::string("REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"a\"=\"1\"\n\0\n", 57),
    };
    for (const std::string& bytes : cases) {
        RegistryEnv env;
        write_file(env.path, bytes);
        // Each failure message shows the bytes of the case that caused it.
        SCOPED_TRACE(bytes);
        EXPECT_EQ(registry_file_damaged(), 1);
        EXPECT_EQ(registry_key_exists(QUORLE_KEY), 0);
        EXPECT_EQ(read_value("a"), "<missing>");
        EXPECT_EQ(registry_create_key(QUORLE_KEY), 0);
        EXPECT_EQ(registry_write_value(QUORLE_KEY, "a", "2"), 0);
        EXPECT_EQ(read_file(env.path), bytes);
    }
}

TEST(Registry, OversizedFileCountsAsDamaged) {
    RegistryEnv env;
    std::string big = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n";
    while (big.size() <= 4u * 1024 * 1024) big += "; padding padding padding padding padding padding\n";
    // Comment lines are otherwise valid, so only the size past 4 MiB makes the file count as
    // damaged.
    write_file(env.path, big);
    EXPECT_EQ(registry_file_damaged(), 1);
    EXPECT_EQ(registry_write_value(QUORLE_KEY, "a", "2"), 0);
    // Only the sizes are compared, so a failure does not print megabytes of text.
    EXPECT_EQ(read_file(env.path).size(), big.size());
}

TEST(Registry, WriteReplacesTheFileInOneStep) {
    RegistryEnv env;
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "a", "1"), 1);
    std::string before = read_file(env.path);
    // A mode that differs from what a new file gets shows whether the replacement takes over the
    // old file's mode.
    ASSERT_EQ(chmod(env.path.c_str(), 0640), 0);
    // A second name for the old file: a file rewritten in place would change under it too.
    std::string old_name = env.dir.file("old.reg");
    // The hard link keeps the old file reachable after the rename, so its content can be checked.
    ASSERT_EQ(link(env.path.c_str(), old_name.c_str()), 0);
    struct stat old_info;
    ASSERT_EQ(stat(env.path.c_str(), &old_info), 0);

    ASSERT_EQ(registry_write_value(QUORLE_KEY, "a", "2"), 1);
    struct stat new_info;
    ASSERT_EQ(stat(env.path.c_str(), &new_info), 0);
    // A new inode at the path shows a new file was renamed into place rather than the old one
    // rewritten.
    EXPECT_NE(new_info.st_ino, old_info.st_ino);
    EXPECT_EQ(new_info.st_mode & 07777, 0640u);
    EXPECT_EQ(read_file(old_name), before);
    EXPECT_EQ(read_value("a"), "2");

    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(env.dir.path)) {
        (void)entry;
        files++;
    }
    // Two entries are expected: the registry file and the hard link.
    EXPECT_EQ(files, 2) << "a temporary file was left behind";
}

TEST(Registry, NewFileIsPrivateToTheUser) {
    RegistryEnv env;
    ASSERT_EQ(registry_write_value(QUORLE_KEY, "a", "1"), 1);
    struct stat info;
    ASSERT_EQ(stat(env.path.c_str(), &info), 0);
    // No permission bits for group or others.
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

// A link at the settings file's name is never written through: the write fails, the
// link and the file it points to stay as they were, and no temporary file is left.
TEST(Registry, SymbolicLinkIsRefusedNotWrittenThrough) {
    RegistryEnv env;
    std::string target = env.dir.file("real.reg");
    write_file(target, "REGEDIT4\n");
    ASSERT_EQ(symlink(target.c_str(), env.path.c_str()), 0);
    EXPECT_EQ(registry_write_value(QUORLE_KEY, "a", "1"), 0);
    // The failed write leaves ELOOP in errno.
    EXPECT_EQ(errno, ELOOP);
    struct stat info;
    ASSERT_EQ(lstat(env.path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(read_file(target), "REGEDIT4\n");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(env.dir.path)) {
        (void)entry;
        files++;
    }
    // Two entries are expected: the link and the file it points to.
    EXPECT_EQ(files, 2) << "a temporary file was left behind";
}

TEST(Registry, UnwritablePlaceFailsAndChangesNothing) {
    RegistryEnv env;
    // A plain file stands where a folder is needed, so neither the folders nor the file can be
    // made.
    std::string blocker = env.dir.file("not-a-folder");
    write_file(blocker, "plain file");
    env.point_at(blocker + "/registry.reg");
    EXPECT_EQ(registry_create_key(QUORLE_KEY), 0);
    EXPECT_EQ(registry_write_value(QUORLE_KEY, "a", "1"), 0);
    EXPECT_EQ(read_file(blocker), "plain file");
    EXPECT_EQ(read_value("a"), "<missing>");
}

}  // namespace
