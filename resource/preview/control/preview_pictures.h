// The picture work every preview shares: telling a GIF from its first six
// bytes, a scaled copy of a picture for its box in the temporary folder, the
// page total, and the zoom and pan arithmetic of the image previews.
//
// Copies are named by the source's content (CRC-32 and byte size), the box
// they were made for and the encoder used, and written to a temporary name
// that is renamed into place, so a copy is reused only when it was made for
// the same file and the same box, and a cut write is never taken for one.
// UI thread only.
#pragma once

#include <string>

#include "platform/win/win_types.h"

namespace DuiLib {
class CControlUI;
class CLabelUI;
}  // namespace DuiLib
namespace Gdiplus {
class Image;
}

bool IsGifFile(const std::wstring& path);
// The copy's path, made when it does not exist yet; mimeType null: the
// encoder follows the source (PNG stays PNG, else JPEG). Empty when the
// picture cannot be read or the copy cannot be written.
std::wstring MakeScreenImage(const std::wstring& path, int width, int height, const wchar_t* mimeType);
// The same when the caller already holds the picture decoded: a copy still
// to be made is scaled from it rather than from the file read again.
std::wstring MakeScreenImage(const std::wstring& path, Gdiplus::Image& decoded, int width, int height,
                             const wchar_t* mimeType);
// How a picture shows in a preview box: a GIF from its own file, drawn at
// its size bounded by the box; a still picture larger than the box from a
// scaled copy (MakeScreenImage with mimeType), at its fitted size.
struct SFittedPicture {
  std::wstring shown;
  SIZE size{};  // 0 x 0 when the picture cannot be read or the box has no size
  bool gif = false;
};
SFittedPicture FitPreviewPicture(const std::wstring& path, int boxWidth, int boxHeight, const wchar_t* mimeType);

// Shows the picture in the box's GIF or still control, the other hidden,
// fitted and centred (as a float position inside the box); true for a GIF.
bool ShowPictureInBox(DuiLib::CControlUI* gif, DuiLib::CControlUI* still, const std::wstring& path, const RECT& box,
                      const wchar_t* mimeType);

// "<128011> count <128012>" in the page-total label's rich text.
void ShowTotalPages(DuiLib::CLabelUI* label, int count);

// The zoom slider's factor for values 0 to 10: 1/6 ... 1/2, 1, 2 ... 6.
double ZoomFactor(int value);
// How far a picture spanning [pictureLow, pictureHigh) may move by delta
// along one axis over the box [boxLow, boxHigh) without uncovering it: 0
// when the picture is no larger than the box.
int PanOffset(int boxLow, int boxHigh, int pictureLow, int pictureHigh, int delta);
