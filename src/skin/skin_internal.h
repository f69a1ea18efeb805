// What the skin loader and the skin check share, so that both read an element the
// same way. Private to src/skin/.
#pragma once

struct Element;

// The attributes of one element, with the defaults every element starts from.
struct SkinValues {
    const char* file;
    const char* name;
    int x, y, t, g, w, h, m, s;
};

// Reads an element's attributes in order, the last of each key winning. With
// `assign_music` a BUTTON's MUSIC fills the slot of the NAME read so far.
SkinValues skin_read_values(const Element* element, int assign_music);
// The value of the last attribute `key` of the element, "" without one.
const char* skin_attribute(const Element* element, const char* key);
// 1 when the element is one the loader acts on: an opening tag (text outside tags
// and closing tags are not skin elements).
int skin_is_element(const Element* element);
