// Four original songs. A song is a list of sections; each section is one pattern
// of four bars of sixteen rows, with four chords (scale degrees of the key), the
// parts that play, and up to four bars of melody written as scale degrees:
// '1'..'9' a degree ('8' and '9' an octave up), '.' holds, '-' releases.
#include "musicgen/songs.h"

#include "musicgen/instruments.h"

// Bit flags OR-ed into Section::parts; each set bit makes section_pattern write that part in all
// four bars.
enum Part { DRUMS = 1, BASS = 2, PAD = 4, ARP = 8, LEAD = 16 };

// One section becomes one 64-row pattern, so its index in SongDef::sections is the pattern number
// that SongDef::order refers to.
struct Section {
    // Chord of each bar as a scale degree, 1 to 7; it sets the bass root, the pad triad and the
    // arpeggio tones for that bar.
    int chords[4];
    int parts;
    // Melody of each bar; a null entry leaves that bar's lead channel empty, and only the first
    // sixteen characters are read.
    const char* melody[4];
};

struct SongDef {
    const char* file;
    const char* name;
    // bpm and tempo go straight into the module header, where tempo is the number of ticks per
    // row.
    int bpm, tempo;
    int key;          // note number of the key's root in the bass octave
    bool minor;
    const char* kick; const char* snare; const char* hat;  // 16 steps each
    const char* bass;   // 'x' root, 'o' octave, 'f' fifth, '.' rest
    const char* arp;    // '0'..'3': chord tone (the fourth is the octave), '.' rest
    int arp_instrument, lead_instrument;
    std::vector<Section> sections;
    // Positions in the song, each an index into sections; restart is the order position that
    // playback returns to after the end.
    std::vector<uint8_t> order;
    int restart;
};

// Each pattern row holds CH_COUNT cells, and this count is also the module's channel count; the
// enumerators before it give each part its own column.
enum Channel { CH_KICK, CH_SNARE, CH_HAT, CH_BASS, CH_PAD1, CH_PAD2, CH_PAD3, CH_ARP, CH_LEAD, CH_COUNT = 10 };

static const int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
static const int MINOR[7] = {0, 2, 3, 5, 7, 8, 10};

// Semitones above the key of scale degree d (1-based; may go past 7).
static int degree(const SongDef& s, int d) {
    // Example: in minor, degree 6 gives i = 5 and MINOR[5] = 8 semitones; degree 9 gives i = 8, so
    // scale[1] + 12 = 14.
    const int* scale = s.minor ? MINOR : MAJOR;
    int i = d - 1;
    return scale[i % 7] + 12 * (i / 7);
}

// Cells are stored row by row, so row r, channel c is at index r * CH_COUNT + c.
static XmCell& cell(XmPattern* p, int row, int channel) {
    return p->cells[(size_t)row * CH_COUNT + channel];
}

static void play(XmPattern* p, int row, int channel, int note, int instrument, int volume) {
    XmCell& c = cell(p, row, channel);
    c.note = (uint8_t)note;
    c.instrument = (uint8_t)instrument;
    // The volume column encodes a set-volume as 0x10 plus 0..64, so 56 is stored as 0x48.
    c.volume = (uint8_t)(0x10 + volume);
}

// Steps are sixteenth notes, so the drum strings index directly by step; note 49 is C-4, the pitch
// the samples sound at unchanged.
static void drums(const SongDef& s, XmPattern* p, int bar, bool last_section_bar) {
    for (int step = 0; step < 16; step++) {
        int row = bar * 16 + step;
        if (s.kick[step] == 'x') play(p, row, CH_KICK, 49, INS_KICK, 64);
        // The fill adds snares on steps 12 and 14 of the section's last bar, rising in volume: 36
        // + 24 = 60 and 36 + 28 = 64.
        bool fill = last_section_bar && step >= 12 && step % 2 == 0;
        if (s.snare[step] == 'x' || fill) play(p, row, CH_SNARE, 49, INS_SNARE, fill ? 36 + step * 2 : 56);
        // Hats on the off-beat (step 2 of each beat) are accented at 40 against 24 elsewhere.
        if (s.hat[step] == 'x') play(p, row, CH_HAT, 49, INS_HAT, step % 4 == 2 ? 40 : 24);
    }
}

static void bass(const SongDef& s, XmPattern* p, int bar, int root) {
    for (int step = 0; step < 16; step++) {
        char c = s.bass[step];
        // Any character other than x, o or f gives -1 and leaves the cell empty, so '.' and any
        // other character are rests.
        int offset = c == 'x' ? 0 : c == 'o' ? 12 : c == 'f' ? 7 : -1;
        if (offset >= 0) play(p, bar * 16 + step, CH_BASS, root + offset, INS_BASS, 52);
    }
}

// Stacks thirds in the scale from the chord degree, such as 1, 3 and 5 or 7, 9 and 11, one voice
// per pad channel. They are struck on the bar's first row an octave above the key and left to
// ring.
static void pad(const SongDef& s, XmPattern* p, int bar, int chord) {
    for (int k = 0; k < 3; k++)
        play(p, bar * 16, CH_PAD1 + k, s.key + 12 + degree(s, chord + 2 * k), INS_PAD, 40);
}

static void arp(const SongDef& s, XmPattern* p, int bar, int chord) {
    for (int step = 0; step < 16; step++) {
        char c = s.arp[step];
        if (c < '0' || c > '3') continue;
        // '0', '1' and '2' give root, third and fifth of the chord; '3' is the root an octave up
        // rather than the seventh.
        int tone = c == '3' ? degree(s, chord) + 12 : degree(s, chord + 2 * (c - '0'));
        // Notes are two octaves above the key; steps on the beat (step % 4 == 0) play at 44, the
        // rest at 32.
        play(p, bar * 16 + step, CH_ARP, s.key + 24 + tone, s.arp_instrument, step % 4 == 0 ? 44 : 32);
    }
}

static void melody(const SongDef& s, XmPattern* p, int bar, const char* line) {
    // Stops at sixteen steps, at the string's end or at once for a null line, so shorter strings
    // leave the rest of the bar empty.
    for (int step = 0; line && step < 16 && line[step]; step++) {
        char c = line[step];
        if (c >= '1' && c <= '9') play(p, bar * 16 + step, CH_LEAD, s.key + 24 + degree(s, c - '0'), s.lead_instrument, 50);
        // Note 97 is the key-off, written without an instrument so that only the sounding lead
        // note is released.
        if (c == '-') cell(p, bar * 16 + step, CH_LEAD).note = 97;
    }
}

static XmPattern section_pattern(const SongDef& s, const Section& sec) {
    XmPattern p;
    p.rows = 64;
    p.cells.resize((size_t)p.rows * CH_COUNT);
    for (int bar = 0; bar < 4; bar++) {
        int chord = sec.chords[bar];
        // Example: in the theme, key 34 and chord 6 in minor give 34 + 8 = 42.
        int root = s.key + degree(s, chord);
        if (sec.parts & DRUMS) drums(s, &p, bar, bar == 3);
        // The bass drops an octave unless that would fall below note 13. Example: root 42 plays at
        // 30, while root 24 stays at 24, because 24 - 12 = 12.
        if (sec.parts & BASS) bass(s, &p, bar, root - 12 < 13 ? root : root - 12);
        if (sec.parts & PAD) pad(s, &p, bar, chord);
        if (sec.parts & ARP) arp(s, &p, bar, chord);
        if (sec.parts & LEAD) melody(s, &p, bar, sec.melody[bar]);
    }
    return p;
}

static XmModule build(const SongDef& s) {
    XmModule m;
    m.name = s.name;
    m.channels = CH_COUNT;
    m.tempo = s.tempo;
    m.bpm = s.bpm;
    m.order = s.order;
    m.restart = s.restart;
    // Each module carries its own copy of every instrument, so the INS_* numbers written in the
    // cells are 1-based positions in this vector.
    m.instruments = make_instruments();
    // Patterns are pushed in section order, so pattern n is sections[n].
    for (const Section& sec : s.sections) m.patterns.push_back(section_pattern(s, sec));
    return m;
}

// Every part at once, used by the sections that carry a melody.
static const int ALL = DRUMS | BASS | PAD | ARP | LEAD;

std::vector<SongFile> make_songs() {
    // The magazine's theme: A minor, i - VI - III - VII, with a singing lead.
    SongDef theme = {"theme.xm", "Quorle theme", 125, 6, 34, true,
                     "x.....x...x.....", "....x.......x...", "..x...x...x...xx", "x..x..o.x..x.fo.", "0.1.2.3.2.1.0.1.",
                     INS_BELL, INS_LEAD,
                     {{{1, 6, 3, 7}, BASS | PAD, {}},
                      {{1, 6, 3, 7}, DRUMS | BASS | PAD | ARP, {}},
                      {{1, 6, 3, 7}, ALL, {"5...3...1...3.4.", "5.......-...3.2.", "3...5...8...7.6.", "5...............-"}},
                      {{4, 1, 5, 1}, ALL, {"6...5...4...3...", "5...3...1.......", "2...3...5...7...", "8.......-......."}},
                      {{6, 7, 1, 1}, PAD | ARP, {}}},
                     {0, 1, 2, 3, 1, 2, 4, 3}, 1};
    // A slow drift in C major, pad and bell only, the melody sparse.
    SongDef drift = {"drift.xm", "Drift", 84, 6, 36, false,
                     "x...............", "................", "................", "x.......f.......", "0..1..2..3..2..1",
                     INS_BELL, INS_BELL,
                     {{{1, 6, 4, 5}, PAD | BASS, {}},
                      {{1, 6, 4, 5}, PAD | BASS | ARP, {}},
                      {{1, 6, 4, 5}, PAD | BASS | ARP | LEAD, {"3.......5.......", "6.......5...3...", "4.......6.......", "5..............."}},
                      {{2, 5, 1, 1}, PAD | ARP | LEAD | DRUMS, {"2.......4.......", "5.......7.......", "8.......5.......", "3..............."}}},
                     {0, 1, 2, 3, 2, 1}, 1};
    // An electro pulse in D minor.
    SongDef pulse = {"pulse.xm", "Pulse", 138, 6, 38, true,
                     "x...x...x...x...", "....x.......x..x", "xxxxxxxxxxxxxxxx", "xoxoxoxoxoxoxoxo", "0123012301230123",
                     INS_CHIP, INS_LEAD,
                     {{{1, 1, 6, 7}, DRUMS | BASS, {}},
                      {{1, 1, 6, 7}, DRUMS | BASS | ARP, {}},
                      {{1, 1, 6, 7}, ALL, {"8.8.7.5.8.8.7.5.", "6.6.5.3.6.5.3.2.", "1.1.3.5.6.5.3.1.", "7.7.5.4.2...-..."}},
                      {{4, 5, 1, 1}, ALL, {"4.4.6.8.6.4.3.2.", "5.5.7.9.7.5.4.3.", "8.......5.......", "1...............-"}}},
                     {0, 1, 2, 3, 2, 3, 1, 2}, 1};
    // A quick chip-tune polka in G major.
    SongDef polka = {"polka.xm", "Polka for a Byte", 150, 5, 43 - 12, false,
                     "x...x...x...x...", "..x...x...x...x.", "..x...x...x...x.", "x.f.x.f.x.f.x.f.", "..12..12..12..12",
                     INS_CHIP, INS_CHIP,
                     {{{1, 5, 5, 1}, DRUMS | BASS | ARP, {}},
                      {{1, 5, 5, 1}, ALL, {"3.4.5.5.5.4.3.2.", "2.3.4.4.4.3.2.1.", "5.6.7.7.7.6.5.4.", "3...1...1...-..."}},
                      {{4, 1, 5, 1}, ALL, {"6.6.6.5.4.4.4.3.", "3.3.3.2.1.3.5...", "4.4.4.3.2.2.2.7.", "8...5...8...-..."}}},
                     {0, 1, 2, 1, 2, 0, 1, 2, 1, 2}, 1};
    // The four songs are returned in this order, each paired with the file name that main joins to
    // OUTDIR.
    std::vector<SongFile> out;
    for (const SongDef* s : {&theme, &drift, &pulse, &polka}) out.push_back({s->file, build(*s)});
    return out;
}
