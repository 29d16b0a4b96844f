// One slide as a picture file "Slide_<number>.<extension>" in a folder. The
// office renders slides only as bitmaps; any other extension is encoded from
// that bitmap as its name says, so a file's bytes always match its extension
// and no bitmap is left beside it.
#pragma once

#include <string>

#include "unowrap/draw_page.h"

// False when the slide could not be rendered or its format cannot be written.
bool ExportSlidePicture(UNO::IDrawPage* slide, const std::wstring& folder, int number, const std::wstring& extension);
