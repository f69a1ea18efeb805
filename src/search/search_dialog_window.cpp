// The search dialog as a backend shows it (platform/dialogs.h): template 100 laid out
// in the backend's dialog font with the options and results in force, and the
// commands its window passes on: the boxes kept consistent, a search and its lines,
// opening a result, closing.
#include <cstring>

#include "platform/dialogs.h"
#include "search/search.h"
#include "search/search_dialog_template.h"

static int measure(const char* text_cp1250, void*) { return dialog_text_width(text_cp1250); }

// The lines the list shows: the remembered results, then `not_found` when there is one.
static void show_lines(const char* not_found) {
    const char* lines[SEARCH_RESULT_MAX + 1];
    int count = 0;
    for (int i = 0; i < g_search_results.count && i < SEARCH_RESULT_MAX; i++) lines[count++] = g_search_results.labels[i];
    if (not_found) lines[count++] = not_found;
    dialog_search_set_lines(lines, count);
}

// The boxes as shown into the options, kept consistent; when that changed a box, the
// dialog shows it settled.
static void settle_boxes(const DialogSearchCommand& command) {
    g_search_options.bta = command.bta;
    g_search_options.btb = command.btb;
    g_search_options.btc = command.btc;
    if (search_options_settle(&g_search_options))
        dialog_search_set_boxes(g_search_options.bta, g_search_options.btb, g_search_options.btc);
}

// "Szukaj": the list empties while the search runs, then shows what it found, or the
// not-found line for a text that found nothing.
static void find(const char* typed) {
    char text[SEARCH_TEXT_MAX + 1];
    size_t length = typed ? std::strlen(typed) : 0;
    if (length > SEARCH_TEXT_MAX) length = SEARCH_TEXT_MAX;
    if (length) std::memcpy(text, typed, length);
    text[length] = 0;
    dialog_search_set_lines(nullptr, 0);
    search_dialog_find(text);
    char line[SEARCH_LINE_SIZE];
    search_not_found_line(text, line, sizeof line);
    show_lines(text[0] && g_search_results.count == 0 ? line : nullptr);
}

static void on_command(const DialogSearchCommand* command) {
    settle_boxes(*command);
    switch (command->kind) {
        case DIALOG_SEARCH_FIND: find(command->text); break;
        case DIALOG_SEARCH_CHOOSE: search_dialog_choose(command->row, command->second); break;
        case DIALOG_SEARCH_CLOSE: search_dialog_close(command->second); break;
        default: break;
    }
}

int search_dialog_show_window() {
    if (!dialog_display_open()) return 0;
    int average = 0, line_height = 0;
    dialog_font_metrics(&average, &line_height);
    DialogScale scale = search_dialog_scale(average, line_height, measure, nullptr, DIALOG_INDICATOR);
    DialogSearchForm form{};
    form.width = dialog_pixels_x(scale, SEARCH_DIALOG_W);
    form.height = dialog_pixels_y(scale, SEARCH_DIALOG_H);
    for (int i = 0; i < SEARCH_CONTROL_COUNT; i++) {
        const SearchControl& c = SEARCH_CONTROLS[i];
        form.controls[i] = DialogSearchControl{c.id, c.text, dialog_pixels_x(scale, c.x), dialog_pixels_y(scale, c.y),
                                               dialog_pixels_x(scale, c.w), dialog_pixels_y(scale, c.h)};
    }
    form.text_max = SEARCH_TEXT_MAX;
    form.bta = g_search_options.bta != 0;
    form.btb = g_search_options.btb != 0;
    form.btc = g_search_options.btc >= 0 && g_search_options.btc <= 2 ? g_search_options.btc : 0;
    const char* lines[SEARCH_RESULT_MAX];
    for (int i = 0; i < g_search_results.count && i < SEARCH_RESULT_MAX; i++) lines[i] = g_search_results.labels[i];
    form.lines = lines;
    form.line_count = g_search_results.count < SEARCH_RESULT_MAX ? g_search_results.count : SEARCH_RESULT_MAX;
    return dialog_search_show(&form, on_command);
}

int dialog_search_boxes(SearchOptions* options) {
    int bta = 0, btb = 0, btc = 0;
    if (!dialog_search_read_boxes(&bta, &btb, &btc)) return 0;
    options->bta = bta;
    options->btb = btb;
    options->btc = btc;
    return 1;
}
