// The article's text for a page that keeps it (a browser's text layer): the words as
// the export writes them, the links in reading order with their words, all as UTF-8,
// made only while a page listens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_fixture.h"
#include "platform/page_text.h"
#include "shell/page_text_publish.h"

namespace {

struct Heard {
    int calls = 0;
    std::string text;
    std::vector<std::pair<std::string, std::string>> links;
};
Heard s_heard;

void listener(const char* text, const PageLink* links, int count) {
    s_heard.calls++;
    s_heard.text = text;
    s_heard.links.clear();
    for (int i = 0; i < count; i++) s_heard.links.emplace_back(links[i].target, links[i].words);
}

const char* const MARKUP =
    "<TITLE NAME=\"Tytu\xB3\">Na pocz\xB9tek <LINK NAME=b.pml#tu DESC=\"d\">drugi artyku\xB3</LINK> i "
    "<LINK NAME=theme.xm>piosenka</LINK>, <LINK NAME=pelmo://exit></LINK> potem "
    "<LINK NAME=http://example.org/>strona</LINK>.";

}  // namespace

TEST(PageText, TheWordsAreTheExportsAndTheLinksComeInReadingOrder) {
    std::string exported = export_markup(MARKUP);
    ExportWorkspace work(ArchiveFiles{{"a.pml", MARKUP}});
    s_heard = Heard{};
    page_text_listen(listener);
    page_text_publish("a.pml");
    page_text_listen(nullptr);
    ASSERT_EQ(s_heard.calls, 1);
    // The export's bytes, in UTF-8.
    EXPECT_EQ(exported, "Na pocz\xB9tek drugi artyku\xB3 i piosenka , potem strona . \n");
    EXPECT_EQ(s_heard.text, "Na pocz\xC4\x85tek drugi artyku\xC5\x82 i piosenka , potem strona . \n");
    // A link without words is left out.
    std::vector<std::pair<std::string, std::string>> expected{
        {"b.pml#tu", "drugi artyku\xC5\x82"}, {"theme.xm", "piosenka"}, {"http://example.org/", "strona"}};
    EXPECT_EQ(s_heard.links, expected);
}

TEST(PageText, NothingIsMadeWithoutAPageThatListens) {
    ExportWorkspace work(ArchiveFiles{{"a.pml", MARKUP}});
    s_heard = Heard{};
    EXPECT_EQ(page_text_wanted(), 0);
    page_text_publish("a.pml");
    EXPECT_EQ(s_heard.calls, 0);
}

TEST(PageText, AnArticleThatCannotBeReadGivesAnEmptyText) {
    ExportWorkspace work(ArchiveFiles{{"a.pml", MARKUP}});
    s_heard = Heard{};
    page_text_listen(listener);
    page_text_publish("missing.pml");
    page_text_listen(nullptr);
    ASSERT_EQ(s_heard.calls, 1);
    EXPECT_EQ(s_heard.text, "");
    EXPECT_TRUE(s_heard.links.empty());
}
