// The real FLTK configuration dialog, driven under a virtual X server: each scenario
// runs this test program again under xvfb-run, where the dialog step of start-up is
// shown and driven through FLTK's event dispatch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "display/screenshot.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "registry_env.h"
#include "shell/config_dialog.h"

#include "settings_fixture.h"

namespace {

// The variable's presence marks a child run: ConfigDialogChild.Scenario runs only when it is set,
// and the parent fixture skips itself when it is set, so one test program plays both roles without
// starting children of its own.
const char* const SCENARIO_VARIABLE = "QUORLE_DIALOG_SCENARIO";

// A failed read is recorded as a test failure, but the zero-initialised state is still returned,
// so the checks that follow fail visibly instead of reading undefined fields.
ConfigDialogState shown_state() {
    ConfigDialogState state{};
    EXPECT_EQ(dialog_config_read(&state), 1);
    return state;
}

// Each character is sent as one key event, in order, up to the terminating zero; an empty string
// sends nothing.
void type(const char* keys) {
    for (; *keys; keys++) dialog_config_key(*keys);
}

// Empties the number field: focus it, then delete on both sides of the insertion point.
void clear_number_field() {
    // The click gives the field focus, so the keys that follow go to it and not to whichever
    // control had focus before.
    dialog_config_click(config_control_index(CONFIG_ID_SLEEP));
    // Eight forward deletes and eight backspaces clear a value of up to eight characters wherever
    // the click leaves the insertion point; the first-run value 2000 has four.
    type("\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\b\b\b\b\b\b\b\b");
}

// --- Scenarios, run in the child under the virtual X server ---------------------------

struct Box {
    // Position and size as dialog_config_control_box reports them, compared against a dialog box
    // whose corner is at 0, 0.
    int x, y, w, h;
};

// If the lookup fails, a failure is recorded and the box stays all zero.
Box control_box(int index) {
    Box b{};
    EXPECT_EQ(dialog_config_control_box(index, &b.x, &b.y, &b.w, &b.h), 1);
    return b;
}

// Edges count as inside: an inner box with x 0 and w 100 fits an outer one with x 0 and w 100,
// since 0 + 100 <= 0 + 100.
bool inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Every text fits, every reachable control lies in the dialog, every reachable radio
// button lies in its group's frame.
void check_layout() {
    // -1 is the only result that passes; any other value fails the test.
    EXPECT_EQ(dialog_config_first_overflow(), -1) << "a text does not fit its control";
    int width = 0, height = 0;
    // ASSERT ends the check here: without the dialog's size every containment test below would
    // compare against an empty box.
    ASSERT_EQ(dialog_config_size(&width, &height), 1);
    Box dialog{0, 0, width, height};
    for (int i = 0; i < CONFIG_CONTROL_COUNT; i++) {
        Box b = control_box(i);
        // Containment and reachability must agree both ways: a reachable control must lie inside
        // the dialog, and an unreachable one must lie outside it.
        EXPECT_EQ(inside(b, dialog), dialog_config_control_reachable(i) != 0) << CONFIG_CONTROLS[i].id;
    }
    // Frames are found by id and text through index_of, since one id can name several controls:
    // 116 stands here both as a radio button and as a frame.
    struct Pair {
        int radio_id;
        int frame_id;
        const char* frame;
    } pairs[] = {{111, 105, "Tryb ekranu:"}, {116, 110, "Jakość dźwięku:"}, {124, 116, "Formatowanie:"},
                 {129, 120, "Kursor:"}, {132, 125, "Efekt zmiany stron:"}, {134, 129, "Kowerki:"},
                 {136, 132, "Historia:"}};
    for (const Pair& p : pairs) {
        Box frame = control_box(index_of(p.frame_id, p.frame));
        int first = config_control_index(p.radio_id);
        // Starting from the group's first button, the walk goes on while controls are radio
        // buttons, so each group's buttons must follow its first one directly in the template.
        for (int i = first; i < CONFIG_CONTROL_COUNT && CONFIG_CONTROLS[i].kind == CONFIG_RADIO; i++)
            if (dialog_config_control_reachable(i)) {
                EXPECT_TRUE(inside(control_box(i), frame)) << CONFIG_CONTROLS[i].id << " outside " << p.frame;
            }
    }
}

void save_screenshot() {
    // Nothing is captured unless the parent passed a non-empty path in this variable.
    const char* shot = std::getenv("QUORLE_DIALOG_SHOT");
    if (!shot || !shot[0]) return;
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    // The dialog's pixels come back as RGB rows with their size, which go straight to the PNG
    // writer.
    ASSERT_EQ(dialog_config_capture(&rgb, &width, &height), 1);
    EXPECT_EQ(screenshot_write_png_rgb(shot, rgb.data(), width, height), 1);
}

// Runs inside the shown dialog as the driver installed by dialog_config_set_driver; its argument
// is the nullptr given there and is not used.
void drive_first_run(void*) {
    ConfigDialogState state = shown_state();
    // The defaults the first run wrote: one checked button for each of the eight groups, in
    // template order.
    EXPECT_EQ(checked_texts(state), "16-bit, dobra, 1, 2 kolumny, software (zalecany), fajowy, tak, tak");
    EXPECT_STREQ(state.sleep_text, "2000");
    check_layout();
    save_screenshot();
    dialog_config_key('\x1b');
    // Escape must leave the dialog open: reading its state still succeeds afterwards.
    EXPECT_EQ(dialog_config_read(&state), 1) << "Escape closed the dialog";
    dialog_config_click(index_of(116, "cisza"));
    clear_number_field();
    // The field takes digits only: of 5x0-0 it keeps 500, which the scenario then expects both in
    // g_settings and in the file.
    type("5x0-0");
    state = shown_state();
    EXPECT_EQ(checked_texts(state), "16-bit, cisza, 1, 2 kolumny, software (zalecany), fajowy, tak, tak");
    EXPECT_STREQ(state.sleep_text, "500") << "only digits are typed";
    // This button ends the dialog, so config_dialog_show returns to scenario_first_run_save, whose
    // checks see the saved values.
    dialog_config_click(config_control_index(CONFIG_ID_SAVE_RUN));
}

void scenario_first_run_save(const RegistryEnv& env) {
    // The parent's registry file does not exist yet, so the key is created with the defaults and
    // the call returns 1.
    ASSERT_EQ(settings_first_run(), 1);
    dialog_config_set_driver(drive_first_run, nullptr);
    config_dialog_show();
    // music 0 is the cisza button the driver clicked; sleep 500 is the digits it typed.
    EXPECT_EQ(g_settings.music, 0);
    EXPECT_EQ(g_settings.sleep, 500);
    std::string file = read_file(env.path);
    EXPECT_NE(file.find("\"music\"=\"0\"\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\"sleep\"=\"500\"\n"), std::string::npos) << file;
    // bta is not one of the dialog's values: finding it still there shows the save kept the other
    // values the first run wrote.
    EXPECT_NE(file.find("\"bta\"=\"1\"\n"), std::string::npos) << file;
}

void drive_run(void*) {
    dialog_config_click(index_of(116, "cisza"));
    clear_number_field();
    type("7");
    dialog_config_click(config_control_index(CONFIG_ID_RUN));
}

// The driver makes the same kinds of change but ends with the run button, which must keep neither
// of them.
void scenario_run_discards(const RegistryEnv& env) {
    ASSERT_EQ(settings_first_run(), 1);
    std::string before = read_file(env.path);
    dialog_config_set_driver(drive_run, nullptr);
    config_dialog_show();
    // 2 and 2000 are the first-run defaults of music and sleep.
    EXPECT_EQ(g_settings.music, 2) << "the change was discarded";
    EXPECT_EQ(g_settings.sleep, 2000);
    EXPECT_EQ(read_file(env.path), before);
}

void drive_quit(void*) { dialog_config_click(config_control_index(CONFIG_ID_QUIT)); }
void drive_close_box(void*) { dialog_config_close_box(); }

// The dialog must end the process itself; the marker file is written only if config_dialog_show
// returns, and the parent fails when it finds it.
void scenario_ends_process(DialogDriver driver) {
    settings_first_run();
    dialog_config_set_driver(driver, nullptr);
    config_dialog_show();
    // The relative name lands in the child's working folder, which run_program sets to work.path,
    // where the parent looks for it.
    write_file("returned", "the dialog returned");
}

// Values outside the groups' ranges, the hidden 8-bit button, the buttons below the
// dialog's edge, keyboard navigation, Return and an empty number field.
void drive_out_of_range(void*) {
    ConfigDialogState state = shown_state();
    // Seven texts where the first run had eight: music 7 matches no button, so no sound-quality
    // button is checked.
    EXPECT_EQ(checked_texts(state), "8-bit, 2, 1 kolumna, hardware, nudny, nie, nie");
    // Three rounds of Tab presses per control: wherever focus lands it must be a reachable
    // control, and -1 means no control has focus.
    for (int i = 0; i < 3 * CONFIG_CONTROL_COUNT; i++) {
        dialog_config_key('\t');
        int focus = dialog_config_focus();
        if (focus >= 0) {
            EXPECT_TRUE(dialog_config_control_reachable(focus)) << CONFIG_CONTROLS[focus].id;
        }
    }
    clear_number_field();
    // Return saves with the number field empty, which the scenario expects to be stored as sleep
    // 0.
    dialog_config_key('\r');
}

void scenario_out_of_range(const RegistryEnv& env) {
    // Written before settings_first_run, so the key already exists: first_run returns 0 and the
    // dialog shows these values rather than the defaults.
    write_file(env.path, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n"
                         "\"panel\"=\"1\"\n\"format\"=\"0\"\n\"music\"=\"7\"\n\"mode\"=\"1\"\n\"cursor\"=\"0\"\n"
                         "\"sleep\"=\"2000\"\n\"pagefx\"=\"0\"\n\"covers\"=\"0\"\n\"history\"=\"0\"\n");
    ASSERT_EQ(settings_first_run(), 0);
    dialog_config_set_driver(drive_out_of_range, nullptr);
    config_dialog_show();
    std::string file = read_file(env.path);
    // Values no button stands for, such as panel 1, music 7 and mode 1, must survive the save
    // unchanged, while the emptied field is written as 0.
    for (const char* line : {"\"panel\"=\"1\"", "\"music\"=\"7\"", "\"mode\"=\"1\"", "\"sleep\"=\"0\""})
        EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
    EXPECT_EQ(g_settings.sleep, 0);
}

TEST(ConfigDialogChild, Scenario) {
    const char* scenario = std::getenv(SCENARIO_VARIABLE);
    // Without the variable this is an ordinary run of the test program, where the child test only
    // skips.
    if (!scenario) GTEST_SKIP() << "started only by the ConfigDialogOnScreen tests, under xvfb-run";
    std::string name = scenario;
    const char* parent_registry = std::getenv("QUORLE_REGISTRY");
    // The parent always sets this to its registry file, which it later reads.
    ASSERT_NE(parent_registry, nullptr);
    if (name == "quit" || name == "close_box") {
        // These end the process inside the dialog: on the parent's registry file, with
        // no folder of their own that nothing would remove.
        scenario_ends_process(name == "quit" ? drive_quit : drive_close_box);
    } else {
        // Read before RegistryEnv points the variable at a folder of its own.
        std::string registry = parent_registry;
        // RegistryEnv first points the variable at a temporary folder; point_at then sends its
        // path and the variable back to the parent's file, and its destructor unsets the variable.
        RegistryEnv env;
        env.point_at(registry);
        if (name == "first_run_save") scenario_first_run_save(env);
        else if (name == "run_discards") scenario_run_discards(env);
        else if (name == "out_of_range") scenario_out_of_range(env);
        else FAIL() << "unknown scenario " << name;
    }
    // Closing the store that settings_first_run opened and clearing the global lets the child end
    // with nothing held.
    settings_close(g_settings_store);
    g_settings_store = nullptr;
}

// --- The parent side: one child per scenario -------------------------------------------

class ConfigDialogOnScreen : public ::testing::Test {
protected:
    std::string xvfb_run;
    TempDir work;
    std::string registry;
    void SetUp() override {
        // Inside a child the parent tests skip, so the child runs only its own scenario and starts
        // no children.
        if (std::getenv(SCENARIO_VARIABLE)) GTEST_SKIP() << "inside a scenario";
        xvfb_run = find_in_path("xvfb-run");
        if (xvfb_run.empty())
            GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs xvfb and xauth); "
                            "the real dialog is not driven";
        registry = work.file("registry.reg");
    }
    // Returns the child's exit status; output receives what it printed.
    int run(const char* scenario, std::string* output, const std::vector<std::string>& extra = {}) {
        // Fontconfig keeps its font caches until the process ends; the leak checker of
        // the sanitizer build is told to ignore those, and only those.
        std::string suppressions = work.file("lsan.supp");
        write_file(suppressions, "leak:libfontconfig.so\n");
        // The scenario, the registry file and the leak options travel to the child as environment
        // entries; extra adds more, such as the screenshot path.
        std::vector<std::string> env = {std::string(SCENARIO_VARIABLE) + "=" + scenario,
                                        "QUORLE_REGISTRY=" + registry,
                                        "LSAN_OPTIONS=suppressions=" + suppressions + ":print_suppressions=0"};
        env.insert(env.end(), extra.begin(), extra.end());
        // -a picks a free display number, -s passes the 1024x768 24-bit screen, and the filter
        // makes the child run only the scenario test.
        return run_program(work.path,
                           {xvfb_run, "-a", "-s", "-screen 0 1024x768x24", this_program(),
                            "--gtest_filter=ConfigDialogChild.Scenario"},
                           output, env);
    }
};

TEST_F(ConfigDialogOnScreen, FirstRunShowsDefaultsAndSaves) {
    std::string output;
    std::string shot = work.file("config-dialog.png");
    // A non-empty QUORLE_DIALOG_SHOT set outside overrides the path in the temporary folder, so
    // the picture outlives the test run.
    const char* keep = std::getenv("QUORLE_DIALOG_SHOT");
    if (keep && keep[0]) shot = keep;
    EXPECT_EQ(run("first_run_save", &output, {"QUORLE_DIALOG_SHOT=" + shot}), 0) << output;
    // Exit status 0 alone would also pass a skipped child; the PASSED line shows the scenario
    // really ran and passed.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    // More than 1000 bytes shows an actual image was written, not an empty or truncated file.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST_F(ConfigDialogOnScreen, RunDiscardsTheChanges) {
    std::string output;
    EXPECT_EQ(run("run_discards", &output), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

TEST_F(ConfigDialogOnScreen, OutOfRangeValuesSurviveASave) {
    std::string output;
    EXPECT_EQ(run("out_of_range", &output), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

TEST_F(ConfigDialogOnScreen, QuitAndCloseBoxEndTheProcessWithStatusZero) {
    for (const char* scenario : {"quit", "close_box"}) {
        std::string output;
        // Ending the process from inside the dialog must still give exit status 0.
        EXPECT_EQ(run(scenario, &output), 0) << scenario << "\n" << output;
        EXPECT_FALSE(std::filesystem::exists(work.file("returned"))) << scenario << " returned from the dialog";
        // No PASSED line means the process ended before Google Test's summary, that is, inside the
        // dialog.
        EXPECT_EQ(output.find("[  PASSED  ]"), std::string::npos) << "the test program ran to its end";
    }
}

}  // namespace
