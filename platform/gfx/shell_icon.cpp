/*
 * Finds an icon for a file name by going from extension to MIME type to a themed PNG, then turns
 * the PNG into an icon handle. SHGetFileInfoW runs the chain and falls back to the type's generic
 * icon when neither theme has the exact one. The path is used only as text, so the file need not
 * exist. The databases are read again on each call, and a missing one acts like one with no match.
 */
#include "platform/gfx/shell_icon.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/gdi.h"
#include "platform/win/last_error.h"
#include "platform/win/utf8.h"

namespace {

std::string LowerExtension(const std::wstring& path) {
  size_t dot = path.find_last_of(L'.');
  size_t slash = path.find_last_of(L"\\/");
  // A dot before the last slash belongs to a folder: "a.b/file" has no extension, while
  // "Report.TXT" gives ".txt".
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
  std::wstring extension = path.substr(dot);
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
  return orva::win::ToUtf8(extension);
}

// "weight:type:*.ext" lines of the shared MIME database; the heaviest match wins.
std::string MimeTypeOf(const std::string& extension) {
  std::ifstream globs("/usr/share/mime/globs2");
  std::string line;
  std::string best;
  int bestWeight = -1;
  while (std::getline(globs, line)) {
    size_t first = line.find(':');
    size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    // The pattern must match to the end of the line. For ".txt", "50:text/plain:*.txt" has its
    // colons at 2 and 13, and the type is the text between them.
    if (second == std::string::npos || line.compare(second + 1, std::string::npos, "*" + extension) != 0) continue;
    int weight = std::atoi(line.substr(0, first).c_str());
    // Strictly greater, so the first of equally heavy matches stays.
    if (weight > bestWeight) {
      bestWeight = weight;
      best = line.substr(first + 1, second - first - 1);
    }
  }
  return best;
}

std::string GenericIconOf(const std::string& type) {
  std::ifstream generic("/usr/share/mime/generic-icons");
  std::string line;
  while (std::getline(generic, line)) {
    // The colon must follow the type directly, or "text/x-c" would also match "text/x-c++src". The
    // length test comes first so that the index is valid.
    if (line.size() > type.size() && line.compare(0, type.size(), type) == 0 && line[type.size()] == ':') {
      return line.substr(type.size() + 1);
    }
  }
  return {};
}

std::filesystem::path IconFile(const std::string& name, int size) {
  std::string folder = std::to_string(size) + "x" + std::to_string(size);
  for (const char* theme : {"Adwaita", "hicolor"}) {
    std::filesystem::path file = std::filesystem::path("/usr/share/icons") / theme / folder / "mimetypes" / (name + ".png");
    std::error_code error;
    // The error_code form reports a missing folder as false instead of throwing.
    if (std::filesystem::is_regular_file(file, error)) return file;
  }
  return {};
}

HICON IconFromPng(const std::filesystem::path& file) {
  std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromFile(orva::win::FromUtf8(file.string()).c_str()));
  if (!picture || picture->GetLastStatus() != Gdiplus::Ok) return nullptr;
  int width = static_cast<int>(picture->GetWidth());
  int height = static_cast<int>(picture->GetHeight());
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // Negative height makes the rows run top down, so row y of the picture is row y of the bitmap.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!colour) return nullptr;
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Gdiplus::Color c;
      picture->GetPixel(x, y, &c);
      uint32_t a = c.GetA();
      // Icon pixels are premultiplied with rounding: 200 at alpha 128 becomes 100.
      auto scale = [a](uint32_t v) { return (v * a + 127) / 255; };
      pixels[y * width + x] = (a << 24) | (scale(c.GetR()) << 16) | (scale(c.GetG()) << 8) | scale(c.GetB());
    }
  }
  ICONINFO icon{};
  icon.fIcon = TRUE;
  icon.hbmColor = colour;
  HICON handle = CreateIconIndirect(&icon);
  // The bitmap belongs to this function and goes whether or not the icon was made.
  DeleteObject(colour);
  return handle;
}

}  // namespace

// Fills in only hIcon; the other fields stay as the caller left them. The last error is set here
// for bad arguments only, not when no icon is found.
DWORD_PTR SHGetFileInfoW(const WCHAR* path, DWORD, SHFILEINFOW* info, UINT, UINT flags) {
  if (!path || !info || !(flags & SHGFI_ICON)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Cleared first, so every later failure leaves a null handle.
  info->hIcon = nullptr;
  std::string type = MimeTypeOf(LowerExtension(path));
  if (type.empty()) return 0;
  int size = (flags & SHGFI_SMALLICON) ? 16 : 32;
  std::string name = type;
  // Icon names use a dash where types have a slash: "text/plain" is looked up as "text-plain".
  std::replace(name.begin(), name.end(), '/', '-');
  std::filesystem::path file = IconFile(name, size);
  if (file.empty()) {
    std::string generic = GenericIconOf(type);
    if (!generic.empty()) file = IconFile(generic, size);
  }
  if (file.empty()) return 0;
  info->hIcon = IconFromPng(file);
  return info->hIcon ? 1 : 0;
}
