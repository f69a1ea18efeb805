// Navigation: every form of link target, anchors, going back to the same page and
// link, the stack's limits, a missing error page, and the history file.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "layout/layout.h"
#include "platform/window.h"
#include "viewer/navigation.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"
#include "viewer_fixture.h"

namespace {

using namespace viewer_skin;


// Collects every child process of the test that has ended or will end (the helpers
// the viewer started), so that none is left over for the next case.
void reap_children() {
    for (;;) {
        if (waitpid(-1, nullptr, 0) > 0) continue;
        if (errno == EINTR) continue;
        break;
    }
}

// A stand-in for xdg-open on the PATH that notes each address it is given.
struct FakeOpener {
    std::string log, old_path;
    explicit FakeOpener(const TempDir& dir) : log(dir.file("opened.txt")), old_path(std::getenv("PATH")) {
        std::string program = dir.file("xdg-open");
        write_file(program, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log + ".part'\nmv '" + log + ".part' '" + log + "'\n");
        chmod(program.c_str(), 0755);
        std::remove(log.c_str());
        setenv("PATH", (dir.path + ":" + old_path).c_str(), 1);
        reap_children();
    }
    ~FakeOpener() { setenv("PATH", old_path.c_str(), 1); }
    // What the helper was given; waits for it (a helper that never runs gives "").
    std::string opened() {
        for (int i = 0; i < 500 && read_file(log).empty(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        reap_children();
        return read_file(log);
    }
    // 1 when no helper was started since this stand-in was made: the viewer starts
    // its helpers as child processes of the test, and none is there, running or ended.
    static int started_none() {
        siginfo_t info{};
        return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
    }
};

ArchiveFiles articles() {
    return {
        {"index.pml", "<LINK NAME=a.pml>MMMM</LINK> start"},
        {"a.pml", "<TITLE NAME=A>" + numbered_lines(80) + "<SECTION NAME=#sec>" + numbered_lines(120, "sec")},
        {"b.pml", "b text"},
        {"error.pml", "error text"},
    };
}

TEST_F(ViewerTest, EveryFormOfTarget) {
    std::string long_target(1024, 'x');
    std::string long_name(300, 'n');
    struct Case {
        std::string target;
        int result;
        const char* shown;
        unsigned top;
        int in_history;
        const char* opened;  // what went to the desktop, or none
        int quit;
    } cases[] = {
        {"a.pml", 1, "a.pml", 2, 1, nullptr, 0},
        {"missing.pml", 1, "error.pml", 2, 1, nullptr, 0},
        {"music.xml", 0, "index.pml", 1, 0, nullptr, 0},  // ".xm" inside: a module
        {"song.mo3", 0, "index.pml", 1, 0, nullptr, 0},
        {"song.mod", 0, "index.pml", 1, 0, nullptr, 0},  // the other modules by their endings
        {"SONG.S3M", 0, "index.pml", 1, 0, nullptr, 0},
        {"song.It", 0, "index.pml", 1, 0, nullptr, 0},
        {"song.mptm", 0, "index.pml", 1, 0, nullptr, 0},
        {"song.it.pml", 1, "error.pml", 2, 1, nullptr, 0},  // only at the end
        {"http://example.org/a.pml", 1, "index.pml", 1, 0, "http://example.org/a.pml", 0},
        {"https://example.org/a.pml", 1, "index.pml", 1, 0, "https://example.org/a.pml", 0},
        {"see-https://a.pml", 1, "error.pml", 2, 1, nullptr, 0},
        {"mailto:editor@example.org", 1, "index.pml", 1, 0, "mailto:editor@example.org", 0},
        {"ftp://example.org/file", 1, "index.pml", 1, 0, "ftp://example.org/file", 0},
        {"see-http://a.pml", 1, "error.pml", 2, 1, nullptr, 0},  // only at the start
        {"pelmo://exit", 1, "index.pml", 1, 0, nullptr, 1},
        {"pelmo://exit2", 1, "error.pml", 2, 1, nullptr, 0},
        {"", 0, "index.pml", 1, 0, nullptr, 0},
        {"index.pml", 1, "index.pml", 1, 1, nullptr, 0},  // the shown document: nothing
        {"a.pml#sec", 1, "a.pml", 2, 0, nullptr, 0},  // the name is noted, not the anchor
        {"#sec", 1, "error.pml", 2, 0, nullptr, 0},  // no document name
        {long_name, 1, "error.pml", 2, 1, nullptr, 0},
        {long_target, 1, "error.pml", 2, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.substr(0, 40));
        open(articles(), "index.pml", 1);
        MessageQueue queue;
        FakeOpener opener(dir);
        EXPECT_EQ(open_link(c.target.c_str(), 1), c.result);
        EXPECT_STREQ(doc_name(), c.shown);
        ASSERT_NE(doc(), nullptr);
        EXPECT_STREQ(doc()->path, c.shown);
        EXPECT_EQ(g_nav.top, c.top);
        EXPECT_EQ(g_nav.ready, 1);
        EXPECT_EQ(history_contains(c.target.c_str()), c.in_history);
        EXPECT_EQ(queue.quit_posted(), c.quit);
        if (c.opened) {
            EXPECT_EQ(opener.opened(), std::string(c.opened) + "\n");
        } else {
            EXPECT_TRUE(FakeOpener::started_none()) << "a helper was started for an address it must not open";
        }
        TearDown();
    }
}

TEST_F(ViewerTest, NoTargetAtAll) {
    open(articles());
    EXPECT_EQ(open_link(nullptr, 1), 0);
    EXPECT_STREQ(doc_name(), "index.pml");
}

TEST_F(ViewerTest, AnchorInANewDocument) {
    for (int format : {0, 1}) {
        SCOPED_TRACE(format);
        open(articles(), "index.pml", 0, format);
        ASSERT_EQ(open_link("a.pml#sec", 1), 1);
        // 80 lines of 12 pixels before the section.
        EXPECT_EQ(y_offset(), 960);
        EXPECT_EQ(x_offset(), 960 / VIEW_H * (VIEW_W / 2));
        EXPECT_EQ(nav_current()->paged, format);
        TearDown();
    }
    open(articles());
    ASSERT_EQ(open_link("a.pml#nothere", 1), 1);
    EXPECT_EQ(x_offset(), 0);
    EXPECT_EQ(y_offset(), 0);
}

TEST_F(ViewerTest, AnchorInTheShownDocumentMovesWithoutReloading) {
    open(articles(), "a.pml");
    idle();
    Document* shown = doc();
    long renders = presentation_render_count();
    ASSERT_EQ(open_link("a.pml#sec", 1), 1);
    EXPECT_EQ(doc(), shown);
    EXPECT_EQ(g_nav.top, 1u);
    EXPECT_EQ(x_offset(), 600);
    EXPECT_EQ(y_offset(), 960);
    EXPECT_EQ(presentation_render_count(), renders) << "nothing rendered before the next frame";
    idle();
    EXPECT_EQ(g_view.view_page, 3);  // the section is on page 3 (960 / 300)
    // An anchor the document does not have moves nothing.
    ASSERT_EQ(open_link("a.pml#other", 1), 1);
    EXPECT_EQ(x_offset(), 600);
}

// Links on every page of a paged document, so the cursor has somewhere to be.
std::string linked_pages(int pages, const std::string& target) {
    std::string text;
    for (int p = 0; p < pages; p++) {
        for (int i = 0; i < 25; i++) {
            if (i % 6 == 2) text += "<LINK NAME=" + target + ">p" + std::to_string(p) + "l" + std::to_string(i) + "</LINK><B>";
            else text += "text " + std::to_string(i) + "<B>";
        }
    }
    return text;
}

TEST_F(ViewerTest, BackReturnsToTheSamePageAndLink) {
    open({{"index.pml", linked_pages(8, "b.pml")}, {"b.pml", "b text"}});
    ASSERT_EQ(doc()->paged, 1);
    nav_current()->x_offset = 400;
    idle();
    ASSERT_EQ(g_view.view_page, 2);
    g_cursor.column = 1;
    g_cursor.index = 2;
    key(VK_RETURN);
    ASSERT_STREQ(doc_name(), "b.pml");
    EXPECT_EQ(g_cursor.index, 0);
    idle();
    key(VK_ESCAPE);
    EXPECT_STREQ(doc_name(), "index.pml");
    EXPECT_EQ(g_nav.top, 1u);
    EXPECT_EQ(x_offset(), 400);
    EXPECT_EQ(g_cursor.column, 1);
    EXPECT_EQ(g_cursor.index, 2);
    // The cursor's links are those of the restored view already, before any frame.
    EXPECT_EQ(g_view.view_page, 2);
    EXPECT_EQ(g_cursor.right_first, link_first_on_page(doc(), 3));
    idle();
    EXPECT_EQ(g_view.view_page, 2);
    EXPECT_EQ(g_cursor.column, 1);
    EXPECT_EQ(g_cursor.index, 2);
}

TEST_F(ViewerTest, NewDocumentCursorStartsOnItsFirstPage) {
    // Page 2 of b has no link but page 3 has: a cursor placed from the old view page
    // would start on the right column.
    std::string b = linked_pages(1, "a.pml") + numbered_lines(50) + linked_pages(2, "a.pml");
    open({{"index.pml", linked_pages(8, "b.pml")}, {"b.pml", b}, {"a.pml", "a"}});
    nav_current()->x_offset = 400;
    idle();
    ASSERT_EQ(g_view.view_page, 2);
    g_cursor.column = 0;
    g_cursor.index = 0;
    key(VK_RETURN);
    ASSERT_STREQ(doc_name(), "b.pml");
    EXPECT_EQ(g_cursor.column, 0);
    EXPECT_EQ(g_cursor.index, 0);
    EXPECT_EQ(g_cursor.left_first, link_first_on_page(doc(), 0));
}

TEST_F(ViewerTest, EscapeOnTheFirstDocumentDoesNothing) {
    open(articles());
    idle();
    Document* shown = doc();
    long renders = presentation_render_count();
    key(VK_ESCAPE);
    EXPECT_EQ(g_nav.top, 1u);
    EXPECT_EQ(doc(), shown);
    EXPECT_EQ(go_back(), 1);
    idle();
    EXPECT_EQ(presentation_render_count(), renders) << "the cache was kept";
}

TEST_F(ViewerTest, FullStackDropsItsOldestEntry) {
    open(articles());
    for (int i = 0; i < 200; i++) ASSERT_EQ(open_link(i % 2 ? "a.pml" : "b.pml", 1), 1);
    EXPECT_EQ(g_nav.top, (unsigned)NAV_STACK_SIZE - 1);
    EXPECT_STREQ(doc_name(), "a.pml");
    int backs = 0;
    while (g_nav.top > 1 && go_back()) backs++;
    EXPECT_EQ(backs, NAV_STACK_SIZE - 2);
    // Entry 1 now holds the 74th link (a.pml): index.pml and 73 links were dropped.
    EXPECT_STREQ(doc_name(), "a.pml");
    EXPECT_STREQ(g_nav.entries[2].name, "b.pml");
    for (int i = 2; i < NAV_STACK_SIZE; i++) EXPECT_EQ(g_nav.entries[i].doc, nullptr);
}

// A link to a missing article with no error.pml to stand in for it leaves the
// article shown as it is: the reader's session goes on.
TEST_F(ViewerTest, MissingErrorPageKeepsTheArticleShown) {
    ArchiveFiles files = articles();
    files.pop_back();  // error.pml
    open(files);
    EXPECT_EQ(open_link("missing.pml", 1), 0);
    EXPECT_STREQ(doc_name(), "index.pml");
    EXPECT_EQ(g_nav.top, 1u);
    EXPECT_EQ(g_nav.ready, 1);
    EXPECT_EQ(present_page(), 1);
    idle();
    ASSERT_EQ(open_link("a.pml", 1), 1);
    EXPECT_STREQ(doc_name(), "a.pml");
    EXPECT_EQ(g_nav.top, 2u);
    ASSERT_EQ(go_back(), 1);
    EXPECT_STREQ(doc_name(), "index.pml");
}

TEST_F(ViewerTest, BackWorksAfterASwitchThatFailed) {
    ArchiveFiles files = articles();
    files.pop_back();
    open(files);
    ASSERT_EQ(open_link("a.pml", 1), 1);
    EXPECT_EQ(open_link("missing.pml", 1), 0);
    EXPECT_EQ(g_nav.top, 2u);
    EXPECT_STREQ(doc_name(), "a.pml");
    EXPECT_EQ(go_back(), 1);
    EXPECT_STREQ(doc_name(), "index.pml");
}

TEST_F(ViewerTest, HistoryFileHoldsEveryNameOnceWithCrLf) {
    write_file(dir.file("history.log"), "old.pml\r\n");
    std::string long_name(200, 'h');
    open(articles(), "index.pml", 1);
    for (const std::string& target : {std::string("a.pml"), std::string("missing.pml"), std::string("a.pml#sec"),
                                      std::string("index.pml"), long_name, std::string("http://example.org/")}) {
        if (target.rfind("http", 0) == 0) continue;  // not a document: never noted
        open_link(target.c_str(), 1);
    }
    EXPECT_EQ(history_write(), 1);
    EXPECT_EQ(read_file(dir.file("history.log")),
              "old.pml\r\nindex.pml\r\na.pml\r\nmissing.pml\r\n" + long_name + "\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left " << entry.path();
    // The next run reads them back.
    TearDown();
    open(articles(), "b.pml", 1);
    for (const char* name : {"old.pml", "index.pml", "a.pml", "missing.pml", "b.pml"}) EXPECT_EQ(history_contains(name), 1) << name;
    EXPECT_EQ(history_contains(long_name.c_str()), 1);
    EXPECT_EQ(history_contains("a.pml#sec"), 0);
}

TEST_F(ViewerTest, HistoryOffReadsAndWritesNothing) {
    write_file(dir.file("history.log"), "old.pml\r\n");
    open(articles(), "index.pml", 0);
    open_link("a.pml", 1);
    EXPECT_EQ(history_contains("old.pml"), 0);
    EXPECT_EQ(history_contains("a.pml"), 0);
    EXPECT_EQ(history_write(), 0);
    EXPECT_EQ(read_file(dir.file("history.log")), "old.pml\r\n");
}

TEST_F(ViewerTest, MissingHistoryFileGivesAnEmptyList) {
    open(articles(), "index.pml", 1);
    EXPECT_EQ(history_contains("index.pml"), 1);
    EXPECT_EQ(history_write(), 1);
    EXPECT_EQ(read_file(dir.file("history.log")), "index.pml\r\n");
}

}  // namespace
