/*
 * Implements the fill and colour members on shared nodes. Each member first opens a CHostCall,
 * which holds the state lock, then works on the shapes that are still alive; writes also mark
 * their presentations modified. A colour node does not know what it colours: it carries one
 * function that finds the colours and one that reports a change.
 */
#include "platform/pptcom/fill.h"

#include <filesystem>

#include "platform/pptcom/host_operations.h"
#include "platform/pptcom/host_path.h"

namespace PowerPoint {

using detail::CHostCall;
using detail::ColorData;
using detail::ColorFormatNode;
using detail::NodeOf;
using detail::ShapeNode;
using detail::ShapeRangeNode;

namespace {

// Deleted shapes are skipped, so a range of three with one deleted still works on two; it fails
// when none is left. The returned pointers keep the shapes in memory while the caller works.
std::vector<std::shared_ptr<ShapeNode>> FilledShapes(const CHostCall& call, const CHostHandle& fill) {
  std::vector<std::shared_ptr<ShapeNode>> shapes;
  for (const auto& weak : NodeOf<ShapeRangeNode>(fill)->shapes) {
    if (auto shape = weak.lock(); shape && shape->alive) shapes.push_back(shape);
  }
  if (shapes.empty()) call.Fail(L"Object does not exist.");
  return shapes;
}

void Touch(const std::vector<std::shared_ptr<ShapeNode>>& shapes) {
  for (const auto& shape : shapes) detail::MarkModified(detail::PresentationOfShape(*shape));
}

// Looks the colours up anew on each use. The vector does not keep their nodes alive, so use the
// pointers before the call's lock is released.
std::vector<ColorData*> Colors(const CHostCall& call, const CHostHandle& color) {
  auto targets = NodeOf<ColorFormatNode>(color)->targets();
  if (targets.empty()) call.Fail(L"Object does not exist.");
  return targets;
}

}  // namespace

namespace detail {

std::shared_ptr<ColorFormatNode> MakeColor(const CHostCall& call, std::function<std::vector<ColorData*>()> targets,
                                           std::function<void()> changed) {
  auto color = call.Make<ColorFormatNode>();
  color->targets = std::move(targets);
  color->changed = std::move(changed);
  return color;
}

}  // namespace detail

// ---- ColorFormat ----

int32_t ColorFormat::GetRGB() {
  CHostCall call(*this, L"ColorFormat.GetRGB");
  // Several colours read as the first one's value; unlike the fill type, there is no mixed result.
  return Colors(call, *this).front()->rgb;
}

void ColorFormat::PutRGB(int32_t rgb) {
  CHostCall call(*this, L"ColorFormat.PutRGB");
  for (ColorData* color : Colors(call, *this)) color->rgb = rgb;
  NodeOf<ColorFormatNode>(*this)->changed();
}

int32_t ColorFormat::GetSchemeColor() {
  CHostCall call(*this, L"ColorFormat.GetSchemeColor");
  return Colors(call, *this).front()->schemeColor;
}

void ColorFormat::PutSchemeColor(int32_t scheme) {
  CHostCall call(*this, L"ColorFormat.PutSchemeColor");
  for (ColorData* color : Colors(call, *this)) color->schemeColor = scheme;
  NodeOf<ColorFormatNode>(*this)->changed();
}

// ---- FillFormat ----

int32_t FillFormat::GetType() {
  CHostCall call(*this, L"FillFormat.GetType");
  auto shapes = FilledShapes(call, *this);
  const int32_t first = shapes.front()->fill.type;
  // Shapes of types 1 and 6 together read as -2.
  for (const auto& shape : shapes) {
    if (shape->fill.type != first) return msoFillMixed;
  }
  return first;
}

ColorFormat FillFormat::GetForeColor() {
  CHostCall call(*this, L"FillFormat.GetForeColor");
  // The colour keeps its fill's shapes in reach, as a colour format keeps its fill.
  auto range = NodeOf<ShapeRangeNode>(*this);
  // Both functions go through the range again when called, so a shape deleted later drops out of
  // the colours.
  auto color = detail::MakeColor(
      call,
      [range] {
        std::vector<ColorData*> colors;
        for (const auto& weak : range->shapes) {
          if (auto shape = weak.lock(); shape && shape->alive) colors.push_back(&shape->fill.fore);
        }
        return colors;
      },
      [range] {
        for (const auto& weak : range->shapes) {
          if (auto shape = weak.lock()) detail::MarkModified(detail::PresentationOfShape(*shape));
        }
      });
  return ColorFormat(color);
}

void FillFormat::PutForeColor(ColorFormat color) {
  CHostCall call(*this, L"FillFormat.PutForeColor");
  // Copied before any write, because the colour may belong to one of the shapes about to change.
  const ColorData value = *Colors(call, color).front();
  auto shapes = FilledShapes(call, *this);
  // The fill keeps its type, as the host's does: only the colour changes.
  for (const auto& shape : shapes) shape->fill.fore = value;
  Touch(shapes);
}

void FillFormat::UserPicture(const std::wstring& pictureFile) {
  CHostCall call(*this, L"FillFormat.UserPicture");
  std::error_code error;
  // With an error code, a path that cannot be examined gives false instead of an exception and is
  // reported like a missing file.
  if (!std::filesystem::is_regular_file(detail::HostPath(pictureFile), error)) {
    call.Fail(L"The specified file wasn't found.");
  }
  // A picture fill is always saved with the document.
  detail::PictureBytes bytes = detail::ReadEmbeddedPicture(pictureFile);
  if (!bytes) call.Fail(L"The picture cannot be saved with the presentation.");
  auto shapes = FilledShapes(call, *this);
  // The checks are done by now, so a refused call leaves the fills as they were. The shapes share
  // one read-only copy of the bytes.
  for (const auto& shape : shapes) {
    shape->fill.type = msoFillPicture;
    shape->fill.picture = pictureFile;
    shape->fill.pictureData = bytes;
  }
  Touch(shapes);
}

void FillFormat::Solid() {
  CHostCall call(*this, L"FillFormat.Solid");
  auto shapes = FilledShapes(call, *this);
  for (const auto& shape : shapes) {
    shape->fill.type = msoFillSolid;
    // Path and bytes go together with the picture type; the foreground colour is kept.
    shape->fill.picture.clear();
    shape->fill.pictureData = nullptr;
  }
  Touch(shapes);
}

}  // namespace PowerPoint
