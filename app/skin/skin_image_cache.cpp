#include "app/skin/skin_image_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/dui/resource_misses.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/image_encoders.h"
#include "platform/gfx/shell_icon.h"
#include "platform/win/native_path.h"
#include "platform/win/utf8.h"

namespace {

SkinImageCache* g_instance = nullptr;

// The largest picture file the drawing layer reads; a larger one is not read at all.
constexpr uintmax_t kMaxImageFileBytes = 256u << 20;

// The index of the encoder for that MIME type, -1 when there is none.
int GetPngEncoderClsid(const wchar_t* mime, CLSID* clsid) {
  UINT count = 0;
  UINT size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<Gdiplus::ImageCodecInfo> codecs(count);
  Gdiplus::GetImageEncoders(count, size, codecs.data());
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring_view(codecs[i].MimeType) == mime) {
      *clsid = codecs[i].Clsid;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// A 32-bit colour bitmap's pixels as a straight-alpha bitmap, so the alpha
// stays: copied into a section first, whose premultiplied words can be read.
Gdiplus::Bitmap* AlphaBitmapOf(HBITMAP colour, const BITMAP& info) {
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = info.bmWidth;
  header.bmiHeader.biHeight = -info.bmHeight;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section) return nullptr;
  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFrom = SelectObject(from, colour);
  HGDIOBJ oldTo = SelectObject(to, section);
  BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
  auto* bitmap = new Gdiplus::Bitmap(info.bmWidth, info.bmHeight, Gdiplus::PixelFormat32bppARGB);
  const auto* words = static_cast<const uint32_t*>(bits);
  for (int y = 0; y < info.bmHeight; ++y) {
    for (int x = 0; x < info.bmWidth; ++x) {
      uint32_t word = words[static_cast<ptrdiff_t>(y) * info.bmWidth + x];
      uint32_t a = word >> 24;
      auto straight = [a](uint32_t v) { return static_cast<BYTE>(a ? std::min<uint32_t>(255, (v * 255 + a / 2) / a) : 0); };
      bitmap->SetPixel(x, y, Gdiplus::Color(static_cast<BYTE>(a), straight((word >> 16) & 0xFF),
                                            straight((word >> 8) & 0xFF), straight(word & 0xFF)));
    }
  }
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  DeleteObject(section);
  return bitmap;
}

}  // namespace

SkinImageCache* SkinImageCache::GetInstance() {
  if (!g_instance) g_instance = new SkinImageCache;
  return g_instance;
}

void SkinImageCache::DestroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

SkinImageCache::SkinImageCache() {
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
}

SkinImageCache::~SkinImageCache() {
  for (auto& [name, entry] : m_entries) {
    delete *entry.slot;
    delete entry.slot;
  }
  Gdiplus::GdiplusShutdown(m_gdiplusToken);
}

void SkinImageCache::SetFolder(const std::wstring& folder) {
  m_folder = folder;
  m_nativeFolder = orva::win::NativePath(folder).string();
}

ImageSlot SkinImageCache::GetImage(const std::wstring& name, bool relative) {
  auto found = m_entries.find(name);
  if (found != m_entries.end()) return found->second.slot;
  // The folder is spelled natively once; each image converts only its name.
  const std::string path = (relative ? m_nativeFolder : std::string()) + orva::win::NativePath(name).string();
  Gdiplus::Bitmap* bitmap = nullptr;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    bitmap = LoadBitmapFromFile(file);
    std::fclose(file);
  }
  if (!bitmap) DuiLib::CResourceMisses::Report(L"image " + orva::win::FromUtf8(path));
  auto slot = new Gdiplus::Bitmap*(bitmap);
  m_entries[name] = SEntry{slot, relative};
  return slot;
}

Gdiplus::Bitmap* LoadBitmapFromFile(FILE* file) {
  // Sized first and read by one call straight into the buffer, past the
  // stream's own buffer: loading a small skin image costs a handful of calls
  // into the system, so no copy and no further read to find the end.
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
      static_cast<uintmax_t>(info.st_size) > kMaxImageFileBytes) {
    return nullptr;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  std::vector<BYTE> bytes(static_cast<size_t>(info.st_size));
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return nullptr;
  Gdiplus::Bitmap* bitmap = Gdiplus::Bitmap::FromStream(bytes, TRUE);
  if (bitmap && bitmap->GetLastStatus() != Gdiplus::Ok) {
    delete bitmap;
    return nullptr;
  }
  return bitmap;
}

HICON GetFileIconHandle(const std::wstring& path) {
  SHFILEINFOW info;
  return SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_ICON) ? info.hIcon : nullptr;
}

bool SaveImageAsPng(HICON icon, const std::wstring& path) {
  if (!icon) return false;
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  BITMAP colour{};
  bool readable = info.hbmColor && GetObject(info.hbmColor, sizeof colour, &colour) == sizeof colour;
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
  if (readable && colour.bmBitsPixel == 32) {
    bitmap.reset(AlphaBitmapOf(info.hbmColor, colour));
  } else if (readable) {
    bitmap.reset(Gdiplus::Bitmap::FromHICON(icon));
  }
  bool saved = false;
  CLSID png;
  if (bitmap && GetPngEncoderClsid(L"image/png", &png) >= 0) {
    saved = bitmap->Save(path.c_str(), &png) == Gdiplus::Ok;
  }
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return saved;
}
