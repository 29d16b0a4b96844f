// The skin image cache: the PNG images of the drawn caption (window_bg.png,
// the caption buttons' state images, icons, badges), each read once per name
// and handed out as a slot that never moves, so callers keep the slot and
// read the current bitmap through it. A file that cannot be read gives a slot
// holding null, is reported as a resource miss, and is not tried again. The first use starts the drawing
// layer's image support for the whole program.
//
// Used on the UI thread only; the cache lives until DestroyInstance (the
// application's exit), which frees every slot and its bitmap.
#pragma once

#include <map>
#include <string>

#include "platform/gfx/gdiplus.h"

// A cell holding a bitmap, or null when its file could not be read.
using ImageSlot = Gdiplus::Bitmap**;

class SkinImageCache {
 public:
  static SkinImageCache* GetInstance();
  static void DestroyInstance();

  void SetFolder(const std::wstring& folder);
  const std::wstring& GetFolder() const { return m_folder; }
  // `relative`: the file is the folder + name; otherwise `name` is a full path.
  ImageSlot GetImage(const std::wstring& name, bool relative = true);

 private:
  struct SEntry {
    ImageSlot slot = nullptr;
    bool relative = true;
  };
  SkinImageCache();
  ~SkinImageCache();

  std::map<std::wstring, SEntry> m_entries;
  std::wstring m_folder;
  std::string m_nativeFolder;
  ULONG_PTR m_gdiplusToken = 0;
};

// Reads the whole open file into memory and makes a bitmap of it; null when it is no image.
Gdiplus::Bitmap* LoadBitmapFromFile(FILE* file);

// The shell icon of the file's type, null when there is none.
HICON GetFileIconHandle(const std::wstring& path);
// Writes the icon as a PNG file, its alpha kept when its colour bitmap has
// 32 bits per pixel; false for a null icon, unreadable bitmaps or a failed write.
bool SaveImageAsPng(HICON icon, const std::wstring& path);
