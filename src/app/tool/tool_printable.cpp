// Names written one to a line: a file name may hold any byte but 0.
#include <cstdio>

#include "app/tool/tool.h"

std::string tool_printable(const char* name) {
    std::string out;
    for (const unsigned char* p = (const unsigned char*)name; *p; p++) {
        char escape[8];
        if (*p == '\\') out += "\\\\";
        else if (*p == '\t') out += "\\t";
        else if (*p == '\n') out += "\\n";
        else if (*p == '\r') out += "\\r";
        else if (*p < 0x20 || *p == 0x7F) std::snprintf(escape, sizeof escape, "\\x%02X", *p), out += escape;
        else out += (char)*p;
    }
    return out;
}
