#include "platform/dui/skin_resources.h"

#include "platform/dui/resource_misses.h"
#include "platform/gfx/gdiplus.h"
#include "platform/win/native_path.h"

namespace DuiLib {

namespace {
constexpr const wchar_t* kFallbackFamily = L"DejaVu Sans";
constexpr Gdiplus::REAL kFallbackSize = 12.0f;
}  // namespace

CSkinResources::CSkinResources() = default;
CSkinResources::~CSkinResources() = default;

Gdiplus::Image* CSkinResources::Image(const std::wstring& key, const std::filesystem::path& file) {
  auto it = m_images.find(key);
  if (it != m_images.end()) return it->second.get();
  auto found = orva::win::FindFileIgnoringCase(file);
  std::unique_ptr<Gdiplus::Image> image(found ? Gdiplus::Image::FromFile(found->wstring().c_str()) : nullptr);
  if (!image) {
    CResourceMisses::Report(L"image " + file.wstring());
    return nullptr;
  }
  return (m_images[key] = std::move(image)).get();
}

void CSkinResources::AddFont(int id, const wchar_t* family, int size, int style, bool isDefault) {
  auto make = [&] {
    return std::make_unique<Gdiplus::Font>(family, static_cast<Gdiplus::REAL>(size), style, Gdiplus::UnitPixel);
  };
  if (isDefault) m_defaultFont = make();
  m_fonts[id] = make();
}

const Gdiplus::Font* CSkinResources::Font(int id) {
  auto it = m_fonts.find(id);
  if (it != m_fonts.end()) return it->second.get();
  if (!m_defaultFont) {
    m_defaultFont = std::make_unique<Gdiplus::Font>(kFallbackFamily, kFallbackSize, 0, Gdiplus::UnitPixel);
  }
  return m_defaultFont.get();
}

}  // namespace DuiLib
