// The words of the article shown, for a page that keeps them where a browser's screen
// reader, find-in-page, selection and translation reach them: the program hands over
// the article's plain text and its links at each article change; a backend that keeps
// such a text listens. Without a listener the program does not even make the text.
#pragma once

// One link of the article: where it leads and the words that show it.
struct PageLink {
    const char* target;
    const char* words;
};

// A backend: called with each article's text and links (all as UTF-8); none stops
// listening.
void page_text_listen(void (*listener)(const char* text, const PageLink* links, int count));
// 1 while a backend listens: the program makes the text only then.
int page_text_wanted();
// The program: the article's text (lines of the plain-text export) and its links in
// the order they are read, all in the system's code page.
void page_text_shown(const char* text_cp1250, const PageLink* links_cp1250, int count);
