// The pictures and fonts of one window's skin: pictures loaded once by file
// name, with the stretched copies drawn from them, fonts by skin id with one
// default. Used on the window's thread.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/dui/stretched_parts.h"

namespace Gdiplus {
class Font;
class Image;
}  // namespace Gdiplus

namespace DuiLib {

class CSkinResources {
 public:
  CSkinResources();
  ~CSkinResources();
  CSkinResources(const CSkinResources&) = delete;
  CSkinResources& operator=(const CSkinResources&) = delete;

  // Null when the file is missing or not a picture; a miss is reported (once)
  // but not remembered, so a file that arrives later is still found.
  Gdiplus::Image* Image(const std::wstring& key, const std::filesystem::path& file);
  void AddFont(int id, const wchar_t* family, int size, int style, bool isDefault);
  const Gdiplus::Font* Font(int id);
  CStretchedParts& Stretched() { return m_stretched; }

 private:
  std::map<std::wstring, std::unique_ptr<Gdiplus::Image>> m_images;
  // Declared after the pictures, so it goes first.
  CStretchedParts m_stretched;
  std::map<int, std::unique_ptr<Gdiplus::Font>> m_fonts;
  std::unique_ptr<Gdiplus::Font> m_defaultFont;
};

}  // namespace DuiLib
