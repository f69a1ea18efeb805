// A reader clicking through the whole sample magazine: every link of every article is
// followed in the real viewer (other articles, anchors in this and other articles, a
// missing article, music, external addresses) and each opened article is left with
// the right button; the exit link comes last. Run under the sanitizers, any use of
// a freed article or out-of-bounds read ends the run with a report and a bad status.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sample_files.h"
#include "support/fixtures.h"

namespace {

using nlohmann::json;

const int WAIT_SCROLL = 36;  // a page scroll takes at most 32 ticks
const int WAIT_OPEN = 40;    // an article opens and its page turn (32 ticks) ends

// The article as the tool lays it out for the viewer's skin, in the chosen layout.
json layout_of(const TempDir& dir, const std::string& name) {
    std::string out;
    int status = run_program(dir.path, {QUORLE_TOOL_BIN, "layout", name, "--columns", "2"}, &out);
    EXPECT_EQ(status, 0) << out;
    return json::parse(out, nullptr, false);
}

std::string document_of(const std::string& target) { return target.substr(0, target.find('#')); }

int is_document(const std::string& target) {
    return target != "pelmo://exit" && target.rfind("mailto:", 0) && target.rfind("http://", 0) &&
           target.rfind("ftp://", 0) && target.find(".mo3") == std::string::npos &&
           target.find(".xm") == std::string::npos;
}

// Where the reader points to click a link, and the wheel notches from the top of the
// article that bring it into view; -1 when no view shows the whole link.
struct Click {
    int notches, x, y;
};

Click click_for(const json& layout, const json& link) {
    const json& view = layout["view"];
    int vx = view["x"], vy = view["y"], vw = view["width"], vh = view["height"];
    int left = link["left"], right = link["right"], top = link["top"], bottom = link["bottom"];
    if (layout["paged"] == 1) {
        const json& tops = layout["page_top"];
        int pc = (int)tops.size(), q = 0;
        while (q + 1 < pc && (int)tops[q + 1] <= top) q++;
        if (bottom - (int)tops[q] >= vh) return {-1, 0, 0};
        int p = std::min(q, std::max(pc - 2, 0));
        return {p, vx + (q - p) * (vw / 2) + (left + right) / 2, vy + (top + bottom) / 2 - (int)tops[q]};
    }
    int x = vx + (left + right) / 2;
    if (link["stay"] == 1) return {0, x, vy + (top + bottom) / 2};
    int step = 32 * (vh / 32), lowest = std::max(0, (int)layout["content_height"] - vh);
    for (int k = 0; k * step <= lowest + step; k++) {
        int y = std::min(k * step, lowest);
        if (top - y >= 1 && bottom - y <= vh - 1) return {k, x, vy + (top + bottom) / 2 - y};
    }
    return {-1, 0, 0};
}

struct Walk {
    std::string script;
    std::vector<std::string> opened;     // documents each click must have loaded
    std::vector<std::string> addresses;  // external addresses handed to the desktop
};

// The script that clicks every link of `name` (which the viewer opens first), going
// back after each article it opens, and the exit link last.
Walk walk_article(const json& layout, const std::string& name) {
    Walk walk;
    walk.script = "wait " + std::to_string(WAIT_OPEN) + "\nmove 1 1\nwait 1\n";
    int at = 0;  // wheel notches from the top; -1 after an anchor moved the view
    const json* exit_link = nullptr;
    std::vector<std::pair<Click, const json*>> clicks;
    for (const json& link : layout["links"]) {
        Click c = click_for(layout, link);
        if (c.notches < 0) continue;
        if (link["target"] == "pelmo://exit") {
            if (!exit_link) exit_link = &link;
            continue;
        }
        clicks.push_back({c, &link});
    }
    std::stable_sort(clicks.begin(), clicks.end(), [](auto& a, auto& b) { return a.first.notches < b.first.notches; });
    auto scroll_to = [&](int notches) {
        if (at < 0 || at > notches) {
            walk.script += "key Home\nwait " + std::to_string(WAIT_SCROLL) + "\nmove 1 1\nwait 1\n";
            at = 0;
        }
        for (; at < notches; at++) walk.script += "wait 1\nwheel -1\nwait " + std::to_string(WAIT_SCROLL) + "\n";
    };
    for (auto& [c, link] : clicks) {
        std::string target = (*link)["target"];
        scroll_to(c.notches);
        walk.script += "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait " +
                       std::to_string(WAIT_OPEN) + "\n";
        if (!is_document(target)) {
            if (target.rfind("mailto:", 0) == 0 || target.rfind("http://", 0) == 0) walk.addresses.push_back(target);
            continue;
        }
        std::string document = document_of(target);
        if (document == name) {
            at = -1;  // an anchor here moves the view without opening anything
            continue;
        }
        walk.opened.push_back(document);
        walk.script += "rclick 1 1\nwait " + std::to_string(WAIT_OPEN) + "\n";
    }
    if (exit_link) {
        Click c = click_for(layout, *exit_link);
        scroll_to(c.notches);
        walk.script += "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 5\n";
    }
    return walk;
}

// The addresses the opener stand-in noted. The viewer does not wait for its helpers,
// so the last of them may still be writing when the viewer has ended: the file is read
// again until it holds every address clicked (or for at most ten seconds).
std::string noted_addresses(const std::string& file, const std::vector<std::string>& addresses) {
    std::string noted;
    for (int i = 0; i < 1000; i++) {
        noted = read_file(file);
        if (std::all_of(addresses.begin(), addresses.end(),
                        [&](const std::string& a) { return noted.find(a) != std::string::npos; }))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return noted;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// Each article in turn takes the place of index.pml, so the viewer opens it first.
TEST(MagazineLinkWalk, EveryLinkOfEveryArticleIsFollowedAndLeftAgain) {
    const ArchiveFiles files = sample_magazine_files();
    int articles = 0, links = 0;
    for (const auto& [article, bytes] : files) {
        if (article.size() < 5 || article.compare(article.size() - 4, 4, ".pml") || article == "info.pml") continue;
        SCOPED_TRACE(article);
        TempDir dir;
        ArchiveFiles visit = files;
        for (auto& [name, content] : visit)
            if (name == "index.pml") content = bytes;
        ASSERT_TRUE(make_archive(dir.file("quorle.res"), visit));
        json layout = layout_of(dir, "index.pml");
        ASSERT_FALSE(layout.is_discarded());
        Walk walk = walk_article(layout, "index.pml");

        write_file(dir.file("script.txt"), walk.script);
        write_registry(dir.file("registry.reg"),
                       {{"panel", "0"}, {"format", "1"}, {"music", "2"}, {"mode", "0"}, {"cursor", "1"},
                        {"sleep", "2000"}, {"pagefx", "1"}, {"covers", "0"}, {"history", "1"}});
        // External addresses go to a stand-in for the desktop's opener that notes them.
        std::string out;
        int status = run_sample_session(
            dir, "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/../opened.txt\"\n", {}, &out);
        EXPECT_EQ(status, 1) << out;
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;

        // Every click on a document link loaded it (or error.pml in place of a missing one).
        std::string log = read_file(dir.file("quorle.log"));
        std::map<std::string, int> clicked;
        for (const std::string& document : walk.opened) {
            int found = count(log, "pml parse '" + document + "'... ok") > 0;
            clicked[found ? document : "error.pml"]++;
        }
        for (const auto& [document, times] : clicked)
            EXPECT_GE(count(log, "pml parse '" + document + "'... ok"), times) << document << "\n" << log;
        std::string opened = noted_addresses(dir.file("opened.txt"), walk.addresses);
        for (const std::string& address : walk.addresses) EXPECT_NE(opened.find(address), std::string::npos) << address;
        // The walk ended through the exit link or the script's close: the history was kept.
        EXPECT_NE(read_file(dir.file("history.log")).find("index.pml\r\n"), std::string::npos);
        articles++;
        links += (int)walk.opened.size() + (int)walk.addresses.size();
    }
    EXPECT_GE(articles, 10);
    EXPECT_GE(links, 30);
}

}  // namespace
