// The picture file an insert hands to the host, checked before anything is
// added: a file that cannot be decoded, or that is larger than the image
// helpers accept, is refused (and logged) so that no empty or broken shape and
// no slide made for it is left behind. The image helpers are reached only
// through here: their drawing types and the host's automation types do not
// share a translation unit.
#pragma once

#include <optional>
#include <string>
#include <utility>

struct SPictureSource {
  std::wstring path;  // the file to add: the original or its screen-sized copy
  int width = 0;      // its size in pixels
  int height = 0;
};

// The screen-fitted copy of the picture, with its size; empty when it cannot be read.
std::optional<SPictureSource> ScreenFittedPicture(const std::wstring& path);
// The rendered card of a word picture; empty when it cannot be made or read.
std::optional<SPictureSource> WordCardPicture(const std::wstring& cardText);
// The picture's size scaled down to fit the box, in the box's units.
std::pair<int, int> PictureFitSize(const std::wstring& path, int boxWidth, int boxHeight);
// The picture unchanged, with its size; empty when it cannot be read.
std::optional<SPictureSource> ReadablePicture(const std::wstring& path);

// The thumbnail of interactive content in the folder, rendered when missing;
// empty when there is none.
std::wstring InteractiveThumbnail(const std::wstring& folder, bool isTool);
