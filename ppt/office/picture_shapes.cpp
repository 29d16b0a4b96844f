/*
 * Turns millimetre boxes into the office's units, puts pictures on slides with them, and works out
 * the file name of a thumbnail's large variant.
 */
#include "ppt/office/picture_shapes.h"

namespace {

// 12.125 mm gives 1212 and -0.125 mm gives -12.
int Hundredths(float millimetres) { return static_cast<int>(millimetres * 100); }

}  // namespace

UNO::Pair HundredthsSize(const SShapeBox& box) { return {Hundredths(box.width), Hundredths(box.height)}; }

UNO::Pair HundredthsPosition(const SShapeBox& box) { return {Hundredths(box.left), Hundredths(box.top)}; }

UNO::IShape* PlacePicture(UNO::IDrawPage* slide, const std::wstring& picture, UNO::Pair size, UNO::Pair position) {
  UNO::IShape* shape = slide->InsertPicture(picture.c_str(), &size, &position);
  if (shape == nullptr || shape->IsValid()) return shape;
  // The caller gets null and could not release the invalid shape, so it is released here.
  shape->Release();
  return nullptr;
}

UNO::IShape* PlacePicture(UNO::IDrawPage* slide, const std::wstring& picture, const SShapeBox& box) {
  return PlacePicture(slide, picture, HundredthsSize(box), HundredthsPosition(box));
}

std::wstring LargeThumbnailPath(const std::wstring& thumbnail) {
  const size_t last = thumbnail.rfind(L'.');
  if (last == std::wstring::npos || last == 0) return thumbnail;
  // Starting at last - 1 keeps the same dot from being found twice; in main.xml.jpg the dots are
  // at 8 and 4. The test for last == 0 above keeps the subtraction from wrapping.
  const size_t before = thumbnail.rfind(L'.', last - 1);
  if (before == std::wstring::npos || before == 0) return thumbnail;
  return thumbnail.substr(0, before) + L"big" + thumbnail.substr(before);
}
