// Memory running out at every allocation of a reader's session with the sample
// magazine: start-up, three articles (one opened at an anchor), an export, the
// closing cover and shutdown. Each run must end through a documented path (the
// fatal message with status 0, or a soft failure and a normal end with status 1)
// without a sanitizer report, and must never lose the history or the settings that
// were there before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/memory.h"
#include "support/child_run.h"
#include "sample_files.h"
#include "support/fixtures.h"

namespace {

// index.pml: "Pages and regions" (layout.pml) at (383, 120) and readers.pml#history at
// (404, 88), both on the right page; then the help page (H) exported with F2.
const char* const SESSION =
    "wait 40\nclick 404 88\nwait 40\nrclick 300 300\nwait 40\nclick 383 120\nwait 40\n"
    "rclick 300 300\nwait 40\nkey H\nwait 40\nkey F2\nwait 2\nkey Q\nwait 200\n";

const char* const EARLIER_HISTORY = "earlier.pml\r\nindex.pml\r\n";

struct Session {
    TempDir dir;
    Session() {
        EXPECT_TRUE(make_archive(dir.file("quorle.res"), sample_magazine_files()));
        write_file(dir.file("script.txt"), SESSION);
    }
    // The files a run must not lose, put back before each run.
    void reset() {
        write_file(dir.file("history.log"), EARLIER_HISTORY);
        write_registry(dir.file("registry.reg"),
                       {{"panel", "0"}, {"format", "1"}, {"music", "2"}, {"mode", "0"}, {"cursor", "1"},
                        {"sleep", "2000"}, {"pagefx", "1"}, {"covers", "1"}, {"history", "1"},
                        {"bta", "1"}, {"btc", "2"}, {"btb", "0"}});
    }
    ChildRun run(int fail_after) {
        reset();
        return run_viewer_child(dir.path, {"quorle", "--script", "script.txt"},
                                {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                                 "SDL_AUDIODRIVER=dummy"},
                                [fail_after] { mem_fail_after(fail_after); });
    }
};

// The message of the last "ERROR: " line of the log, or "" when there is none.
std::string last_error(const std::string& log) {
    size_t at = log.rfind("] ERROR: ");
    if (at == std::string::npos) return "";
    at += 9;
    return log.substr(at, log.find('\n', at) - at);
}

// What every run, whatever failed in it, must leave behind. A run that ends with
// status 0 has taken the fatal path: the log's last error is the message standard
// error gives. One that ends with status 1 must have reached the allocation made to
// fail (its calls go past it), so each run is known to have met its failure.
void expect_ended_soundly(const Session& s, const ChildRun& run, int k) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " fails");
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << "\n" << run.output;
    if (run.status == 0) {
        std::string message = last_error(read_file(s.dir.file("quorle.log")));
        EXPECT_NE(message, "") << "status 0 without the fatal path's log line\n" << run.output;
        EXPECT_NE(run.output.find("quorle: " + message + "\n"), std::string::npos)
            << "the fatal message '" << message << "' is not on standard error\n" << run.output;
        EXPECT_NE(run.output.find("\xFE Memory not freed = "), std::string::npos) << run.output;
    }
    if (run.status == 1 && k >= 0) {
        EXPECT_GT(run.calls, k) << "the allocation made to fail was never asked for";
    }
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    std::string history = read_file(s.dir.file("history.log"));
    EXPECT_EQ(history.rfind(EARLIER_HISTORY, 0), 0u) << "the earlier history is kept:\n" << history;
    std::string registry = read_file(s.dir.file("registry.reg"));
    for (const char* value : {"\"panel\"=", "\"sleep\"=\"2000\"", "\"history\"=\"1\"", "\"bta\"=\"1\""})
        EXPECT_NE(registry.find(value), std::string::npos) << value << "\n" << registry;
    if (run.status == 1) {
        EXPECT_NE(run.output.find("Memory not freed"), std::string::npos);
    }
}

// Every allocation from the first on, or (to keep the suite quick) the first 100
// and then a spread of about 150 more; QUORLE_FAULT_WALK_STRIDE=1 walks them all.
TEST(FaultWalk, EveryAllocationOfASessionMayFail) {
    Session s;
    ChildRun whole = s.run(-1);
    ASSERT_EQ(whole.status, 1) << whole.output;
    ASSERT_GT(whole.calls, 200) << whole.output;
    expect_ended_soundly(s, whole, -1);
    const char* asked = std::getenv("QUORLE_FAULT_WALK_STRIDE");
    long long stride = asked ? std::max(1LL, std::atoll(asked)) : std::max(1LL, whole.calls / 150);
    int walked = 0, fatal = 0;
    for (long long k = 0; k < whole.calls; k += k < 100 ? 1 : stride) {
        ChildRun run = s.run((int)k);
        expect_ended_soundly(s, run, (int)k);
        walked++;
        fatal += run.status == 0;
        if (HasFailure()) break;  // the first failing allocation is the one to look at
    }
    std::printf("%d of %lld allocations made to fail, %d runs ended through the fatal path\n", walked, whole.calls,
                fatal);
    // Start-up has allocations the viewer cannot go on without: some runs must end there.
    EXPECT_GT(fatal, 0) << "no failure made the viewer end through its fatal path";
}

}  // namespace
