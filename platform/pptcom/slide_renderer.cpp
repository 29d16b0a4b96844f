/*
 * Paints a slide description with GDI+ and, when asked, encodes the result to a file. Draw sets
 * the transform from points to pixels once, so the helpers below it work in the scene's own
 * points, and it paints items in vector order, so later ones cover earlier ones. Render runs Draw
 * on a bitmap of its own, then looks up the encoder and saves. No state is kept between calls.
 */
#include "platform/pptcom/slide_renderer.h"

#include <memory>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/image_encoders.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/solid_brush.h"
#include "platform/gfx/string_format.h"

using namespace Gdiplus;

namespace PowerPoint {
namespace {

// Caps the bitmap that Render allocates: 8192 x 8192 at 4 bytes a pixel already takes 256 MiB.
constexpr int32_t kLargestSide = 8192;
constexpr wchar_t kFontFamily[] = L"Sans";
constexpr float kControlFrame = 2;
constexpr float kControlNameSize = 12;

// The mask keeps the low 24 bits, so 0x010000FF is read as 0x0000FF, pure red.
Color FromRgb(int32_t rgb) { return Color(orva::gfx::ArgbFromColorRef(static_cast<COLORREF>(rgb) & 0xFFFFFF)); }

bool EncoderFor(const wchar_t* mime, CLSID* clsid) {
  UINT count = 0;
  UINT size = 0;
  if (GetImageEncodersSize(&count, &size) != Ok || count == 0) return false;
  std::vector<ImageCodecInfo> encoders(count);
  if (GetImageEncoders(count, size, encoders.data()) != Ok) return false;
  for (const ImageCodecInfo& encoder : encoders) {
    // MimeType is a plain pointer, so it is wrapped in a string to compare characters instead of
    // addresses; a null one is skipped.
    if (encoder.MimeType && std::wstring(encoder.MimeType) == mime) {
      *clsid = encoder.Clsid;
      return true;
    }
  }
  return false;
}

// The picture in the box; nothing when it cannot be read.
void DrawPicture(Graphics& graphics, const SPicture& source, const RectF& box) {
  if (source.Empty()) return;
  std::unique_ptr<Image> picture(source.bytes ? Image::FromStream(*source.bytes) : Image::FromFile(source.file.c_str()));
  if (picture) graphics.DrawImage(picture.get(), box);
}

// The two scales differ: 3 is right horizontally but middle vertically, and bottom is 4. Other
// values fall back to left or top.
StringAlignment AlignmentOf(int32_t value, bool vertical) {
  if (vertical) return value == 3 ? StringAlignmentCenter : value == 4 ? StringAlignmentFar : StringAlignmentNear;
  return value == 2 ? StringAlignmentCenter : value == 3 ? StringAlignmentFar : StringAlignmentNear;
}

void DrawText(Graphics& graphics, const std::wstring& text, float size, int32_t rgb, int32_t alignment,
              int32_t anchor, const RectF& box) {
  if (text.empty()) return;
  // The pixel size still goes through Draw's transform: size 18 on a slide drawn at twice its size
  // comes out as 36 pixels.
  Font font(kFontFamily, size, FontStyleRegular, UnitPixel);
  SolidBrush brush(FromRgb(rgb));
  StringFormat format;
  format.SetAlignment(AlignmentOf(alignment, false));
  format.SetLineAlignment(AlignmentOf(anchor, true));
  graphics.DrawString(text.c_str(), static_cast<INT>(text.size()), &font, box, &format, &brush);
}

void DrawItem(Graphics& graphics, const SSceneItem& item) {
  const RectF box(item.left, item.top, item.width, item.height);
  switch (item.kind) {
    case SSceneItem::EKind::Picture:
      DrawPicture(graphics, item.picture, box);
      break;
    case SSceneItem::EKind::Control: {
      SolidBrush face(Color(0xFFF0F0F0));
      graphics.FillRectangle(&face, box);
      Pen frame(Color(0xFF202020), kControlFrame);
      graphics.DrawRectangle(&frame, box);
      // 2 and 3 centre the name both ways; the return then keeps item.text from being drawn over
      // it.
      DrawText(graphics, item.name, kControlNameSize, 0x202020, 2, 3, box);
      return;
    }
    case SSceneItem::EKind::Shape:
      if (item.filled) {
        SolidBrush fill(FromRgb(item.fillRgb));
        graphics.FillRectangle(&fill, box);
      }
      // Drawn after the fill, which therefore shows through transparent parts and remains when the
      // picture cannot be read.
      DrawPicture(graphics, item.picture, box);
      break;
  }
  DrawText(graphics, item.text, item.fontSize, item.textRgb, item.alignment, item.verticalAnchor, box);
}

}  // namespace

void CSlideRenderer::Draw(Graphics& graphics, const SSlideScene& scene, float left, float top, float width,
                          float height) {
  graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  // Each call is applied before the ones already set, so points are scaled first and moved after:
  // with left 100 and scale 2, x 10 lands at 120. In the other order the offset would be scaled
  // too, giving 220.
  graphics.TranslateTransform(left, top);
  // A shape without extent is drawn at the scale of one pixel per point.
  graphics.ScaleTransform(scene.width > 0 ? width / scene.width : 1, scene.height > 0 ? height / scene.height : 1);
  const RectF slide(0, 0, scene.width, scene.height);
  SolidBrush background(FromRgb(scene.backgroundRgb));
  graphics.FillRectangle(&background, slide);
  DrawPicture(graphics, scene.backgroundPicture, slide);
  for (const SSceneItem& item : scene.items) DrawItem(graphics, item);
  graphics.ResetTransform();
}

bool CSlideRenderer::Render(const SSlideScene& scene, const std::wstring& path, int32_t pixelWidth,
                            int32_t pixelHeight, bool jpeg) {
  if (pixelWidth < 1 || pixelHeight < 1 || pixelWidth > kLargestSide || pixelHeight > kLargestSide) return false;
  Bitmap picture(pixelWidth, pixelHeight, PixelFormat32bppARGB);
  {
    // The inner scope destroys the graphics before Save, so its drawing is finished and it no
    // longer holds the bitmap.
    Graphics graphics(&picture);
    Draw(graphics, scene, 0, 0, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
  }
  CLSID encoder;
  if (!EncoderFor(jpeg ? L"image/jpeg" : L"image/png", &encoder)) return false;
  return picture.Save(path.c_str(), &encoder) == Ok;
}

}  // namespace PowerPoint
