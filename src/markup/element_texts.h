// The index of a document's element texts (element_texts.cpp), as the list's other
// changes see it. Private to src/markup/.
#pragma once
#include "markup/document.h"

// The list changed other than through doc_append_text: the index no longer holds, and
// lookups walk the list from now on.
void doc_drop_text_index(Document* doc);
// Links a new element from the pool after the last one, as doc_append_element does,
// leaving the index alone.
void doc_link_last(Document* doc, Element* element);
