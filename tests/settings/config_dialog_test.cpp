// The configuration dialog without a display: its template, settings to control
// states and back, and the dialog-unit scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <string>

#include "platform/codepage.h"
#include "shell/config_dialog.h"

#include "settings_fixture.h"

namespace {

// The test counts control kinds across the whole template: 20 radios, 3 hidden controls and 3
// buttons, where the default button counts as one. Radios, and only radios, carry a setting member
// pointer.
TEST(ConfigTemplate, ControlsAsTheTemplateLists) {
    EXPECT_STREQ(CONFIG_TITLE, "Konfiguracja - Quorle #2");
    int radios = 0, hidden = 0, buttons = 0;
    for (const ConfigControl& c : CONFIG_CONTROLS) {
        radios += c.kind == CONFIG_RADIO;
        hidden += c.hidden;
        buttons += c.kind == CONFIG_BUTTON || c.kind == CONFIG_DEFAULT_BUTTON;
        EXPECT_EQ(c.kind == CONFIG_RADIO, c.setting != nullptr) << c.id;
    }
    EXPECT_EQ(radios, 20);
    EXPECT_EQ(hidden, 3);
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(CONFIG_CONTROLS[0].kind, CONFIG_DEFAULT_BUTTON);
    EXPECT_EQ(CONFIG_CONTROLS[CONFIG_CONTROL_COUNT - 1].kind, CONFIG_CREDIT);
}

// Control texts are stored in CP1250, so each is converted before it is compared. All controls are
// scanned because an id can belong to more than one control.
TEST(ConfigTemplate, PolishTextsConvertToUtf8) {
    struct Case {
        int id;
        const char* utf8;
    } cases[] = {
        {110, "Jakość dźwięku:"}, {119, "doskonała"}, {122, "opóźnienie wył. kursora:"},
        {126, "Zapisz ustawienia i uruchom"}, {130, "software (zalecany)"}, {125, "Efekt zmiany stron:"},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const ConfigControl& control : CONFIG_CONTROLS)
            found = found || (control.id == c.id && cp1250_to_utf8(control.text) == c.utf8);
        EXPECT_TRUE(found) << c.utf8;
    }
}

// Each of these ids appears on more than one control, and the lookup must return the radio. An
// unknown id gives -1, and the sleep id leads to the edit field.
TEST(ConfigTemplate, RepeatedIdsReachTheRadioButtonFirst) {
    for (int id : {113, 116, 122, 125, 129, 132}) {
        int index = config_control_index(id);
        ASSERT_GE(index, 0) << id;
        EXPECT_EQ(CONFIG_CONTROLS[index].kind, CONFIG_RADIO) << id;
    }
    EXPECT_EQ(config_control_index(999), -1);
    EXPECT_EQ(CONFIG_CONTROLS[config_control_index(CONFIG_ID_SLEEP)].kind, CONFIG_EDIT);
}

// Radios are grouped by the member they set. Only the first radio of each member carries the group
// flag, and any radio without it must follow one that does. There are eight members in all.
TEST(ConfigTemplate, EveryGroupStartsWithAGroupButton) {
    std::vector<int32_t Settings::*> started;
    for (const ConfigControl& c : CONFIG_CONTROLS) {
        if (c.kind != CONFIG_RADIO) continue;
        bool known = std::find(started.begin(), started.end(), c.setting) != started.end();
        if (c.group) EXPECT_FALSE(known) << "second group start at " << c.id;
        else EXPECT_TRUE(known) << "button " << c.id << " before its group";
        if (!known) started.push_back(c.setting);
    }
    EXPECT_EQ(started.size(), 8u);
}

// The default settings check one choice in each of the eight groups, and the sleep field shows
// 2000 as text.
TEST(ConfigLogic, FirstRunChoicesAreShown) {
    ConfigDialogState state;
    config_state_from_settings(SETTINGS_DEFAULTS, &state);
    EXPECT_EQ(checked_texts(state), "16-bit, dobra, 1, 2 kolumny, software (zalecany), fajowy, tak, tak");
    EXPECT_STREQ(state.sleep_text, "2000");
    EXPECT_TRUE(state.checked[index_of(135, "tak")]);
    EXPECT_TRUE(state.checked[index_of(137, "tak")]);
}

// Each case changes one setting from the defaults. Its button must be checked, exactly one button
// of that setting's group may be checked, and reading the state back must restore the value.
TEST(ConfigLogic, EachValueChecksItsButton) {
    struct Case {
        int32_t Settings::*setting;
        int32_t value;
        int id;
    } cases[] = {
        {&Settings::mode, 0, 111},    {&Settings::mode, 1, 112},    {&Settings::mode, 3, 114},
        {&Settings::music, 0, 116},   {&Settings::music, 1, 117},   {&Settings::music, 3, 119},
        {&Settings::panel, 1, 122},   {&Settings::format, 0, 124},  {&Settings::cursor, 0, 129},
        {&Settings::pagefx, 0, 132},  {&Settings::covers, 0, 134},  {&Settings::history, 0, 136},
    };
    for (const Case& c : cases) {
        Settings settings = SETTINGS_DEFAULTS;
        settings.*c.setting = c.value;
        ConfigDialogState state;
        config_state_from_settings(settings, &state);
        int index = config_control_index(c.id);
        EXPECT_TRUE(state.checked[index]) << c.id;
        int in_group = 0;
        for (int i = 0; i < CONFIG_CONTROL_COUNT; i++) in_group += CONFIG_CONTROLS[i].setting == c.setting && state.checked[i];
        EXPECT_EQ(in_group, 1) << c.id;
        Settings back = SETTINGS_DEFAULTS;
        config_settings_from_state(state, &back);
        EXPECT_EQ(back.*c.setting, c.value) << c.id;
    }
}

// Ids 134 and 135 share the covers group, so checking "nie" gives covers 0. The history buttons
// keep their default check and read back as 1.
TEST(ConfigLogic, ChangedChoicesAreTaken) {
    ConfigDialogState state;
    config_state_from_settings(SETTINGS_DEFAULTS, &state);
    state.checked[index_of(118, "dobra")] = 0;
    state.checked[index_of(116, "cisza")] = 1;
    state.checked[index_of(135, "tak")] = 0;
    state.checked[index_of(134, "nie")] = 1;
    std::strcpy(state.sleep_text, "500");
    Settings settings = SETTINGS_DEFAULTS;
    config_settings_from_state(state, &settings);
    EXPECT_EQ(settings.music, 0);
    EXPECT_EQ(settings.covers, 0);
    EXPECT_EQ(settings.sleep, 500);
    EXPECT_EQ(settings.history, 1);
}

// Every value lies outside the buttons' ranges, so no radio is checked. Reading back leaves every
// member as it was, byte for byte. This includes sleep, which round-trips through its text as
// 2000.
TEST(ConfigLogic, ValuesOutsideTheRangesCheckNothingAndSurvive) {
    Settings odd{5, -1, 7, 9, 2, 2000, 4, 3, 2};
    ConfigDialogState state;
    config_state_from_settings(odd, &state);
    EXPECT_EQ(checked_texts(state), "");
    Settings saved = odd;
    config_settings_from_state(state, &saved);
    EXPECT_EQ(std::memcmp(&saved, &odd, sizeof odd), 0);
}

// Mode 1 belongs only to a hidden button. No visible mode button is checked, yet saving keeps mode
// 1.
TEST(ConfigLogic, HiddenEightBitStaysChosen) {
    Settings settings = SETTINGS_DEFAULTS;
    settings.mode = 1;
    ConfigDialogState state;
    config_state_from_settings(settings, &state);
    int shown_checked = 0;
    for (int i = 0; i < CONFIG_CONTROL_COUNT; i++)
        shown_checked += CONFIG_CONTROLS[i].setting == &Settings::mode && !CONFIG_CONTROLS[i].hidden && state.checked[i];
    EXPECT_EQ(shown_checked, 0);
    Settings saved = SETTINGS_DEFAULTS;
    config_settings_from_state(state, &saved);
    EXPECT_EQ(saved.mode, 1);
}

// The field converts as follows: empty gives 0, leading zeros still read as decimal (00042 gives
// 42), and a value past the int32 range is clamped to INT32_MAX.
TEST(ConfigLogic, NumberFieldConversion) {
    struct Case {
        const char* text;
        int32_t sleep;
    } cases[] = {{"", 0}, {"500", 500}, {"0", 0}, {"00042", 42}, {"99999999999", INT32_MAX}};
    for (const Case& c : cases) {
        ConfigDialogState state;
        config_state_from_settings(SETTINGS_DEFAULTS, &state);
        std::strcpy(state.sleep_text, c.text);
        Settings settings = SETTINGS_DEFAULTS;
        config_settings_from_state(state, &settings);
        EXPECT_EQ(settings.sleep, c.sleep) << '"' << c.text << '"';
    }
}

// The buffer is filled with '1' and has no terminator. Reading is limited to 127 characters, and
// that many digits clamp to INT32_MAX.
TEST(ConfigLogic, UnterminatedFieldIsReadUpTo127Characters) {
    ConfigDialogState state;
    config_state_from_settings(SETTINGS_DEFAULTS, &state);
    std::memset(state.sleep_text, '1', sizeof state.sleep_text);
    Settings settings = SETTINGS_DEFAULTS;
    config_settings_from_state(state, &settings);
    EXPECT_EQ(settings.sleep, INT32_MAX);
}

// A negative value keeps its minus sign in the field's text.
TEST(ConfigLogic, NegativeSleepIsShownAsItsText) {
    Settings settings = SETTINGS_DEFAULTS;
    settings.sleep = -40;
    ConfigDialogState state;
    config_state_from_settings(settings, &state);
    EXPECT_STREQ(state.sleep_text, "-40");
}

// A fake font: every character is `per_char` pixels wide.
int fake_width(const char* text, void* context) { return (int)std::strlen(text) * *(int*)context; }

// The results fit base_x/4 and base_y/8 pixels per unit, rounded to nearest. For example, 227·6/4
// = 340.5 gives 341, 144·13/8 = 234, and 10·13/8 = 16.25 gives 16.
TEST(ConfigScaleTest, DialogUnitsToPixels) {
    ConfigScale scale{6, 13};
    EXPECT_EQ(config_pixels_x(scale, 227), 341);
    EXPECT_EQ(config_pixels_y(scale, 144), 234);
    EXPECT_EQ(config_pixels_x(scale, 0), 0);
    EXPECT_EQ(config_pixels_y(scale, 10), 16);
}

// At 4 pixels per character, every text already fits, so -1 comes back as the overflow and the
// base units stay unchanged.
TEST(ConfigScaleTest, NarrowFontKeepsTheBaseUnits) {
    int per_char = 4;
    ConfigScale scale = config_dialog_scale(6, 13, fake_width, &per_char, 17);
    EXPECT_EQ(scale.base_x, 6);
    EXPECT_EQ(scale.base_y, 13);
    EXPECT_EQ(config_first_overflow(scale, fake_width, &per_char, 17, 13), -1);
}

// At 8 pixels per character, some control overflows at the base units. The scale widens base_x
// until nothing overflows, and one step smaller overflows again, which proves the result is the
// minimum.
TEST(ConfigScaleTest, WideFontWidensUntilEveryTextFits) {
    int per_char = 8;
    ConfigScale base{6, 13};
    int overflow = config_first_overflow(base, fake_width, &per_char, 17, 13);
    ASSERT_GE(overflow, 0);
    ConfigScale scale = config_dialog_scale(6, 13, fake_width, &per_char, 17);
    EXPECT_GT(scale.base_x, 6);
    EXPECT_EQ(config_first_overflow(scale, fake_width, &per_char, 17, 13), -1);
    ConfigScale one_less{scale.base_x - 1, 13};
    EXPECT_GE(config_first_overflow(one_less, fake_width, &per_char, 17, 13), 0) << "the scale is the smallest that fits";
}

TEST(ConfigScaleTest, TwoLineCreditNeedsTwoLinesOfHeight) {
    int per_char = 1;
    ConfigScale scale{6, 13};
    EXPECT_EQ(config_first_overflow(scale, fake_width, &per_char, 17, 13), -1);
    EXPECT_EQ(config_first_overflow(scale, fake_width, &per_char, 17, 40), 0) << "buttons first";
    // The width of multi-line text is that of its longest line: "abcd" is 4 characters at 1 pixel
    // each.
    EXPECT_EQ(config_text_lines_width("ab\nabcd\n", fake_width, &per_char), 4);
}

// A control counts as seen when it is not hidden and lies wholly inside the dialog's size in
// dialog units.
bool seen(const ConfigControl& c) {
    return !c.hidden && c.x + c.w <= CONFIG_DIALOG_W && c.y + c.h <= CONFIG_DIALOG_H;
}

// At the scale of the usual 8-point font, controls that the reader sees do not overlap,
// apart from group boxes around their buttons.
TEST(ConfigScaleTest, ShownControlsDoNotOverlap) {
    ConfigScale scale{6, 13};
    struct Box {
        int l, t, r, b;
    };
    auto box = [&](const ConfigControl& c) {
        return Box{config_pixels_x(scale, c.x), config_pixels_y(scale, c.y), config_pixels_x(scale, c.x + c.w),
                   config_pixels_y(scale, c.y + c.h)};
    };
    for (int i = 0; i < CONFIG_CONTROL_COUNT; i++) {
        const ConfigControl& a = CONFIG_CONTROLS[i];
        if (!seen(a) || a.kind == CONFIG_GROUP_BOX) continue;
        for (int j = i + 1; j < CONFIG_CONTROL_COUNT; j++) {
            const ConfigControl& b = CONFIG_CONTROLS[j];
            if (!seen(b) || b.kind == CONFIG_GROUP_BOX) continue;
            Box p = box(a), q = box(b);
            // Strict comparisons let controls share an edge without counting as an overlap. Group
            // boxes were skipped above because they enclose their buttons.
            bool overlap = p.l < q.r && q.l < p.r && p.t < q.b && q.t < p.b;
            EXPECT_FALSE(overlap) << a.id << " and " << b.id;
        }
    }
}

}  // namespace
