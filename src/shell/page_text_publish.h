// The article's words and links for a page that keeps them as text (a browser's).
#pragma once

// Reads a fresh copy of the article at `path`, writes its words as the plain-text
// export does and hands them with its links to the page; nothing when no page listens.
void page_text_publish(const char* path);
