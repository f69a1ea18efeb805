// Where the desktop launch keeps its files: the documents folder as user-dirs.dirs
// names it.
#include <gtest/gtest.h>

#include <string>

#include "platform/xdg_folders.h"

namespace {

TEST(XdgFolders, DocumentsFolderInUserDirs) {
    struct Case {
        const char* text;
        const char* documents;
    };
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n", "/home/ala/Dokumenty"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_DOCUMENTS_DIR=\"/srv/papers\"\r\n", "/srv/papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "/home/ala/b"},  // the last wins
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", ""},  // not $HOME: a relative path, unusable
        {"XDG_DOCUMENTS_DIR=\"papers\"\n", ""},
        {"#XDG_DOCUMENTS_DIR=\"$HOME/x\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", "/home/ala"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(xdg_user_dirs_documents(c.text, "/home/ala"), c.documents) << c.text;
}

}  // namespace
