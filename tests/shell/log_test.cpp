// The log's line formats and time stamp.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "base/log.h"
#include "shell/fatal_steps.h"
#include "support/fixtures.h"

namespace {


TEST(Log, TimeStampIsEightCharactersOnA24HourClock) {
    char buf[LOG_TIME_SIZE];
    std::string stamp = log_time_stamp(buf);
    EXPECT_TRUE(std::regex_match(stamp, std::regex("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]"))) << stamp;
}

TEST(Log, LinesAreWrittenAsFormattedWithoutCarriageReturns) {
    TempDir dir;
    std::string path = dir.file("quorle.log");
    ASSERT_EQ(log_open(path.c_str()), 1);
    log_write("[%s] ===> %s\n", log_now(), "title");
    log_write("[%s] pml parse '%s'... ", log_now(), "a.pml");
    log_write("ok\n");
    log_close();
    log_write("after close is skipped\n");
    std::string text = read_file(path);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\[\d\d:\d\d:\d\d\] ===> title\n\[\d\d:\d\d:\d\d\] pml parse 'a.pml'... ok\n)")))
        << text;
}

TEST(Log, OverlongLineIsCutNotOverrun) {
    TempDir dir;
    std::string path = dir.file("quorle.log");
    ASSERT_EQ(log_open(path.c_str()), 1);
    std::string huge(5000, 'x');
    log_write("%s", huge.c_str());
    log_close();
    EXPECT_EQ(read_file(path).size(), (size_t)LOG_LINE_SIZE - 1);
}

}  // namespace

// The fatal path writes its line, then runs the steps start-up registered in their
// order (each once, whatever was registered twice), then ends with its status; the
// log itself knows nothing of what the steps shut down.
void first_step(Display*) { log_write("first step\n"); }
void second_step(Display*) { log_write("second step\n"); }

TEST(Fatal, RunsTheRegisteredStepsInOrderAfterItsLine) {
    TempDir dir;
    std::string path = dir.file("quorle.log");
    EXPECT_EXIT(
        {
            fatal_clear_steps();
            fatal_add_step(first_step);
            fatal_add_step(second_step);
            fatal_add_step(first_step);
            log_open(path.c_str());
            fatal_error(nullptr, "it broke");
        },
        ::testing::ExitedWithCode(0), "quorle: it broke");
    EXPECT_TRUE(std::regex_match(read_file(path), std::regex(R"(\n\[\d\d:\d\d:\d\d\] ERROR: it broke\nfirst step\nsecond step\n)")))
        << read_file(path);
}

TEST(Fatal, StepTableIsBoundedAndRefusesNone) {
    fatal_clear_steps();
    EXPECT_EQ(fatal_add_step(nullptr), 0);
    static void (*const steps[])(Display*) = {
        [](Display*) {}, [](Display*) {}, [](Display*) {}, [](Display*) {}, [](Display*) {},
        [](Display*) {}, [](Display*) {}, [](Display*) {}, [](Display*) {}};
    static_assert(sizeof steps / sizeof steps[0] == FATAL_MAX_STEPS + 1);
    for (int i = 0; i < FATAL_MAX_STEPS; i++) EXPECT_EQ(fatal_add_step(steps[i]), 1) << i;
    EXPECT_EQ(fatal_add_step(steps[FATAL_MAX_STEPS]), 0);
    fatal_clear_steps();
    app_register_fatal_steps();  // as the other tests of this program expect
}
