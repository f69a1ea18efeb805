// The real FLTK search dialog, driven under a virtual X server: the test program runs
// itself again under xvfb-run, where the dialog is opened as F7 does and driven
// through FLTK's own event dispatch.
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "display/screenshot.h"
#include "platform/dialogs.h"
#include "markup/document.h"
#include "search_fixture.h"
#include "viewer/navigation.h"

namespace {

const char* const SCENARIO_VARIABLE = "QUORLE_SEARCH_SCENARIO";

using Lines = std::vector<std::string>;

Lines shown_lines() {
    Lines lines;
    EXPECT_EQ(dialog_search_lines(&lines), 1);
    return lines;
}

std::string shown_boxes() {
    SearchOptions o{};
    EXPECT_EQ(dialog_search_boxes(&o), 1);
    return std::to_string(o.bta) + std::to_string(o.btb) + std::to_string(o.btc);
}

void search_for(const char* text) {
    dialog_search_set_text(text);
    dialog_search_click(SEARCH_ID_FIND);
}

void save_screenshot() {
    const char* shot = std::getenv("QUORLE_SEARCH_SHOT");
    if (!shot || !shot[0]) return;
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    ASSERT_EQ(dialog_search_capture(&rgb, &width, &height), 1);
    EXPECT_EQ(screenshot_write_png_rgb(shot, rgb.data(), width, height), 1);
}

void scenario_whole_session() {
    SearchWorkspace work({{"index.pml", "<TITLE NAME=Start>Witaj"},
                          {"zalana.pml", "<TITLE NAME=\"Zalana piwnica\">Piwnica Zalana"},
                          {"ala.pml", "<TITLE NAME=\"Ala i kot\">ALA ma kota"},
                          {"kow.pml", "<AUTHOR NAME=Kowalski><TITLE NAME=Kowal>tekst"},
                          {"red.pml", "<TITLE NAME=@C1Czerwony>czerwony"},
                          {"error.pml", "missing"}});
    ASSERT_EQ(settings_first_run(), 1);
    // Whole words stored as checked beside "authors only": shown greyed at once.
    settings_write_value(g_settings_store, "btc", "1");
    g_settings.cursor = 0;
    search_dialog_open();
    ASSERT_EQ(g_search_open, 1);
    EXPECT_EQ(shown_boxes(), "102") << "the first-run options, settled";
    EXPECT_EQ(dialog_search_focus(), SEARCH_ID_TEXT);
    EXPECT_EQ(shown_lines(), Lines{});

    // "przeszukuj wszystko" clears the greyed whole-words box.
    dialog_search_click(SEARCH_ID_ALL);
    EXPECT_EQ(shown_boxes(), "010");
    search_for("ala");
    EXPECT_EQ(shown_lines(), (Lines{"Zalana piwnica", "Ala i kot"}));
    save_screenshot();
    dialog_search_click(SEARCH_ID_WHOLE);
    EXPECT_EQ(shown_boxes(), "011");
    search_for("ala");
    EXPECT_EQ(shown_lines(), Lines{"Ala i kot"});

    // A title that begins with '@' is shown as it is, not as a red "Czerwony".
    search_for("czerwony");
    EXPECT_EQ(shown_lines(), Lines{"@C1Czerwony"});
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    ASSERT_EQ(dialog_search_capture(&rgb, &width, &height), 1);
    int red = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) red += rgb[i] > 200 && rgb[i + 1] < 60 && rgb[i + 2] < 60;
    EXPECT_EQ(red, 0) << "no red text in the list";

    // Return in the edit box searches; the not-found line opens nothing.
    dialog_search_set_text("xyz");
    dialog_search_click(SEARCH_ID_TEXT);
    dialog_search_key('\r');
    EXPECT_EQ(shown_lines(), Lines{"'xyz' not found :("});
    dialog_search_click_row(0, 1);
    EXPECT_EQ(g_search_open, 1);
    search_for("");
    EXPECT_EQ(shown_lines(), Lines{}) << "an empty text shows nothing";

    // Authors only greys whole words; Escape saves the options and closes.
    dialog_search_click(SEARCH_ID_AUTHORS);
    EXPECT_EQ(shown_boxes(), "102");
    search_for("Kow");
    EXPECT_EQ(shown_lines(), Lines{"kow.pml"});
    dialog_search_key('\x1b');
    EXPECT_EQ(g_search_open, 0);
    EXPECT_EQ(dialog_search_shown(), 0);
    std::string registry = read_file(work.registry);
    for (const char* line : {"\"bta\"=\"1\"", "\"btb\"=\"0\"", "\"btc\"=\"2\""})
        EXPECT_NE(registry.find(line), std::string::npos) << line << "\n" << registry;

    // Reopened: the same results and boxes; a double click opens the article.
    search_dialog_open();
    search_dialog_open();   // a second F7 only raises it
    ASSERT_EQ(g_search_open, 1);
    EXPECT_EQ(shown_lines(), Lines{"kow.pml"});
    EXPECT_EQ(shown_boxes(), "102");
    dialog_search_click(SEARCH_ID_ALL);
    ASSERT_EQ(dialog_search_click_row(0, 1), 1);
    EXPECT_EQ(g_search_open, 0);
    ASSERT_NE(nav_current(), nullptr);
    EXPECT_STREQ(nav_current()->name, "kow.pml");
    registry = read_file(work.registry);
    EXPECT_NE(registry.find("\"btb\"=\"1\""), std::string::npos) << "saved before opening\n" << registry;

    // Return with the list focused opens the selected line; the window's close does
    // not save.
    search_dialog_open();
    dialog_search_click_row(0, 0);
    EXPECT_EQ(dialog_search_focus(), SEARCH_ID_LIST);
    dialog_search_key('\r');
    EXPECT_EQ(g_search_open, 0);
    for (int i = 0; i < 5; i++) search_dialog_pump();
    // Only the top entry holds its document; the rest of navigation's state goes too.
    if (NavEntry* top = nav_current()) {
        doc_free(top->doc);
        top->doc = nullptr;
    }
    reset_nav_positions();
    history_free();
}

TEST(SearchDialogChild, Scenario) {
    const char* scenario = std::getenv(SCENARIO_VARIABLE);
    if (!scenario) GTEST_SKIP() << "started only by the SearchDialogOnScreen test, under xvfb-run";
    ASSERT_STREQ(scenario, "whole_session");
    scenario_whole_session();
}

TEST(SearchDialogOnScreen, WholeSession) {
    if (std::getenv(SCENARIO_VARIABLE)) GTEST_SKIP() << "inside a scenario";
    std::string xvfb_run = find_in_path("xvfb-run");
    if (xvfb_run.empty())
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs xvfb and xauth); "
                        "the real search dialog is not driven";
    TempDir work;
    std::string shot = work.file("search-dialog.png");
    const char* keep = std::getenv("QUORLE_SEARCH_SHOT");
    if (keep && keep[0]) shot = keep;
    // Fontconfig keeps its caches until the process ends: the leak checker ignores those.
    std::string suppressions = work.file("lsan.supp");
    write_file(suppressions, "leak:libfontconfig.so\n");
    std::string output;
    int status = run_program(work.path,
                             {xvfb_run, "-a", "-s", "-screen 0 1024x768x24", this_program(),
                              "--gtest_filter=SearchDialogChild.Scenario"},
                             &output,
                             {std::string(SCENARIO_VARIABLE) + "=whole_session", "QUORLE_SEARCH_SHOT=" + shot,
                              "LSAN_OPTIONS=suppressions=" + suppressions + ":print_suppressions=0"});
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

}  // namespace
