// Encoding of extended modules: header, packed patterns, instruments with their
// delta-coded 16-bit samples.
#include <cstdio>
#include <cstring>

#include "musicgen/xm.h"

// put16 and put32 write little-endian, so put32(0x01020304) emits 04 03 02 01.
static void put8(std::vector<uint8_t>* out, int v) { out->push_back((uint8_t)v); }
static void put16(std::vector<uint8_t>* out, int v) { put8(out, v & 0xFF), put8(out, (v >> 8) & 0xFF); }
static void put32(std::vector<uint8_t>* out, uint32_t v) { put16(out, v & 0xFFFF), put16(out, v >> 16); }

// Writes exactly size bytes: longer text is cut short and shorter text is padded with zero bytes,
// so a full-length field has no terminator.
static void put_text(std::vector<uint8_t>* out, const std::string& text, size_t size) {
    for (size_t i = 0; i < size; i++) put8(out, i < text.size() ? text[i] : 0);
}

static void put_header(std::vector<uint8_t>* out, const XmModule& m) {
    put_text(out, "Extended Module: ", 17);
    put_text(out, m.name, 20);
    put8(out, 0x1A);
    put_text(out, "quorle-musicgen", 20);
    put16(out, 0x0104);
    // The header size counts from this field: 4 for the field, plus eight 16-bit values (16), plus
    // the 256-byte order table, gives 276.
    put32(out, 276);
    put16(out, (int)m.order.size());
    put16(out, m.restart);
    put16(out, m.channels);
    put16(out, (int)m.patterns.size());
    put16(out, (int)m.instruments.size());
    put16(out, 1);  // linear frequency table
    put16(out, m.tempo);
    put16(out, m.bpm);
    // The order table is always 256 bytes; unused slots are 0, and entries past the 256th are not
    // written.
    for (int i = 0; i < 256; i++) put8(out, i < (int)m.order.size() ? m.order[i] : 0);
}

// Every cell is packed with a flag byte 0x80 | bits, followed only by the fields that are nonzero.
// An empty cell is the single byte 0x80, and note, instrument and volume give 0x87 followed by
// three bytes.
static void put_pattern(std::vector<uint8_t>* out, const XmPattern& p) {
    std::vector<uint8_t> data;
    for (const XmCell& c : p.cells) {
        int flags = (c.note ? 1 : 0) | (c.instrument ? 2 : 0) | (c.volume ? 4 : 0) | (c.effect ? 8 : 0) | (c.param ? 16 : 0);
        put8(&data, 0x80 | flags);
        if (c.note) put8(&data, c.note);
        if (c.instrument) put8(&data, c.instrument);
        if (c.volume) put8(&data, c.volume);
        if (c.effect) put8(&data, c.effect);
        if (c.param) put8(&data, c.param);
    }
    // Pattern header length 9 = 4 (this field) + 1 (packing type) + 2 (rows) + 2 (packed size).
    put32(out, 9);
    put8(out, 0);
    put16(out, p.rows);
    put16(out, (int)data.size());
    out->insert(out->end(), data.begin(), data.end());
}

// Writes the 263-byte instrument header, zero-padded up to that size, then one 40-byte sample
// header and the sample data. The 96-byte note map is all zero, so every note plays sample 0.
static void put_instrument(std::vector<uint8_t>* out, const XmInstrument& ins) {
    size_t start = out->size();
    put32(out, 263);
    put_text(out, ins.name, 22);
    put8(out, 0);
    put16(out, 1);
    put32(out, 40);
    for (int i = 0; i < 96; i++) put8(out, 0);
    // Always twelve envelope points; missing points are written as (0, 0), and the point count
    // below tells the player how many are real.
    for (int i = 0; i < 12; i++) {
        int x = i < (int)ins.envelope.size() ? ins.envelope[i].first : 0;
        int y = i < (int)ins.envelope.size() ? ins.envelope[i].second : 0;
        put16(out, x), put16(out, y);
    }
    for (int i = 0; i < 24; i++) put16(out, 0);  // no panning envelope
    put8(out, (int)ins.envelope.size());
    put8(out, 0);
    put8(out, ins.sustain_point < 0 ? 0 : ins.sustain_point);
    put8(out, 0), put8(out, 0);           // volume loop
    put8(out, 0), put8(out, 0), put8(out, 0);  // panning sustain and loop
    // Bit 1 turns the volume envelope on, and bit 2 adds sustain only when a sustain point is set.
    put8(out, ins.envelope.empty() ? 0 : 1 | (ins.sustain_point >= 0 ? 2 : 0));
    put8(out, 0);
    put8(out, 0);  // vibrato type: sine
    put8(out, ins.vibrato_sweep), put8(out, ins.vibrato_depth), put8(out, ins.vibrato_rate);
    put16(out, ins.fadeout);
    while (out->size() - start < 263) put8(out, 0);

    const XmSample& s = ins.sample;
    // Lengths and loop bounds are in bytes, so 16-bit sample counts are doubled.
    put32(out, (uint32_t)s.data.size() * 2);
    put32(out, (uint32_t)s.loop_start * 2);
    put32(out, (uint32_t)s.loop_length * 2);
    put8(out, s.volume);
    // Negative values are written as a two's-complement byte, so a relative note of -12 becomes
    // 0xF4.
    put8(out, s.finetune & 0xFF);
    // Bit 0 is a forward loop, set only when the loop length is positive, and 0x10 marks the data
    // as 16-bit.
    put8(out, (s.loop_length > 0 ? 1 : 0) | 0x10);  // forward loop, 16-bit
    put8(out, s.panning);
    put8(out, s.relative_note & 0xFF);
    put8(out, 0);
    put_text(out, ins.name, 22);
    // Each sample is stored as its difference from the previous one, wrapping in 16 bits; 100,
    // 150, 120 is written as 100, 50, -30.
    int16_t previous = 0;
    for (int16_t v : s.data) {
        put16(out, (uint16_t)(v - previous));
        previous = v;
    }
}

// Header first, then all patterns, then all instruments, matching the counts the header announces.
std::vector<uint8_t> xm_encode(const XmModule& m) {
    std::vector<uint8_t> out;
    put_header(&out, m);
    for (const XmPattern& p : m.patterns) put_pattern(&out, p);
    for (const XmInstrument& ins : m.instruments) put_instrument(&out, ins);
    return out;
}

// The whole file is built in memory before opening, and an open failure, a short write or a failed
// close each print the path and return 0.
int xm_write(const std::string& path, const XmModule& module) {
    std::vector<uint8_t> bytes = xm_encode(module);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 0;
    }
    size_t n = std::fwrite(bytes.data(), 1, bytes.size(), f);
    if (std::fclose(f) != 0 || n != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 0;
    }
    return 1;
}
