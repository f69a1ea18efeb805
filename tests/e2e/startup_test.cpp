// Start-up and shutdown of the real viewer: the missing archive, a normal run, the
// command line.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "support/fixtures.h"
#include "support/terminal_run.h"
#include "support/test_magazine.h"

namespace {

std::vector<std::string> viewer_env(const TempDir& dir) {
    return {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
            "SDL_AUDIODRIVER=dummy"};
}

// After the display's shutdown line only the deletions of the sprites follow.
void expect_ends_with_shutdown(const std::string& log) {
    size_t at = log.find("] shutting down directdraw\n");
    ASSERT_NE(at, std::string::npos) << log;
    std::string rest = log.substr(at + 27);
    EXPECT_TRUE(std::regex_match(rest, std::regex(R"((\[\d\d:\d\d:\d\d\] deleting bitmap '[^']*'\n)*)"))) << rest;
}

TEST(Startup, MissingArchiveShowsTheMessageAndExitsWithZero) {
    TempDir dir;
    std::string out;
    int status = run_program(dir.path, {QUORLE_BIN}, &out, viewer_env(dir));
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("Disk not found"), std::string::npos) << out;
    EXPECT_NE(out.find("\xFE Allocated mem = "), std::string::npos) << out;
    std::string log = read_file(dir.file("quorle.log"));
    std::regex expected(
        R"(\[\d\d:\d\d:\d\d\] ===> Quorle 0\.2\.34 win32 \(12\.01\.2002\)\n)"
        R"(\[\d\d:\d\d:\d\d\] initializing memory manager\n)"
        R"(\[\d\d:\d\d:\d\d\] loading virtual disk 'quorle\.res'\n)"
        R"(\[\d\d:\d\d:\d\d\] virtual disk 'quorle\.res' wasnt found!\n)");
    EXPECT_TRUE(std::regex_match(log, expected)) << log;
}

// Each damaged archive is refused as a missing one; the reason on standard error
// shows which check refused it, so every case is known to reach its own.
TEST(Startup, DamagedArchiveIsTreatedAsMissing) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"the magic alone", "|JEXfs2.0|", "short header"},
        {"another magic", "|JEXfs1.0|"s + std::string(14, '\0'), "bad magic"},
        {"header followed by junk", "|JEXfs2.0|\0 and then nothing useful"s,
         "entry count too large: 1953459744 (at most 512)"},
        {"one entry, no directory", "|JEXfs2.0|"s + std::string(10, '\0') + "\x01\0\0\0"s, "short directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        write_file(dir.file("quorle.res"), c.bytes);
        ASSERT_EQ(read_file(dir.file("quorle.res")), c.bytes);
        std::string out;
        EXPECT_EQ(run_program(dir.path, {QUORLE_BIN}, &out, viewer_env(dir)), 0) << out;
        EXPECT_NE(out.find("Disk not found"), std::string::npos) << out;
        EXPECT_NE(out.find(std::string("quorle: cannot open the magazine 'quorle.res': ") + c.reason + "\n"),
                  std::string::npos)
            << out;
        EXPECT_NE(read_file(dir.file("quorle.log")).find("virtual disk 'quorle.res' wasnt found!\n"), std::string::npos);
    }
}

TEST(Startup, ArchiveArgumentReplacesTheDefaultName) {
    TempDir dir;
    int status = run_program(dir.path, {QUORLE_BIN, "--no-dialog", "other.res"}, nullptr, viewer_env(dir));
    EXPECT_EQ(status, 0);
    EXPECT_NE(read_file(dir.file("quorle.log")).find("loading virtual disk 'other.res'"), std::string::npos);
}

TEST(Startup, CommandLine) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* output;
    } cases[] = {
        {{"--help"}, 0, "Usage: quorle"},
        {{"--help"}, 0, "The settings are kept in $XDG_CONFIG_HOME/quorle2/registry.reg (by default\n"
                        "~/.config/quorle2/registry.reg), or in the file named by the environment\n"
                        "variable QUORLE_REGISTRY.\n"},
        {{"--version"}, 0, "Quorle 0.2.34 win32 (12.01.2002)"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--script"}, 2, "--script needs a file name"},
        {{"--scale"}, 2, "--scale needs sharp, fill or smooth"},
        {{"--scale", "blurry"}, 2, "--scale needs sharp, fill or smooth"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {QUORLE_BIN};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string out;
        EXPECT_EQ(run_program(dir.path, argv, &out, viewer_env(dir)), c.status) << c.args[0];
        EXPECT_NE(out.find(c.output), std::string::npos) << out;
    }
}

// A second magazine argument is a usage error, whichever name came first: the default
// name given on purpose does not make room for another. Nothing is opened.
TEST(Startup, SecondArchiveArgumentIsRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"a.res", "b.res"}, "only one archive may be given ('a.res' and 'b.res')"},
        {{"quorle.res", "b.res"}, "only one archive may be given ('quorle.res' and 'b.res')"},
        {{"a.res", "quorle.res"}, "only one archive may be given ('a.res' and 'quorle.res')"},
        {{"quorle.res", "quorle.res"}, "only one archive may be given ('quorle.res' and 'quorle.res')"},
        {{"--no-dialog", "quorle.res", "--quiet", "folder"}, "only one archive may be given ('quorle.res' and 'folder')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        TempDir dir;
        std::vector<std::string> argv = {QUORLE_BIN};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string out;
        EXPECT_EQ(run_program(dir.path, argv, &out, viewer_env(dir)), 2) << out;
        EXPECT_NE(out.find(std::string("quorle: ") + c.message + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find("Usage: quorle"), std::string::npos) << out;
        EXPECT_EQ(out.find("Disk not found"), std::string::npos) << out;
        EXPECT_FALSE(std::filesystem::exists(dir.file("quorle.log"))) << read_file(dir.file("quorle.log"));
    }
}

// A normal run closed from outside (the termination request arrives as the window's
// close message) shuts down in order and exits with status 1. The request is sent
// once the layout has traced the start article, so start-up is past its last step
// that could end the run.
TEST(Startup, NormalRunEndsWithStatusOneAndTheReport) {
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "<TITLE>t</TITLE>Xylophones"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    write_test_registry(dir.file("registry.reg"));
    std::string out;
    int status = run_until_printed(dir.path, {QUORLE_BIN, "--no-dialog"}, viewer_env(dir), "Xylophones\n", SIGTERM, &out);
    ASSERT_NE(out.find("Xylophones\n"), std::string::npos) << "the start article was laid out\n" << out;
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("\xFE Allocated mem = "), std::string::npos) << out;
    EXPECT_NE(out.find("\xFE Memory not freed = "), std::string::npos) << out;
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_EQ(log.rfind("[", 0), 0u);
    EXPECT_NE(log.find("===> Quorle 0.2.34 win32 (12.01.2002)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("creating window\n"), std::string::npos) << log;
    EXPECT_EQ(log.find('\r'), std::string::npos);
    expect_ends_with_shutdown(log);
}

TEST(Startup, ScriptedRunEndsByClosingTheWindow) {
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "hello"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    std::string out;
    EXPECT_EQ(run_viewer_script(dir, "wait 3\n", &out), 1) << out;
    std::string log = read_file(dir.file("quorle.log"));
    expect_ends_with_shutdown(log);
}

}  // namespace

namespace {

// Without any window system the run ends on the fatal path and says why on the terminal.
TEST(Startup, NoWindowSystemSaysSoAndEndsWithZero) {
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "hello"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    write_test_registry(dir.file("registry.reg"));
    std::string out;
    int status = run_program(dir.path, {QUORLE_BIN, "--no-dialog"}, &out,
                             {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=no-such-driver"});
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("quorle: cannot open a window: "), std::string::npos) << out;
    EXPECT_NE(read_file(dir.file("quorle.log")).find("] ERROR: can't create window\n"), std::string::npos);
}

// Endings that only the log recorded also say why on standard error; the log's
// lines stay as they were.
TEST(Startup, FatalEndingsSayWhyOnTheTerminal) {
    std::string eight_bit;
    for (const auto& [name, bytes] : test_magazine_files())
        if (name == "font1.bmp") eight_bit = bytes;
    eight_bit[10] = 118;  // pixel data after a palette: an 8-bit picture
    eight_bit[28] = 8;
    struct Case {
        const char* what;
        ArchiveFiles replace;        // files put in place of the test magazine's
        std::vector<std::pair<std::string, std::string>> settings;
        const char* log_line;        // in quorle.log, "" for none expected
        const char* says;            // on standard error
    } cases[] = {
        {"missing font", {{"font1.bmp", ""}}, {}, "ERROR: Error while loading bitmap - [font1.bmp] - probably file not found\n",
         "font1.bmp: no such file"},
        {"8-bit font", {{"font1.bmp", eight_bit}}, {}, "ERROR: Error while loading bitmap - [font1.bmp] - probably file not found\n",
         "font1.bmp: 8-bit palette BMP: save it as 24-bit or PNG"},
        {"broken JPEG picture", {{"index.pml", "<IMG NAME=p.jpg>"}, {"p.jpg", "\xFF\xD8 not really"}}, {},
         "ERROR: Error while loading bitmap - [p.jpg]", "p.jpg: a JPEG the decoder rejects"},
        {"screen mode 7", {}, {{"mode", "7"}}, "ERROR: Unknown screen mode 7", "Unknown screen mode 7 in the settings"},
        {"skin 3", {}, {{"panel", "3"}}, "ERROR: Unknown skin 3", "Unknown skin 3 in the settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ArchiveFiles files;
        for (auto& file : test_magazine_files()) {
            int replaced = 0;
            for (const auto& r : c.replace) replaced |= r.first == file.first;
            if (!replaced) files.push_back(file);
        }
        for (const auto& r : c.replace)
            if (!r.second.empty()) files.push_back(r);
        if (std::none_of(files.begin(), files.end(), [](auto& f) { return f.first == "index.pml"; }))
            files.push_back({"index.pml", "text"});
        ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
        std::vector<std::pair<std::string, std::string>> settings = {
            {"panel", "0"}, {"format", "1"}, {"music", "0"}, {"mode", "0"}, {"cursor", "0"},
            {"sleep", "2000"}, {"pagefx", "0"}, {"covers", "0"}, {"history", "0"}};
        for (auto& [name, value] : settings)
            for (const auto& s : c.settings)
                if (s.first == name) value = s.second;
        write_registry(dir.file("registry.reg"), settings);
        std::string out;
        EXPECT_EQ(run_viewer_script(dir, "wait 2\n", &out), 0) << out;
        EXPECT_NE(out.find(std::string("quorle: ") + c.says), std::string::npos) << out;
        EXPECT_NE(read_file(dir.file("quorle.log")).find(c.log_line), std::string::npos) << read_file(dir.file("quorle.log"));
    }
}

TEST(Startup, RefusedArchiveSaysWhyBesideTheMessageBox) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), {{"index.pml", "text"}}));
    std::string bytes = read_file(dir.file("quorle.res"));
    bytes[bytes.size() - 6] ^= 1;
    write_file(dir.file("quorle.res"), bytes);
    std::string out;
    EXPECT_EQ(run_program(dir.path, {QUORLE_BIN}, &out, viewer_env(dir)), 0);
    EXPECT_NE(out.find("Disk not found"), std::string::npos) << out;
    EXPECT_NE(out.find("quorle: cannot open the magazine 'quorle.res': CRC mismatch: trailer 0x"), std::string::npos)
        << out;
    EXPECT_NE(read_file(dir.file("quorle.log")).find("virtual disk 'quorle.res' wasnt found!\n"), std::string::npos);
}

}  // namespace

namespace {

// Started with no magazine at hand, the viewer says how to open one and names the
// sample magazine installed beside it: share/quorle/quorle.res under the parent of
// the program's folder, as a package puts them.
TEST(Startup, NoMagazineHereNamesTheInstalledSample) {
    TempDir root, work;
    std::string prefix = std::filesystem::canonical(root.path).string() + "/usr";
    std::filesystem::create_directories(prefix + "/bin");
    std::filesystem::create_directories(prefix + "/share/quorle");
    std::filesystem::copy_file(QUORLE_BIN, prefix + "/bin/quorle");
    std::string hint = "quorle: no magazine here: give an archive or a folder, e.g. quorle ";
    std::string out;
    // Without the installed sample the path the build was set up with is named.
    EXPECT_EQ(run_program(work.path, {prefix + "/bin/quorle"}, &out, viewer_env(work)), 0);
    EXPECT_NE(out.find("Disk not found"), std::string::npos) << out;
    size_t at = out.find(hint);
    ASSERT_NE(at, std::string::npos) << out;
    std::string named = out.substr(at + hint.size(), out.find('\n', at) - at - hint.size());
    std::string tail = "/share/quorle/quorle.res";
    EXPECT_TRUE(named.size() > tail.size() && named.compare(named.size() - tail.size(), tail.size(), tail) == 0) << named;
    EXPECT_NE(named, prefix + tail);

    write_file(prefix + "/share/quorle/quorle.res", "");
    EXPECT_EQ(run_program(work.path, {prefix + "/bin/quorle"}, &out, viewer_env(work)), 0);
    EXPECT_NE(out.find(hint + prefix + "/share/quorle/quorle.res\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Disk not found"), std::string::npos) << out;

    // An archive that was asked for by name, or one that is there but damaged, gets
    // only the reason.
    EXPECT_EQ(run_program(work.path, {prefix + "/bin/quorle", "issue2.res"}, &out, viewer_env(work)), 0);
    EXPECT_NE(out.find("quorle: cannot open the magazine 'issue2.res'"), std::string::npos) << out;
    EXPECT_EQ(out.find(hint), std::string::npos) << out;
    write_file(work.file("quorle.res"), "not an archive");
    EXPECT_EQ(run_program(work.path, {prefix + "/bin/quorle"}, &out, viewer_env(work)), 0);
    EXPECT_EQ(out.find(hint), std::string::npos) << out;
}

}  // namespace
