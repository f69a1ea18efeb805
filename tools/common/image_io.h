// Reading and writing the picture files of the magazine: 24-bit uncompressed BMP
// (pixel data at offset 54, bottom row first) and JPEG.
#pragma once
#include <string>

#include "common/image.h"

// Each returns 1 on success, 0 after printing why to standard error.
int write_bmp(const std::string& path, const Image& img);
int read_bmp(const std::string& path, Image* img);
// Baseline JPEG without chroma subsampling, so that each channel keeps its detail.
int write_jpeg(const std::string& path, const Image& img, int quality);
int read_jpeg(const std::string& path, Image* img);
// Picks the reader by the extension ".jpg".
int read_picture(const std::string& path, Image* img);
