// The watched magazine's rules that need no running viewer: a burst of saves reloads
// once, a quarter of a second after its last save; and which names count as files of
// the magazine.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "shell/watch.h"

namespace {

// Saves at the given times (microseconds); the times at which the loop looks, and
// the reloads it should make then.
struct Burst {
    const char* what;
    std::vector<int64_t> saves;
    std::vector<int64_t> reloads;
};

// Steps the loop every millisecond over two seconds, as the viewer's passes would,
// noting each save when it comes and reloading when due; returns the reload times.
std::vector<int64_t> run(const std::vector<int64_t>& saves) {
    WatchDebounce debounce = {0, 0};
    std::vector<int64_t> reloads;
    size_t next = 0;
    for (int64_t now = 0; now <= 2000000; now += 1000) {
        while (next < saves.size() && saves[next] <= now) watch_debounce_note(&debounce, now), next++;
        if (watch_debounce_due(&debounce, now)) {
            reloads.push_back(now);
            debounce.pending = 0;
        }
    }
    return reloads;
}

TEST(WatchDebounce, ABurstReloadsOnceAfterItsLastSave) {
    const Burst bursts[] = {
        {"one save", {100000}, {350000}},
        {"a burst, each save within the delay of the one before", {0, 100000, 200000, 300000, 449000}, {699000}},
        {"saves at one instant", {5000, 5000, 5000}, {255000}},
        {"two bursts apart", {0, 50000, 1000000, 1100000}, {300000, 1350000}},
        {"a save just after the delay", {0, 251000}, {250000, 501000}},
    };
    for (const Burst& b : bursts) EXPECT_EQ(run(b.saves), b.reloads) << b.what;
}

TEST(WatchDebounce, NothingIsDueWithoutASave) {
    WatchDebounce debounce = {0, 0};
    EXPECT_FALSE(watch_debounce_due(&debounce, 0));
    EXPECT_FALSE(watch_debounce_due(&debounce, INT64_MAX));
}

TEST(WatchNames, FilesOfTheMagazine) {
    struct Name {
        const char* archive;
        const char* name;
        int counts;
    };
    const Name names[] = {
        {nullptr, "index.pml", 1},
        {nullptr, "index.pml.new", 1},  // written and then renamed: one burst with the rename
        {nullptr, "pics", 1},
        {nullptr, ".index.pml.swp", 0},  // an editor's own file, which the folder reading leaves out
        {nullptr, ".git", 0},
        {nullptr, "", 0},
        {"quorle.res", "quorle.res", 1},
        {"quorle.res", "quorle.res.tmp", 0},
        {"quorle.res", "quorle.log", 0},
        {"quorle.res", "QUORLE.RES", 0},
    };
    for (const Name& n : names)
        EXPECT_EQ(watch_name_counts(n.archive, n.name), n.counts) << (n.archive ? n.archive : "(folder)") << " " << n.name;
}

}  // namespace
