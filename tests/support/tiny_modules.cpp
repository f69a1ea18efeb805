// Writes the tiny modules field by field in each format's layout.
#include "support/tiny_modules.h"

#include <cstdint>

namespace {

const int SAMPLE_BYTES = 64;

void put16le(std::string& out, uint16_t v) {
    out += (char)(v & 0xFF);
    out += (char)(v >> 8);
}
void put32le(std::string& out, uint32_t v) {
    put16le(out, (uint16_t)(v & 0xFFFF));
    put16le(out, (uint16_t)(v >> 16));
}
void put16be(std::string& out, uint16_t v) {
    out += (char)(v >> 8);
    out += (char)(v & 0xFF);
}
void put_text(std::string& out, const std::string& text, size_t size) {
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    out += field;
}
// Pads with zero bytes to a multiple of 16 (the S3M's paragraph pointers).
void pad16(std::string& out) { out.resize((out.size() + 15) / 16 * 16, '\0'); }

// A square wave, signed or unsigned 8-bit.
std::string square(bool is_unsigned) {
    std::string data;
    for (int i = 0; i < SAMPLE_BYTES; i++) {
        int v = i < SAMPLE_BYTES / 2 ? 64 : -64;
        data += (char)(is_unsigned ? v + 128 : v);
    }
    return data;
}

}  // namespace

std::string tiny_mod() {
    std::string out;
    put_text(out, "tiny", 20);
    put_text(out, "square", 22);
    put16be(out, SAMPLE_BYTES / 2);  // length in words
    out += '\0';                     // fine tune
    out += (char)48;                 // volume
    put16be(out, 0);                 // loop start
    put16be(out, SAMPLE_BYTES / 2);  // loop length
    for (int s = 1; s < 31; s++) {
        put_text(out, "", 22);
        put16be(out, 0);
        out += '\0';
        out += '\0';
        put16be(out, 0);
        put16be(out, 1);
    }
    out += (char)1;    // song length
    out += (char)127;  // restart
    put_text(out, "", 128);  // order table: pattern 0
    out += "M.K.";
    // Pattern 0: 64 rows of 4 cells; C-3 (period 214) with sample 1 on the first.
    std::string pattern(64 * 4 * 4, '\0');
    pattern[0] = (char)(214 >> 8);
    pattern[1] = (char)(214 & 0xFF);
    pattern[2] = (char)0x10;
    out += pattern;
    out += square(false);
    return out;
}

std::string tiny_s3m() {
    std::string out;
    put_text(out, "tiny", 28);
    out += '\x1A';
    out += (char)16;  // type: module
    put16le(out, 0);
    put16le(out, 2);       // orders (even)
    put16le(out, 1);       // instruments
    put16le(out, 1);       // patterns
    put16le(out, 0);       // flags
    put16le(out, 0x1320);  // tracker version
    put16le(out, 2);       // unsigned samples
    out += "SCRM";
    out += (char)64;    // global volume
    out += (char)6;     // speed
    out += (char)125;   // tempo
    out += (char)0xB0;  // stereo, master volume 48
    out += '\0';        // click removal
    out += '\0';        // no panning table
    put_text(out, "", 8);
    put16le(out, 0);    // no special data
    std::string channels(32, (char)255);
    channels[0] = 0;  // left 1
    channels[1] = 8;  // right 1
    out += channels;
    out += '\0';          // order 0: pattern 0
    out += (char)255;     // end of the song
    size_t instrument_pointer = out.size();
    put16le(out, 0);
    size_t pattern_pointer = out.size();
    put16le(out, 0);
    pad16(out);

    size_t instrument = out.size();
    out[instrument_pointer] = (char)((instrument / 16) & 0xFF);
    out[instrument_pointer + 1] = (char)((instrument / 16) >> 8);
    out += (char)1;  // a sample
    put_text(out, "square", 12);
    size_t memseg = out.size();
    put_text(out, "", 3);
    put32le(out, SAMPLE_BYTES);
    put32le(out, 0);
    put32le(out, SAMPLE_BYTES);
    out += (char)48;  // volume
    out += '\0';
    out += '\0';      // not packed
    out += (char)1;   // looped
    put32le(out, 8363);
    put_text(out, "", 12);
    put_text(out, "square", 28);
    out += "SCRS";
    pad16(out);

    size_t pattern = out.size();
    out[pattern_pointer] = (char)((pattern / 16) & 0xFF);
    out[pattern_pointer + 1] = (char)((pattern / 16) >> 8);
    std::string rows;
    rows += (char)0x20;  // channel 0: note and instrument
    rows += (char)0x40;  // C-4
    rows += (char)1;
    rows += '\0';        // end of row 0
    for (int r = 1; r < 64; r++) rows += '\0';
    put16le(out, (uint16_t)(rows.size() + 2));
    out += rows;
    pad16(out);

    size_t data = out.size();
    out[memseg] = (char)(((data / 16) >> 16) & 0xFF);
    out[memseg + 1] = (char)((data / 16) & 0xFF);
    out[memseg + 2] = (char)(((data / 16) >> 8) & 0xFF);
    out += square(true);
    return out;
}

std::string tiny_it() {
    std::string out;
    out += "IMPM";
    put_text(out, "tiny", 26);
    put16le(out, 0x1004);  // pattern row highlight
    put16le(out, 2);       // orders
    put16le(out, 0);       // instruments
    put16le(out, 1);       // samples
    put16le(out, 1);       // patterns
    put16le(out, 0x0214);  // made with
    put16le(out, 0x0200);  // compatible with
    put16le(out, 1);       // stereo, samples only
    put16le(out, 0);       // special
    out += (char)128;      // global volume
    out += (char)48;       // mix volume
    out += (char)6;        // speed
    out += (char)125;      // tempo
    out += (char)128;      // separation
    out += '\0';
    put16le(out, 0);       // no message
    put32le(out, 0);
    put32le(out, 0);
    out += std::string(64, (char)32);  // channel panning: centre
    out += std::string(64, (char)64);  // channel volume
    out += '\0';           // order 0: pattern 0
    out += (char)255;      // end of the song
    size_t sample_offset = out.size();
    put32le(out, 0);
    size_t pattern_offset = out.size();
    put32le(out, 0);

    size_t sample = out.size();
    for (int i = 0; i < 4; i++) out[sample_offset + i] = (char)((sample >> (8 * i)) & 0xFF);
    out += "IMPS";
    put_text(out, "square", 12);
    out += '\0';
    out += (char)64;    // global volume
    out += (char)0x11;  // a sample, looped
    out += (char)64;    // volume
    put_text(out, "square", 26);
    out += (char)1;     // signed
    out += '\0';        // no default panning
    put32le(out, SAMPLE_BYTES);
    put32le(out, 0);
    put32le(out, SAMPLE_BYTES);
    put32le(out, 8363);
    put32le(out, 0);
    put32le(out, 0);
    size_t data_pointer = out.size();
    put32le(out, 0);
    put32le(out, 0);  // no vibrato

    size_t pattern = out.size();
    for (int i = 0; i < 4; i++) out[pattern_offset + i] = (char)((pattern >> (8 * i)) & 0xFF);
    std::string rows;
    rows += (char)0x81;  // channel 1, a mask follows
    rows += (char)0x03;  // note and sample
    rows += (char)60;    // C-5
    rows += (char)1;
    rows += '\0';        // end of row 0
    for (int r = 1; r < 64; r++) rows += '\0';
    put16le(out, (uint16_t)rows.size());
    put16le(out, 64);
    put32le(out, 0);
    out += rows;

    size_t data = out.size();
    for (int i = 0; i < 4; i++) out[data_pointer + i] = (char)((data >> (8 * i)) & 0xFF);
    out += square(false);
    return out;
}
