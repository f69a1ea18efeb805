// What the settings tests share: the file a first run writes, and finding the
// dialog's controls by their texts.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "shell/config_dialog.h"

// The registry file exactly as the first run leaves it.
inline const char* const FIRST_RUN_FILE =
    "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n"
    "\"panel\"=\"0\"\n\"format\"=\"1\"\n\"music\"=\"2\"\n\"mode\"=\"2\"\n\"cursor\"=\"1\"\n"
    "\"sleep\"=\"2000\"\n\"pagefx\"=\"1\"\n\"covers\"=\"1\"\n\"history\"=\"1\"\n"
    "\"bta\"=\"1\"\n\"btc\"=\"2\"\n\"btb\"=\"0\"\n\n";

// The index of the control with this id and (UTF-8) text.
inline int index_of(int id, const char* utf8) {
    for (int i = 0; i < CONFIG_CONTROL_COUNT; i++)
        if (CONFIG_CONTROLS[i].id == id && cp1250_to_utf8(CONFIG_CONTROLS[i].text) == utf8) return i;
    ADD_FAILURE() << "no control " << id << " " << utf8;
    return 0;
}

// The texts of the checked radio buttons, in template order.
inline std::string checked_texts(const ConfigDialogState& state) {
    std::string out;
    for (int i = 0; i < CONFIG_CONTROL_COUNT; i++)
        if (state.checked[i]) out += (out.empty() ? "" : ", ") + cp1250_to_utf8(CONFIG_CONTROLS[i].text);
    return out;
}
