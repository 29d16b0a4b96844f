/*
 * Fits pictures into preview boxes and works out zoom factors and pan distances. ShowPictureInBox
 * asks FitPreviewPicture for a file, a size and a kind, then places the matching control. A still
 * picture too large for the box goes through MakeScreenImage, which reuses or writes a scaled copy
 * in the temporary folder. A failed copy is no error for the caller, as the picture then shows
 * from its own file.
 */
#include "resource/preview/control/preview_pictures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/hash/crc32.h"
#include "core/image/image_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/dui/control_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/render_engine.h"
#include "platform/gfx/image.h"
#include "platform/win/native_path.h"
#include "platform/win/temp_path.h"

namespace {

constexpr int kTotalBeforeText = 128011;
constexpr int kTotalAfterText = 128012;

std::wstring TempFolder() {
  wchar_t buffer[520] = {};
  return GetTempPath(520, buffer) ? std::wstring(buffer) : std::wstring();
}

bool EncodesAsPng(const std::wstring& source, const wchar_t* mimeType) {
  // Without a MIME type the source file decides; otherwise only an exact "image/png" counts as PNG
  // and everything else is named jpg.
  return mimeType == nullptr ? IsPngFile(source) : std::wstring_view(mimeType) == L"image/png";
}

std::wstring ScreenCopyName(const std::wstring& folder, uint32_t crc, uintmax_t bytes, int width, int height,
                           bool png) {
  wchar_t name[96];
  // A PNG of 2048 bytes with CRC 1A2B for an 800 by 600 box gives screen_1A2B_2048_800x600.png.
  // The longest possible name is under 70 characters, so the buffer holds it.
  std::swprintf(name, 96, L"screen_%X_%ju_%dx%d.%ls", crc, bytes, width, height, png ? L"png" : L"jpg");
  // The path from GetTempPath ends in a backslash, so the name is appended without a separator.
  return folder + name;
}

}  // namespace

bool IsGifFile(const std::wstring& path) {
  std::ifstream file(orva::win::NativePath(path), std::ios::binary);
  char head[6] = {};
  // A file shorter than six bytes fails the read and counts as no GIF.
  if (!file.read(head, sizeof(head))) return false;
  return head[0] == 'G' && head[1] == 'I' && head[2] == 'F' && head[3] == '8' && (head[4] == '9' || head[4] == '7') &&
         head[5] == 'a';
}

namespace {

// The copy for the box, written by resize(temporary name) when not made yet.
std::wstring MakeScreenCopy(const std::wstring& path, int width, int height, const wchar_t* mimeType,
                            const std::function<bool(const std::wstring&)>& resize) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(orva::win::NativePath(path), error);
  // The cheap checks come first, since the CRC below has to read the file.
  if (error || width <= 0 || height <= 0) return {};
  // The checksum is part of the copy's name, so it is needed on every call, even when the copy
  // turns out to exist already.
  const std::optional<uint32_t> crc = TryGetFileCrc32(path);
  if (!crc) return {};
  const std::wstring folder = TempFolder();
  if (folder.empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Preview: no temporary folder for a copy of %s", path.c_str());
    return {};
  }
  const std::wstring copy = ScreenCopyName(folder, *crc, bytes, width, height, EncodesAsPng(path, mimeType));
  if (std::filesystem::exists(orva::win::NativePath(copy), error)) return copy;
  const bool written = WriteCached(copy, resize);
  if (!written) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Preview: no screen copy of %s in %s", path.c_str(),
             folder.c_str());
    return {};
  }
  return copy;
}

}  // namespace

std::wstring MakeScreenImage(const std::wstring& path, int width, int height, const wchar_t* mimeType) {
  // The lambda captures the parameters by reference, so it must not be kept beyond this call.
  return MakeScreenCopy(path, width, height, mimeType, [&](const std::wstring& temporary) {
    return ResizeImageFile(path, temporary, height, width, mimeType);
  });
}

std::wstring MakeScreenImage(const std::wstring& path, Gdiplus::Image& decoded, int width, int height,
                             const wchar_t* mimeType) {
  return MakeScreenCopy(path, width, height, mimeType, [&](const std::wstring& temporary) {
    return ResizeImageFile(decoded, path, temporary, height, width, mimeType);
  });
}

SFittedPicture FitPreviewPicture(const std::wstring& path, int boxWidth, int boxHeight, const wchar_t* mimeType) {
  SFittedPicture fitted{path, {}, IsGifFile(path)};
  // Decoded once here, for its size and for a copy still to be made.
  std::unique_ptr<Gdiplus::Image> decoded(Gdiplus::Image::FromFile(path.c_str()));
  const SIZE picture = decoded ? SIZE{static_cast<LONG>(decoded->GetWidth()), static_cast<LONG>(decoded->GetHeight())}
                               : SIZE{};
  // A picture that could not be decoded has no width or height and leaves here with size 0 x 0,
  // but with its path and GIF flag already set.
  if (picture.cx <= 0 || picture.cy <= 0 || boxWidth <= 0 || boxHeight <= 0) return fitted;
  SIZE size = picture;
  if (fitted.gif) {
    // Height is bounded first, then width. A 400 by 300 GIF in a 200 by 200 box gets height 200
    // and width 266, which is too wide, so it ends as 200 by 150. A GIF smaller than the box is
    // never enlarged.
    size.cy = std::min<LONG>(picture.cy, boxHeight);
    size.cx = static_cast<LONG>(static_cast<double>(size.cy) / picture.cy * picture.cx);
    if (size.cx > boxWidth) {
      size.cx = boxWidth;
      size.cy = static_cast<LONG>(static_cast<double>(picture.cy) * boxWidth / picture.cx);
    }
  } else if (picture.cx > boxWidth || picture.cy > boxHeight) {
    // The copy is asked for with the box's size, not the fitted one, because the box is what the
    // copy's name records.
    const std::wstring copy = MakeScreenImage(path, *decoded, boxWidth, boxHeight, mimeType);
    // Without a copy the picture shows from its own file, drawn into the fitted size.
    if (!copy.empty()) fitted.shown = copy;
    const auto [width, height] = FitImageSize(picture, boxWidth, boxHeight);
    size = {width, height};
  }
  fitted.size = size;
  return fitted;
}

bool ShowPictureInBox(DuiLib::CControlUI* gif, DuiLib::CControlUI* still, const std::wstring& path, const RECT& box,
                      const wchar_t* mimeType) {
  const int boxWidth = box.right - box.left;
  const int boxHeight = box.bottom - box.top;
  const SFittedPicture fitted = FitPreviewPicture(path, boxWidth, boxHeight, mimeType);
  // Visibility is switched before the early return below, so the right kind of control shows even
  // while the box has no size.
  if (gif != nullptr) gif->SetVisible(fitted.gif);
  if (still != nullptr) still->SetVisible(!fitted.gif);
  DuiLib::CControlUI* control = fitted.gif ? gif : still;
  if (fitted.size.cx <= 0 || fitted.size.cy <= 0 || control == nullptr) return fitted.gif;
  // The position is relative to the box's corner: a 400 by 300 picture in an 800 by 600 box gets
  // left 200, top 150, right 600 and bottom 450.
  const int left = (boxWidth - fitted.size.cx) / 2;
  const int top = (boxHeight - fitted.size.cy) / 2;
  control->SetFloatPos({left, top, left + fitted.size.cx, top + fitted.size.cy});
  control->SetBkImage(fitted.shown.c_str());
  control->NeedParentUpdate();
  return fitted.gif;
}

void ShowTotalPages(DuiLib::CLabelUI* label, int count) {
  if (label == nullptr) return;
  wchar_t text[512];
  std::swprintf(text, 512,
                L"{f 140000}{c #717171}%ls{/c}{/f}{f 140000}{c #000001} %d {/c}{/f}{f 140000}{c #717171}%ls{/c}{/f}",
                DuiLib::CLanguage::GetText(kTotalBeforeText).GetData(), count,
                DuiLib::CLanguage::GetText(kTotalAfterText).GetData());
  label->SetText(text);
}

double ZoomFactor(int value) {
  // The 1.0 keeps the division in floating point: 3 gives 1/3, while 8 takes the line below and
  // gives 4. Values outside the slider's range are not clamped.
  if (value < 5) return 1.0 / (6 - value);
  return value == 5 ? 1.0 : value - 4;
}

int PanOffset(int boxLow, int boxHigh, int pictureLow, int pictureHigh, int delta) {
  if (pictureHigh - pictureLow <= boxHigh - boxLow) return 0;
  // With the box at 0 to 100 and the picture at -50 to 150, a delta of 80 would bare the low edge
  // and is cut to 50, and -80 is cut to -50 by the next line. A delta of 20 passes unchanged. Both
  // edges cannot be bared at once, because the picture is larger than the box.
  if (boxLow < pictureLow + delta) return boxLow - pictureLow;
  if (pictureHigh + delta < boxHigh) return boxHigh - pictureHigh;
  return delta;
}
