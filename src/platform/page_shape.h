// The shape of the page the picture lives in: a page held upright on a phone has no
// room for two columns side by side, so articles open there in one column (F1 still
// switches). The backend says; the program asks when it lays out an article it opens.
// Without a backend that says, articles open as the settings choose.
#pragma once

// A backend: 1 while the page is a phone held upright.
void page_shape_narrow(int on);
// The program: 1 when articles should open in one column.
int page_shape_is_narrow();
