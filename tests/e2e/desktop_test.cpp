// The launch from the desktop's menu (--desktop): the viewer starts in a folder that
// is not the magazine's (the home folder), so it writes nothing there: the log and
// the history go to the XDG state folder, exports to Quorle in the documents folder;
// without a magazine the file chooser asks for one (a script answers it here); a
// magazine that cannot be opened has its reason in the message box.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_magazine.h"

namespace {

ArchiveFiles magazine() {
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "<COLOR TEXT=#00FF00>green words"});
    return files;
}

// A home folder, an empty working directory, a folder magazine and the settings.
struct Desktop {
    TempDir dir;
    std::string home = dir.file("home"), cwd = dir.file("cwd"), mag = dir.file("mag");
    Desktop() {
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(cwd);
        for (const auto& [name, bytes] : magazine()) write_file(mag + "/" + name, bytes);
        write_test_registry(dir.file("registry.reg"), 1);
    }
    // Runs the viewer in the working directory with --desktop and the script; the
    // environment has only HOME and `env` for the XDG folders.
    int run(const std::vector<std::string>& args, const std::string& script, const std::vector<std::string>& env,
            std::string* out) {
        write_file(dir.file("script.txt"), script);
        std::vector<std::string> command = {QUORLE_BIN, "--desktop", "--script", dir.file("script.txt")};
        command.insert(command.end(), args.begin(), args.end());
        std::vector<std::string> environment = {"HOME=" + home, "XDG_STATE_HOME=", "XDG_CONFIG_HOME=",
                                                "XDG_DOCUMENTS_DIR=", "QUORLE_REGISTRY=" + dir.file("registry.reg"),
                                                "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
        environment.insert(environment.begin(), env.begin(), env.end());
        return run_program(cwd, command, out, environment);
    }
};

int mode_of(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (int)(info.st_mode & 07777) : -1;
}

TEST(Desktop, LogHistoryAndExportsGoToTheXdgFoldersNotTheWorkingDirectory) {
    struct Case {
        const char* what;
        std::vector<std::string> env;  // relative to the test's folder: @ is replaced by it
        const char* user_dirs;         // user-dirs.dirs in ~/.config, or none
        const char* state;             // the state folder, from the test's folder
        const char* documents;         // the export folder, from the test's folder
    };
    const Case cases[] = {
        {"the defaults", {}, nullptr, "home/.local/state/quorle", "home/Documents/Quorle"},
        {"the variables", {"XDG_STATE_HOME=@/state", "XDG_DOCUMENTS_DIR=@/papers"}, nullptr, "state/quorle",
         "papers/Quorle"},
        {"user-dirs.dirs", {}, "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n", "home/.local/state/quorle",
         "home/Dokumenty/Quorle"},
        {"a relative state variable is ignored", {"XDG_STATE_HOME=state"}, nullptr, "home/.local/state/quorle",
         "home/Documents/Quorle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desktop desk;
        std::vector<std::string> env;
        for (std::string e : c.env) {
            size_t at = e.find('@');
            if (at != std::string::npos) e.replace(at, 1, desk.dir.path);
            env.push_back(e);
        }
        if (c.user_dirs) write_file(desk.home + "/.config/user-dirs.dirs", c.user_dirs);
        std::string out;
        ASSERT_EQ(desk.run({desk.mag}, "wait 2\nkey F2\nwait 2\n", env, &out), 1) << out;
        EXPECT_EQ(listing(desk.cwd), "") << "nothing in the working directory";
        std::string state = desk.dir.file(c.state);
        EXPECT_NE(read_file(state + "/quorle.log").find("loading virtual disk '" + desk.mag + "'"), std::string::npos);
        EXPECT_EQ(read_file(state + "/history.log"), "index.pml\r\n");
        EXPECT_EQ(mode_of(state), 0700) << "the state folder is the user's alone";
        EXPECT_NE(read_file(desk.dir.file(c.documents) + "/index.txt").find("green words"), std::string::npos)
            << listing(desk.dir.path);
    }
}

TEST(Desktop, WithoutAMagazineTheChooserAsks) {
    {
        SCOPED_TRACE("a magazine chosen");
        Desktop desk;
        std::string out;
        ASSERT_EQ(desk.run({}, "choose " + desk.mag + "\nwait 2\nshot " + desk.dir.file("s.bmp") + "\n", {}, &out), 1)
            << out;
        EXPECT_FALSE(read_file(desk.dir.file("s.bmp")).empty());
        EXPECT_NE(read_file(desk.home + "/.local/state/quorle/quorle.log").find("loading virtual disk '" + desk.mag + "'"),
                  std::string::npos);
        EXPECT_EQ(listing(desk.cwd), "");
    }
    {
        SCOPED_TRACE("the chooser cancelled");
        Desktop desk;
        std::string out;
        EXPECT_EQ(desk.run({}, "choose -\nwait 2\n", {}, &out), 0) << out;
        EXPECT_EQ(listing(desk.cwd), "");
        EXPECT_EQ(listing(desk.home), "") << "nothing made, not even the state folder";
    }
}

TEST(Desktop, AMagazineThatCannotBeOpenedSaysWhyInTheMessageBox) {
    Desktop desk;
    write_file(desk.dir.file("bad.res"), "this is no archive at all, only words");
    std::string out;
    EXPECT_EQ(desk.run({desk.dir.file("bad.res")}, "wait 2\n", {}, &out), 0) << out;
    // Without a screen the message box is a line on standard error: "caption: text".
    EXPECT_NE(out.find("Error: Disk not found\n\n'" + desk.dir.file("bad.res") + "': bad magic"), std::string::npos)
        << out;
    EXPECT_EQ(listing(desk.cwd), "");
}

}  // namespace
