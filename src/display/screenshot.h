// Screenshots: the last presented frame, whatever the display's depth, as a 24-bit
// BMP or a PNG file.
#pragma once

struct Display;

// The presented frame as width x height x 3 bytes of red, green, blue, top row first,
// into `rgb` (the caller's block of that size). Returns 1, or 0 for no display.
int screenshot_frame_rgb(const Display* display, unsigned char* rgb);
// Every file is written under a temporary name and renamed over path; a symbolic link
// at path is refused (errno ELOOP), never written through.
// Writes the frame as an uncompressed 24-bit BMP. Returns 1, or 0 when the file
// cannot be written (errno set).
int screenshot_write_bmp(const Display* display, const char* path);
// Writes the frame as an 8-bit-per-channel RGB PNG. Returns 1 or 0.
int screenshot_write_png(const Display* display, const char* path);
// Writes width x height rows of red, green, blue as an RGB PNG. Returns 1 or 0.
int screenshot_write_png_rgb(const char* path, const unsigned char* rgb, int width, int height);
// PNG when the path ends in ".png", else BMP; on a platform that keeps shots itself
// (the web page), kept there under the path's name. Returns 1 or 0.
int screenshot_write(const Display* display, const char* path);
