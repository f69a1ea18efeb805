// The settings store: first run, loading with the decimal conversion, saving, the
// store's calls without a store, damaged and unwritable registry files.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "registry_env.h"
#include "base/log.h"
#include "base/memory.h"
#include "base/settings.h"

#include "settings_fixture.h"

namespace {

// Each test starts from the built-in record and closes the store it opened.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Constructed before SetUp runs, so every test, including a failing one, works on its own
    // temporary registry file.
    RegistryEnv env;
    // The global record is reset before and after each test so no test sees another's values.
    void SetUp() override { g_settings = SETTINGS_DEFAULTS; }
    void TearDown() override {
        // Closing and clearing the global store lets the next test's settings_first_run open a
        // fresh one.
        settings_close(g_settings_store);
        g_settings_store = nullptr;
        g_settings = SETTINGS_DEFAULTS;
    }
    void write_key(const std::string& values) {
        // Value lines go under a header and our key; the final newline leaves a blank line ending
        // the key.
        write_file(env.path, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n" + values + "\n");
    }
};

// The nine fields are compared one by one, in the order the Settings initialisers below use.
bool same(const Settings& a, const Settings& b) {
    return a.panel == b.panel && a.format == b.format && a.music == b.music && a.mode == b.mode &&
           a.cursor == b.cursor && a.sleep == b.sleep && a.pagefx == b.pagefx && a.covers == b.covers &&
           a.history == b.history;
}

TEST(SettingsDefaults, AreTheBuiltInValues) {
    // Fields in order: panel, format, music, mode, cursor, sleep, pagefx, covers, history.
    Settings expected{0, 1, 2, 2, 1, 2000, 1, 1, 1};
    EXPECT_TRUE(same(SETTINGS_DEFAULTS, expected));
}

// Leading whitespace and one sign are allowed, digits stop at the first other character, 0x10
// stops at the x, a space after the sign gives 0, and values out of range clamp to INT_MAX or
// INT_MIN.
TEST(SettingsParse, StandardDecimalConversion) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {" 15", 15}, {"abc", 0}, {"", 0}, {"2000", 2000}, {"-3", -3}, {"+7", 7}, {"12abc", 12},
        {"\t\n 42", 42}, {"0x10", 0}, {"- 5", 0}, {"007", 7}, {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN}, {"99999999999999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(settings_parse_int(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(settings_parse_int(nullptr), 0);
}

// Twelve values: the nine settings plus bta, btc and btb, exactly as FIRST_RUN_FILE lists them.
TEST_F(SettingsStoreTest, FirstRunCreatesExactlyTheTwelveValues) {
    g_settings.music = 0;   // whatever the record held, the defaults are written
    EXPECT_EQ(settings_first_run(), 1);
    EXPECT_EQ(read_file(env.path), FIRST_RUN_FILE);
    EXPECT_TRUE(same(g_settings, SETTINGS_DEFAULTS));
}

TEST_F(SettingsStoreTest, LaterRunsLeaveTheKeyAlone) {
    write_key("\"music\"=\"0\"\n");
    std::string before = read_file(env.path);
    EXPECT_EQ(settings_first_run(), 0);
    EXPECT_EQ(read_file(env.path), before);
    // On a later run first_run neither loads nor writes; music keeps its default 2 until
    // settings_load.
    EXPECT_EQ(g_settings.music, 2) << "nothing is loaded before the dialog";
    settings_load();
    EXPECT_EQ(g_settings.music, 0);
}

TEST_F(SettingsStoreTest, LoadConvertsEveryValue) {
    write_key("\"panel\"=\"1\"\n\"format\"=\"0\"\n\"music\"=\" 15\"\n\"mode\"=\"-1\"\n\"cursor\"=\"0\"\n"
              "\"sleep\"=\"abc\"\n\"pagefx\"=\"0\"\n\"covers\"=\"0\"\n\"history\"=\"7x\"\n");
    ASSERT_EQ(settings_first_run(), 0);
    settings_load();
    // Each text goes through the decimal conversion: " 15" gives 15, "abc" gives 0, "7x" gives 7,
    // and -1 is kept as it is.
    EXPECT_TRUE(same(g_settings, Settings{1, 0, 15, -1, 0, 0, 0, 0, 7}));
}

TEST_F(SettingsStoreTest, MissingValuesKeepTheDefaults) {
    // The dword mode is not a string value, so mode keeps its default of 2.
    write_key("\"music\"=\"0\"\n\"sleep\"=\"\"\n\"mode\"=dword:00000001\n");
    ASSERT_EQ(settings_first_run(), 0);
    settings_load();
    Settings expected = SETTINGS_DEFAULTS;
    expected.music = 0;
    expected.sleep = 0;   // present but empty: no digits
    EXPECT_TRUE(same(g_settings, expected));
}

TEST_F(SettingsStoreTest, SaveWritesDecimalTextThatLoadsBack) {
    ASSERT_EQ(settings_first_run(), 1);
    // A negative sleep checks that the sign is written and read back.
    g_settings = Settings{1, 0, 7, 1, 5, -250, 0, 3, 0};
    settings_save();
    std::string file = read_file(env.path);
    EXPECT_NE(file.find("\"sleep\"=\"-250\"\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\"bta\"=\"1\""), std::string::npos) << "other values are kept";
    Settings saved = g_settings;
    g_settings = SETTINGS_DEFAULTS;
    settings_load();
    EXPECT_TRUE(same(g_settings, saved));
}

TEST_F(SettingsStoreTest, ReadAndWriteSingleValues) {
    ASSERT_EQ(settings_first_run(), 1);
    EXPECT_EQ(settings_write_value(g_settings_store, "btc", "1"), 1);
    char buffer[SETTINGS_VALUE_SIZE];
    EXPECT_EQ(settings_read_value(g_settings_store, "btc", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "1");
    // A missing value fails and leaves the buffer empty.
    EXPECT_EQ(settings_read_value(g_settings_store, "nothing", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

// Without a store every call fails or does nothing: the record keeps its defaults and no file is
// created.
TEST_F(SettingsStoreTest, CallsWithoutAStoreFail) {
    char buffer[8] = "junk";
    EXPECT_EQ(settings_open_key(nullptr, "quorle2"), 0);
    EXPECT_EQ(settings_create_key(nullptr, "quorle2"), 0);
    EXPECT_EQ(settings_read_value(nullptr, "panel", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(settings_write_value(nullptr, "panel", "1"), 0);
    settings_load();
    settings_save();
    settings_close(nullptr);
    EXPECT_TRUE(same(g_settings, SETTINGS_DEFAULTS));
    EXPECT_FALSE(std::filesystem::exists(env.path));
}

TEST_F(SettingsStoreTest, OpenKeyAndCreateKey) {
    SettingsStore* store = settings_open_base();
    ASSERT_NE(store, nullptr);
    // The key does not exist yet, so opening it fails.
    EXPECT_EQ(settings_open_key(store, "quorle2"), 0);
    EXPECT_EQ(settings_open_key(store, nullptr), 0);
    // Null and 300-character names are refused.
    EXPECT_EQ(settings_open_key(store, std::string(300, 'k').c_str()), 0);
    EXPECT_EQ(settings_create_key(store, "quorle2"), 1);
    EXPECT_EQ(store->product_open, 1);
    EXPECT_EQ(settings_open_key(store, "quorle2"), 1);
    EXPECT_STREQ(store->product_key, "HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2");
    settings_close(store);
}

TEST_F(SettingsStoreTest, StoreRecordIsCounted) {
    int64_t before = mem_outstanding_bytes();
    SettingsStore* store = settings_open_base();
    ASSERT_NE(store, nullptr);
    // While open, the store is exactly one counted allocation of sizeof(SettingsStore).
    EXPECT_EQ(mem_outstanding_bytes() - before, (int64_t)sizeof(SettingsStore));
    settings_close(store);
    EXPECT_EQ(mem_outstanding_bytes(), before);
}

TEST_F(SettingsStoreTest, NoMemoryForTheStoreRunsOnDefaults) {
    // With allocation failing from the first request no store is made, yet first_run still returns
    // 1; -1 lifts the limit again.
    mem_fail_after(0);
    EXPECT_EQ(settings_first_run(), 1);
    mem_fail_after(-1);
    EXPECT_EQ(g_settings_store, nullptr);
    settings_load();
    EXPECT_TRUE(same(g_settings, SETTINGS_DEFAULTS));
    EXPECT_FALSE(std::filesystem::exists(env.path));
}

TEST_F(SettingsStoreTest, DamagedFileIsLoggedAndLeftUntouched) {
    // The unterminated string makes the file damaged.
    const std::string damaged = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"music\"=\"0\n";
    write_file(env.path, damaged);
    std::string log_path = env.dir.file("quorle.log");
    ASSERT_EQ(log_open(log_path.c_str()), 1);
    settings_first_run();
    settings_load();
    EXPECT_TRUE(same(g_settings, SETTINGS_DEFAULTS));
    g_settings.music = 0;
    settings_save();
    // Results are not checked here: what matters is that the file stays byte for byte as written
    // and the log names it.
    settings_write_value(g_settings_store, "bta", "0");
    log_close();
    EXPECT_EQ(read_file(env.path), damaged);
    std::string log = read_file(log_path);
    EXPECT_NE(log.find("settings file '" + env.path + "' cannot be read; using the built-in settings"), std::string::npos) << log;
}

TEST_F(SettingsStoreTest, UnwritableRegistryLosesWritesAndGoesOn) {
    std::string blocker = env.dir.file("blocker");
    write_file(blocker, "x");
    env.point_at(blocker + "/registry.reg");
    // Even where the file cannot be made, first_run returns 1 with a store whose key is not open.
    EXPECT_EQ(settings_first_run(), 1);
    ASSERT_NE(g_settings_store, nullptr);
    EXPECT_EQ(g_settings_store->product_open, 0);
    g_settings.sleep = 77;
    settings_save();
    settings_load();
    // Loading with no open key leaves the in-memory value 77 in force.
    EXPECT_EQ(g_settings.sleep, 77) << "the in-memory values stay in force";
    EXPECT_EQ(read_file(blocker), "x");
}

TEST_F(SettingsStoreTest, RepeatedFirstRunDoesNotLeakTheStore) {
    int64_t before = mem_outstanding_bytes();
    settings_first_run();
    // A second first_run must release the first store, since one close then brings the count back
    // to where it was.
    settings_first_run();
    settings_close(g_settings_store);
    g_settings_store = nullptr;
    EXPECT_EQ(mem_outstanding_bytes(), before);
}

}  // namespace
