/*
 * Tiles one skin picture over a page and stores its path and grid settings in a byte stream.
 * SetImagePath records the path without loading anything; Draw loads the picture when that path
 * differs from the one last loaded, and lays out the tiles afresh for the rectangle being painted.
 * GenerImageRect loads its own copy to learn the size and collects rectangles in m_tileRects,
 * which Draw does not read. Serialize and Deserialize have to keep the same field order.
 */
#include "classroom/ink/background_shape.h"

#include <cstdio>
#include <filesystem>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/gfx/gdiplus.h"
#include "platform/win/debug_output.h"

namespace {

// Relative, and no step up: the path stays inside the skin folder.
bool StaysInSkinFolder(const std::wstring& relativePath) {
  const std::filesystem::path native = ToFsPath(NativeRelativePath(relativePath));
  // A name such as C:a.png is not absolute, yet it names a drive, so the root name is tested as
  // well.
  if (relativePath.empty() || native.is_absolute() || native.has_root_name()) return false;
  for (const std::filesystem::path& part : native) {
    if (part == "..") return false;
  }
  return true;
}

SIZE SizeOf(const Gdiplus::Image& image) {
  return SIZE{static_cast<LONG>(image.GetWidth()), static_cast<LONG>(image.GetHeight())};
}

}  // namespace

std::unique_ptr<Gdiplus::Image> LoadSkinPicture(const std::wstring& relativePath) {
  if (!StaysInSkinFolder(relativePath)) return nullptr;
  // The program's resource path is its own folder; the skins lie in Skins under it.
  const std::wstring skins = JoinPath(DuiLib::CPaintManagerUI::GetResourcePath().Str(), L"Skins");
  const std::wstring file = JoinPath(skins, relativePath);
  return std::unique_ptr<Gdiplus::Image>(Gdiplus::Image::FromFile(file.c_str()));
}

CBackgroundShape::CBackgroundShape() = default;
// Defined here, where Gdiplus::Image is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete the picture.
CBackgroundShape::~CBackgroundShape() = default;

void CBackgroundShape::SetImagePath(const std::wstring& path) {
  m_sImagePath = path;
  // The rectangles depend on the picture's size, so they are dropped unless the path is the one
  // Draw last loaded.
  if (m_sImagePath != m_sLoadedPath) m_tileRects.clear();
}

void CBackgroundShape::Draw(HDC dc, const RECT& paintRect) {
  if (!dc) return;
  if (m_sImagePath != m_sLoadedPath) {
    m_sLoadedPath = m_sImagePath;
    m_image = LoadSkinPicture(m_sImagePath);
  }
  if (!m_image) {
    // Forgetting the path makes the comparison above differ at the next paint, which is what
    // brings the retry.
    m_sLoadedPath.clear();
    return;
  }
  const SIZE picture = SizeOf(*m_image);
  if (picture.cx == 0 || picture.cy == 0) return;
  Gdiplus::Graphics graphics(dc);
  for (const RECT& tile : LayOutTiles(paintRect, picture, m_tiles)) {
    // The source is the whole picture in pixels, stretched to the size of the tile.
    graphics.DrawImage(m_image.get(), Gdiplus::Rect(tile.left, tile.top, tile.right - tile.left, tile.bottom - tile.top),
                       0, 0, picture.cx, picture.cy, Gdiplus::UnitPixel);
  }
}

void CBackgroundShape::GenerImageRect(int width, int height) {
  std::unique_ptr<Gdiplus::Image> image = m_sImagePath.empty() ? nullptr : LoadSkinPicture(m_sImagePath);
  if (!image || width <= 0 || height <= 0) {
    wchar_t line[160];
    std::swprintf(line, std::size(line), L"CBackgroundShape::GenerImageRect, vari error, img=%x, width=%d, height=%d\n",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(image.get())), width, height);
    OutputDebugStringW(line);
    return;
  }
  const SIZE picture = SizeOf(*image);
  // Only the size is needed from here on, so the picture is freed before the layout.
  image.reset();
  if (picture.cx == 0 || picture.cy == 0) return;
  const std::vector<RECT> tiles = LayOutTiles(RECT{0, 0, width, height}, picture, m_tiles);
  m_tileRects.insert(m_tileRects.end(), tiles.begin(), tiles.end());
}

void CBackgroundShape::Serialize(CByteStream& out, int, int) const {
  out.WriteInt(m_tiles.rows);
  out.WriteInt(m_tiles.columns);
  out.WriteString(WideToUtf8(m_sImagePath));
  // Left and right come before top and bottom, unlike the order in a RECT; Deserialize reads the
  // same sequence.
  for (int value : {m_tiles.leftMargin, m_tiles.rightMargin, m_tiles.topMargin, m_tiles.bottomMargin,
                    m_tiles.horizontalGap, m_tiles.verticalGap}) {
    out.WriteInt(value);
  }
}

void CBackgroundShape::Deserialize(CByteStream& in, int, int) {
  m_tiles.rows = in.ReadInt();
  m_tiles.columns = in.ReadInt();
  SetImagePath(Utf8ToWide(in.ReadString()));
  for (int* value : {&m_tiles.leftMargin, &m_tiles.rightMargin, &m_tiles.topMargin, &m_tiles.bottomMargin,
                     &m_tiles.horizontalGap, &m_tiles.verticalGap}) {
    *value = in.ReadInt();
  }
}
