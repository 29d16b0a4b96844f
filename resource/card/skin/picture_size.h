// A picture file's size in pixels as its header states it, without decoding
// the picture: cards ask on the UI thread, and photos run to many megabytes.
#pragma once

#include <string>
#include <utility>

// Width and height; 0 x 0 when the file cannot be read as a picture.
std::pair<int, int> ReadPictureSize(const std::wstring& path);
