// Pictures prepared before they are inserted or shown: scaled to a limit and
// saved, fitted into a box, and kept in file caches keyed by the content of
// the source file (CRC-32): screen-sized and resized copies in the user's
// temp folder, word cards, captioned placeholders and round head icons under
// the program folder's Cache\, and the thumbnail of an interactive page.
//
// Called on the UI thread and on up to three insert workers at once. Each call
// draws on objects of its own; the process-wide images (the word-card
// background, the placeholder shade) are created and drawn from under one
// process-wide lock. A cached file that exists under its name is taken as
// valid; nothing here deletes one. Every failure shows in the result alone:
// false, or the given path in place of the derived one.
#pragma once

#include <functional>

#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gfx/guid.h"
#include "platform/win/win_types.h"

namespace Gdiplus {
class Image;
}

// Writes a cached file through write(temporary name) and renames it into
// place, so a reader never takes a cut write for the file; false, and no
// file, when writing or renaming failed.
bool WriteCached(const std::wstring& path, const std::function<bool(const std::wstring&)>& write);
// The CLSID of the first installed encoder whose MIME type is exactly mimeType.
bool GetEncoderClsid(const wchar_t* mimeType, CLSID* clsid);
// True when the file starts with the 8-byte PNG signature.
bool IsPngFile(const std::wstring& path);
// True when the bytes begin as a PNG, JPEG, GIF or BMP picture does.
bool StartsLikePicture(std::string_view head);
// Scales the picture to the limits (height first) and saves it; without a
// MIME type PNG sources are saved as PNG and all others as JPEG.
bool ResizeImageFile(const std::wstring& source, const std::wstring& destination, int heightLimit, int widthLimit,
                     const wchar_t* mimeType = nullptr);
// The same for the source's picture already decoded (source names the file
// it came from, for the format), without reading the file again.
bool ResizeImageFile(Gdiplus::Image& image, const std::wstring& source, const std::wstring& destination,
                     int heightLimit, int widthLimit, const wchar_t* mimeType = nullptr);
// The picture's size scaled down (never up) to fit the box; 0 x 0 when unreadable.
std::pair<int, int> GetImageFitSize(const std::wstring& path, int boxWidth, int boxHeight);
// The same for a picture whose size is already known, without reading it again.
std::pair<int, int> FitImageSize(SIZE size, int boxWidth, int boxHeight);

// A copy no larger than the screen: the path itself when the picture fits,
// else a cached PNG. The outputs get the size of the picture returned.
std::wstring MakeScaledImageCache(const std::wstring& path, int* width, int* height);
// A cached PNG resized to the limits, or the path when that fails.
std::wstring MakeResizedImageCache(const std::wstring& path, const int* heightLimit, const int* widthLimit);
std::wstring RenderWordCardImage(const std::wstring& path);
// width: in, the display width (it picks the caption's size); out, the picture's width.
std::wstring RenderPlaceholderImage(const std::wstring& path, const std::wstring& caption, int* width, int* height);
std::wstring MakeRoundHeadIcon(const std::wstring& path, int key);

// Renders the page of an interactive folder into a picture; the browser side
// of the program implements it.
class IInteractiveThumbnailRenderer {
 public:
  virtual ~IInteractiveThumbnailRenderer() = default;
  virtual void Render(const std::wstring& folder, int parameter, const std::wstring& imagePath) = 0;
};
void InstallInteractiveThumbnailRenderer(IInteractiveThumbnailRenderer* renderer);
// folder + "/main.xml.jpg", rendered first when missing; the path either way.
std::wstring GetOrCreateInteractiveThumbnail(const std::wstring& folder, int parameter);

// The screen the scaled copies must fit: the primary screen, unless a test
// has put a size of its own in its place.
using ScreenSizeSource = std::pair<int, int> (*)();
void SetImageScreenSizeSource(ScreenSizeSource source);
std::pair<int, int> ImageScreenSize();

// The lock every helper takes around the process-wide images.
std::recursive_mutex& ImageHelpersLock();
