// The log's line formats and time stamp.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "shell/log.h"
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
