// Draws what the host holds on a slide, so exported slides, backgrounds,
// shapes and the host's windows show their content: the background colour or
// picture, then each visible shape in z-order (pictures, filled shapes, text
// at its size, colour, alignment and anchors, and ActiveX controls as a framed
// box with their name), into a picture file or a window's context. Works on a
// plain description of the slide taken under the host's lock, so drawing and
// encoding run without it; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Gdiplus {
class Graphics;
}

namespace PowerPoint {

// A picture as the host holds it: the bytes saved with the document when it
// has them, so a document that was moved still shows its pictures, else the
// file it links to.
struct SPicture {
  std::wstring file;
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  bool Empty() const { return !bytes && file.empty(); }
};

struct SSceneItem {
  enum class EKind { Shape, Picture, Control };
  EKind kind = EKind::Shape;
  float left = 0, top = 0, width = 0, height = 0;  // points, from the picture's origin
  bool filled = false;
  int32_t fillRgb = 0xFFFFFF;  // 0x00BBGGRR
  SPicture picture;            // a picture shape's, or a shape's picture fill
  std::wstring text;
  float fontSize = 18;
  int32_t textRgb = 0;
  int32_t alignment = 1;       // 1 left, 2 centre, 3 right
  int32_t verticalAnchor = 1;  // 1 top, 3 middle, 4 bottom
  std::wstring name;           // a control's name
};

struct SSlideScene {
  float width = 0, height = 0;  // points
  int32_t backgroundRgb = 0xFFFFFF;
  SPicture backgroundPicture;  // drawn over the colour, stretched, when it can be read
  std::vector<SSceneItem> items;
};

class CSlideRenderer {
 public:
  // Draws the scene stretched over the box (pixels of the graphics), as the
  // host's windows show slides; the graphics' transform is reset afterwards.
  static void Draw(Gdiplus::Graphics& graphics, const SSlideScene& scene, float left, float top, float width,
                   float height);
  // Writes the scene scaled to pixelWidth x pixelHeight as JPEG or PNG; false
  // when a side is out of range or the file cannot be written.
  static bool Render(const SSlideScene& scene, const std::wstring& path, int32_t pixelWidth, int32_t pixelHeight,
                     bool jpeg);
};

}  // namespace PowerPoint
