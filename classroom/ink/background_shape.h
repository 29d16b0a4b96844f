// The template picture of a blackboard page, tiled over the page. The path
// is relative to the skin folder; the picture is loaded at the first paint
// after the path changed and kept until the next change. A picture that is
// missing or unreadable draws nothing and is tried again at the next paint.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "classroom/ink/shape.h"
#include "classroom/ink/tile_layout.h"

namespace Gdiplus {
class Image;
}

class CBackgroundShape : public IShape {
 public:
  CBackgroundShape();
  ~CBackgroundShape() override;

  void Draw(HDC dc, const RECT& paintRect) override;
  int GetType() const override { return kShapeBackground; }
  void Serialize(CByteStream& out, int viewWidth, int viewHeight) const override;
  void Deserialize(CByteStream& in, int viewWidth, int viewHeight) override;

  void SetImagePath(const std::wstring& path);
  std::wstring GetImagePath() const { return m_sImagePath; }
  // Appends the tiles of the picture laid out in (0, 0, width, height).
  void GenerImageRect(int width, int height);

  STileGrid m_tiles;
  std::vector<RECT> m_tileRects;

 private:
  std::wstring m_sImagePath;
  std::wstring m_sLoadedPath;
  std::unique_ptr<Gdiplus::Image> m_image;
};

// The picture under the skin folder (Skins under the resource path), or null when it cannot be read or the
// path would leave the skin folder (a page file names it).
std::unique_ptr<Gdiplus::Image> LoadSkinPicture(const std::wstring& relativePath);
