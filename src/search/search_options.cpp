// The search options: their registry values and the rule that keeps the whole-words
// box consistent with the kind of search.
#include <cstdio>

#include "base/settings.h"
#include "search/search.h"

// Defaults until a load: authors searched, words not, btc 2, a combination search_options_settle
// leaves as it is.
SearchOptions g_search_options = {1, 0, 2};

static void read_option(const char* name, int32_t* value) {
    char text[SETTINGS_VALUE_SIZE];
    settings_read_value(g_settings_store, name, text, sizeof text);
    *value = settings_parse_int(text);
}

static void write_option(const char* name, int32_t value) {
    char text[16];
    // Sixteen bytes hold any int32_t in decimal: at most eleven characters and the terminator.
    std::snprintf(text, sizeof text, "%d", value);
    settings_write_value(g_settings_store, name, text);
}

void search_options_load(SearchOptions* options) {
    if (!g_settings_store || !options) return;
    read_option("bta", &options->bta);
    read_option("btb", &options->btb);
    read_option("btc", &options->btc);
}

void search_options_save(const SearchOptions* options) {
    if (!g_settings_store || !options) return;
    write_option("bta", options->bta);
    write_option("btb", options->btb);
    write_option("btc", options->btc);
}

int search_options_settle(SearchOptions* options) {
    // Authors alone forces btc to 2, and words alone turns a btc of 2 into 0; both or neither
    // changes nothing. The result is 1 only on a change, so callers redraw just then: {1,0,0}
    // becomes {1,0,2} and returns 1.
    if (options->bta == 1 && options->btb == 0 && options->btc != 2) {
        options->btc = 2;
        return 1;
    }
    if (options->btb == 1 && options->bta == 0 && options->btc == 2) {
        options->btc = 0;
        return 1;
    }
    return 0;
}
