#include "platform/pptcom/picture_file.h"

#include <algorithm>
#include <cwctype>

#include "platform/pptcom/host_objects.h"
#include "platform/pptcom/shapes.h"
#include "platform/pptcom/fill.h"

namespace PowerPoint::detail {
namespace {

void TakeFill(const FillData& fill, SSceneItem& item) {
  item.filled = fill.type == msoFillSolid;
  item.fillRgb = fill.fore.rgb;
  if (fill.type == msoFillPicture) item.picture = {fill.picture, fill.pictureData};
}

SSceneItem ItemOf(const ShapeNode& shape, float originX, float originY) {
  SSceneItem item;
  item.left = shape.left - originX;
  item.top = shape.top - originY;
  item.width = shape.width;
  item.height = shape.height;
  if (shape.type == msoPicture) {
    item.kind = SSceneItem::EKind::Picture;
    item.picture = {shape.sourceFile, shape.pictureData};
  } else if (shape.type == msoOLEControlObject || shape.type == msoEmbeddedOLEObject) {
    item.kind = SSceneItem::EKind::Control;
    item.name = shape.name;
  } else if (shape.type == msoAutoShape) {
    TakeFill(shape.fill, item);
  }
  if (shape.hasTextFrame) {
    item.text = shape.text.text;
    item.fontSize = shape.text.fontSize;
    item.textRgb = shape.text.fontColor.rgb;
    item.alignment = shape.text.alignment;
    item.verticalAnchor = shape.text.verticalAnchor;
  }
  return item;
}

SSlideScene EmptySceneOf(const std::shared_ptr<SlideNode>& slide) {
  SSlideScene scene;
  if (auto presentation = PresentationOf(*slide)) {
    scene.width = presentation->slideWidth;
    scene.height = presentation->slideHeight;
  }
  const FillData& fill = BackgroundSource(slide)->background->fill;
  scene.backgroundRgb = fill.fore.rgb;
  if (fill.type == msoFillPicture) scene.backgroundPicture = {fill.picture, fill.pictureData};
  return scene;
}

}  // namespace

std::shared_ptr<SlideNode> BackgroundSource(const std::shared_ptr<SlideNode>& slide) {
  auto presentation = PresentationOf(*slide);
  const bool followsMaster = slide->followMasterBackground && presentation && slide->owner.expired() &&
                             presentation->master != slide;
  return followsMaster ? presentation->master : slide;
}

SSlideScene BackgroundScene(const std::shared_ptr<SlideNode>& slide) { return EmptySceneOf(slide); }

SSlideScene SlideScene(const std::shared_ptr<SlideNode>& slide) {
  SSlideScene scene = EmptySceneOf(slide);
  for (const auto& shape : slide->shapes) {
    if (shape->alive && shape->visible) scene.items.push_back(ItemOf(*shape, 0, 0));
  }
  return scene;
}

SSlideScene ShapeScene(const ShapeNode& shape) {
  SSlideScene scene;
  scene.width = shape.width;
  scene.height = shape.height;
  scene.items.push_back(ItemOf(shape, shape.left, shape.top));
  return scene;
}

bool WriteScene(const SSlideScene& scene, const std::wstring& path, int32_t scaleWidth, int32_t scaleHeight,
                bool jpeg) {
  const int32_t width = scaleWidth > 0 ? scaleWidth : static_cast<int32_t>(scene.width * kPixelsPerPoint);
  const int32_t height = scaleHeight > 0 ? scaleHeight : static_cast<int32_t>(scene.height * kPixelsPerPoint);
  return CSlideRenderer::Render(scene, path, std::max(width, 1), std::max(height, 1), jpeg);
}

bool IsJpegFilter(const std::wstring& filterName) {
  std::wstring lower;
  for (wchar_t c : filterName) lower.push_back(static_cast<wchar_t>(std::towlower(c)));
  return lower == L"jpg" || lower == L"jpeg";
}

}  // namespace PowerPoint::detail
