// The parser's character source and delimiter test: what byte comes next, and
// whether it ends the token being gathered. Inline: they run once or twice per byte.
#pragma once
#include "markup/pml_internal.h"

// Whether another byte can be read: the input has more data or a tab still owes
// spaces (a tab that is the last byte of an archive entry still gives all of them).
inline int pml_more(const PmlParser* parser) { return parser->tab_owed > 0 || parser->at < parser->end; }

// The next byte of input: tabs expanded to the next multiple of 8, line ends given
// as spaces outside preformatted mode.
inline unsigned char pml_next_char(PmlParser* parser) {
    if (parser->tab_owed > 0) {
        parser->tab_owed--;
        parser->column++;
        return ' ';
    }
    unsigned char c = *parser->at++;
    unsigned char delivered = c;
    if (c == '\t') {
        delivered = ' ';
        parser->tab_owed = PML_TAB_WIDTH - 1 - parser->column % PML_TAB_WIDTH;
    } else if ((c == '\r' || c == '\n') && !parser->in_pre) {
        delivered = ' ';
    }
    parser->column++;
    if (c == '\n') parser->column = 0;
    return delivered;
}

// Whether c ends a token in the current state; sets space_seen and line_seen and
// may change tag_pending.
inline int pml_is_delimiter(PmlParser* parser, unsigned char c) {
    parser->space_seen = 0;
    parser->line_seen = 0;
    if (c == ' ' && !parser->in_pre && !parser->in_tag) {
        parser->space_seen = 1;
        return 1;
    }
    if (c == '>' && parser->tag_pending) {
        parser->tag_pending = 0;
        return 1;
    }
    if (c == PML_END_BYTE) return 1;
    if (c == '<' && !parser->in_tag) {
        parser->tag_pending = 1;
        return 1;
    }
    if ((c == '\r' || c == '\n') && !parser->in_tag) {
        parser->space_seen = 1;
        parser->line_seen = 1;
        return 1;
    }
    return 0;
}
