// The file chooser of a desktop launch, shown for real under a virtual X server: each
// scenario runs this test program again under xvfb-run, where the chooser opens in the
// folder it was given and is answered through FLTK's own dispatch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "support/fixtures.h"

namespace {

const char* const SCENARIO_VARIABLE = "QUORLE_CHOOSER_SCENARIO";
const char* const FOLDER_VARIABLE = "QUORLE_CHOOSER_FOLDER";

// What the driver saw and how it answers (none: Cancel).
struct Drive {
    std::string answer;
    int cancel = 0;
    std::string field;
    int read = 0, answered = 0;
};

void drive(void* data) {
    auto* d = static_cast<Drive*>(data);
    d->read = dialog_choose_field(&d->field);
    d->answered = dialog_choose_answer(d->cancel ? nullptr : d->answer.c_str());
}

TEST(ChooserChild, Scenario) {
    const char* scenario = std::getenv(SCENARIO_VARIABLE);
    const char* folder = std::getenv(FOLDER_VARIABLE);
    if (!scenario || !folder) GTEST_SKIP() << "started only by the ChooserOnScreen tests, under xvfb-run";
    Drive d;
    d.cancel = std::string(scenario) == "cancel";
    d.answer = std::string(folder) + "/issue.res";
    dialog_choose_set_driver(drive, &d);
    std::string path = "untouched";
    int answer = dialog_choose_magazine("Quorle: open a magazine", folder, &path);
    dialog_choose_set_driver(nullptr, nullptr);
    ASSERT_EQ(d.read, 1) << "the chooser was shown";
    EXPECT_EQ(d.field.rfind(folder, 0), 0u) << "it starts in the folder given: " << d.field;
    ASSERT_EQ(d.answered, 1);
    if (d.cancel) {
        EXPECT_EQ(answer, DIALOG_CLOSED);
        EXPECT_EQ(path, "untouched");
    } else {
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(path, d.answer);
    }
}

TEST(ChooserOnScreen, OpensInTheFolderAndAnswersAFileOrACancel) {
    if (std::getenv(SCENARIO_VARIABLE)) GTEST_SKIP() << "inside a scenario";
    std::string xvfb_run = find_in_path("xvfb-run");
    if (xvfb_run.empty()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs xvfb and xauth)";
    TempDir work;
    std::string folder = work.file("sample");
    write_file(folder + "/issue.res", "an archive");
    // Fontconfig keeps its font caches until the process ends; the leak checker is
    // told to ignore those, and only those.
    write_file(work.file("lsan.supp"), "leak:libfontconfig.so\n");
    for (const char* scenario : {"choose", "cancel"}) {
        SCOPED_TRACE(scenario);
        std::string output;
        EXPECT_EQ(run_program(work.path,
                              {xvfb_run, "-a", "-s", "-screen 0 1024x768x24", this_program(),
                               "--gtest_filter=ChooserChild.Scenario"},
                              &output,
                              {std::string(SCENARIO_VARIABLE) + "=" + scenario, std::string(FOLDER_VARIABLE) + "=" + folder,
                               "HOME=" + work.path,
                               "LSAN_OPTIONS=suppressions=" + work.file("lsan.supp") + ":print_suppressions=0"}),
                  0)
            << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    }
}

}  // namespace
