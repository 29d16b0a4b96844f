// Picture shapes as the office's inserts make them: sizes and places worked
// out in millimetres (as floats) are handed to the office in 1/100 mm,
// truncated toward zero.
#pragma once

#include <string>

#include "ppt/com/shape_placement.h"
#include "unowrap/draw_page.h"

// The box, in millimetres, as the office's whole 1/100 mm.
UNO::Pair HundredthsSize(const SShapeBox& box);
UNO::Pair HundredthsPosition(const SShapeBox& box);

// The picture put on the slide; null when the office made no valid shape (the
// caller releases a shape it gets).
UNO::IShape* PlacePicture(UNO::IDrawPage* slide, const std::wstring& picture, UNO::Pair size, UNO::Pair position);
UNO::IShape* PlacePicture(UNO::IDrawPage* slide, const std::wstring& picture, const SShapeBox& box);

// The large variant of an interactive thumbnail: "big" before the second last
// dot (main.xml.jpg gives mainbig.xml.jpg); the path itself without two dots.
std::wstring LargeThumbnailPath(const std::wstring& thumbnail);
