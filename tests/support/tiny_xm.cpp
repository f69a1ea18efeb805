// Writes the tiny module field by field in the XM layout (little-endian).
#include "support/tiny_xm.h"

#include <cstdint>

static void put16(std::string& out, uint16_t v) {
    out += (char)(v & 0xFF);
    out += (char)(v >> 8);
}
static void put32(std::string& out, uint32_t v) {
    put16(out, (uint16_t)(v & 0xFFFF));
    put16(out, (uint16_t)(v >> 16));
}
static void put_text(std::string& out, const std::string& text, size_t size) {
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    out += field;
}

static void put_header(std::string& out) {
    out += "Extended Module: ";
    put_text(out, "tiny", 20);
    out += '\x1A';
    put_text(out, "quorle tests", 20);
    put16(out, 0x0104);
    put32(out, 276);   // header size from this field on
    put16(out, 1);     // song length
    put16(out, 0);     // restart position
    put16(out, 2);     // channels
    put16(out, 1);     // patterns
    put16(out, 1);     // instruments
    put16(out, 1);     // linear frequency table
    put16(out, 6);     // ticks per row
    put16(out, 125);   // beats per minute
    put_text(out, "", 256);  // order table: pattern 0
}

// 16 rows: C-4 with instrument 1 on the first row of channel 1, every other cell empty.
static void put_pattern(std::string& out) {
    std::string rows;
    rows += '\x83';  // packed cell: note and instrument follow
    rows += (char)49;
    rows += (char)1;
    rows += '\x80';
    for (int r = 1; r < 16; r++) rows += "\x80\x80";
    put32(out, 9);
    out += '\0';
    put16(out, 16);
    put16(out, (uint16_t)rows.size());
    out += rows;
}

static void put_instrument(std::string& out) {
    std::string head;
    put_text(head, "square", 22);
    head += '\0';
    put16(head, 1);           // samples
    put32(head, 40);          // sample header size
    put_text(head, "", 96 + 48 + 48 + 6 + 2 + 2 + 4 + 2 + 2);  // keymap, envelopes, vibrato, fadeout
    head.resize(263 - 4, '\0');
    put32(out, 263);
    out += head;
    const int length = 64;
    put32(out, length);
    put32(out, 0);            // loop start
    put32(out, length);       // loop length
    out += (char)48;          // volume
    out += '\0';              // fine tune
    out += '\x01';            // forward loop, 8-bit
    out += (char)128;         // panning
    out += '\0';              // relative note
    out += '\0';
    put_text(out, "square", 22);
    // Delta-coded samples: 32 at +60, 32 at -60.
    for (int i = 0; i < length; i++) out += (char)(i == 0 ? 60 : i == length / 2 ? -120 : 0);
}

std::string tiny_xm() {
    std::string out;
    put_header(out);
    put_pattern(out);
    put_instrument(out);
    return out;
}
