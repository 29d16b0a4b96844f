/*
 * Puts the shape part of the object model on top of the slide's nodes. Wrappers hold nodes and not
 * copies, so two wrappers of one shape see each other's changes. A member opens a host call under
 * its own name, directly or through a helper, then reaches its node and, when it edits the
 * document, marks the presentation modified. Deleted shapes leave the slide but may live on in
 * wrappers and ranges, so ranges filter by the alive flag. Exports build a scene first and share
 * one writer.
 */
#include "platform/pptcom/shapes.h"

#include <algorithm>
#include <filesystem>

#include "platform/pptcom/actions.h"
#include "platform/pptcom/fill.h"
#include "platform/pptcom/host_operations.h"
#include "platform/pptcom/host_path.h"
#include "platform/pptcom/ole_control.h"
#include "platform/pptcom/picture_file.h"
#include "platform/pptcom/presentation.h"
#include "platform/pptcom/text.h"

namespace PowerPoint {

using detail::CHostCall;
using detail::NodeOf;
using detail::ShapeNode;
using detail::ShapeRangeNode;
using detail::SlideNode;

namespace {

// Stand in for a negative width or height in AddPicture, each on its own.
constexpr float kDefaultPictureWidth = 320.0f;
constexpr float kDefaultPictureHeight = 240.0f;

struct AutoShapeName {
  int32_t type;
  const wchar_t* name;
};

constexpr AutoShapeName kAutoShapeNames[] = {
    {1, L"Rectangle"}, {5, L"Rounded Rectangle"}, {7, L"Isosceles Triangle"}, {9, L"Oval"},
};

std::wstring AutoShapeBaseName(int32_t type) {
  for (const auto& entry : kAutoShapeNames) {
    if (entry.type == type) return entry.name;
  }
  // A type outside the table still makes a shape; only its name falls back to this.
  return L"AutoShape";
}

// Controls are numbered per slide from 1, taking the lowest number not in use.
std::wstring ControlName(const SlideNode& slide, const std::wstring& baseName) {
  // With CheckBox1 and CheckBox3 on the slide, the base name "CheckBox" gives CheckBox2. Names of
  // all shapes count, not just those of controls. The loop ends because a slide holds finitely
  // many shapes.
  for (int n = 1;; ++n) {
    const std::wstring name = baseName + std::to_wstring(n);
    const bool used = std::any_of(slide.shapes.begin(), slide.shapes.end(), [&](const auto& s) { return s->name == name; });
    if (!used) return name;
  }
}

bool FileExists(const std::wstring& path) {
  std::error_code error;
  // The error_code overload reports an unreadable path as false instead of throwing. A directory
  // is not a regular file, so it gives false too.
  return std::filesystem::is_regular_file(detail::HostPath(path), error);
}

void Place(ShapeNode& shape, float left, float top, float width, float height) {
  shape.left = left;
  shape.top = top;
  shape.width = width;
  shape.height = height;
}

// Indexes start at 1: on a slide with three shapes, 3 gives the last element and 0 or 4 fails. On
// an empty slide every index fails. Fail throws, so the subscript below is reached only with a
// valid index.
std::shared_ptr<ShapeNode> ShapeAt(const CHostCall& call, const SlideNode& slide, int32_t index) {
  const auto count = static_cast<int32_t>(slide.shapes.size());
  if (index < 1 || index > count) {
    call.Fail(E_INVALIDARG, L"Integer out of range. " + std::to_wstring(index) + L" is not in the valid range of 1 to " +
                                std::to_wstring(count) + L".");
  }
  return slide.shapes[static_cast<size_t>(index - 1)];
}

// Collected afresh on each call, in slide order, so an index moves down when an earlier
// placeholder is deleted.
std::vector<std::shared_ptr<ShapeNode>> PlaceholdersOf(const SlideNode& slide) {
  std::vector<std::shared_ptr<ShapeNode>> found;
  std::copy_if(slide.shapes.begin(), slide.shapes.end(), std::back_inserter(found),
               [](const auto& shape) { return shape->type == msoPlaceholder; });
  return found;
}

// A deleted shape may still be held by a wrapper, so a lock that succeeds is not enough and alive
// is checked too. The result is never empty, which lets callers take front() directly.
std::vector<std::shared_ptr<ShapeNode>> LiveShapes(const CHostCall& call, const ShapeRangeNode& range) {
  std::vector<std::shared_ptr<ShapeNode>> live;
  for (const auto& weak : range.shapes) {
    if (auto shape = weak.lock(); shape && shape->alive) live.push_back(shape);
  }
  if (live.empty()) call.Fail(L"The shape range is empty.");
  return live;
}

// Shape pictures take the shape-format codes: 1 JPEG, 2 PNG.
void ExportScene(const CHostCall& call, const SSlideScene& scene, const std::wstring& fileName, int32_t filter,
                 int32_t scaleWidth, int32_t scaleHeight) {
  constexpr int32_t kShapeFormatJpeg = 1;
  // Only code 1 asks for JPEG; any other code, known or not, passes false here and is not
  // rejected.
  if (!detail::WriteScene(scene, fileName, scaleWidth, scaleHeight, filter == kShapeFormatJpeg)) {
    call.Fail(L"PowerPoint can't export to " + fileName + L".");
  }
}

// One body for the four geometry setters; the member pointer picks the field. The value is stored
// as given, without a range check.
template <class Member>
void SetGeometry(const CHostHandle& handle, const wchar_t* name, Member member, float value) {
  CHostCall call(handle, name);
  auto shape = NodeOf<ShapeNode>(handle);
  (*shape).*member = value;
  detail::MarkModified(detail::PresentationOfShape(*shape));
}

}  // namespace

namespace detail {

// Shared by the delete paths. The slide is locked first because it is needed twice: to take the
// shape out of its list and, if the shape itself leads to no presentation, to find one.
void DeleteShape(const std::shared_ptr<ShapeNode>& shape) {
  auto slide = shape->slide.lock();
  if (slide) std::erase(slide->shapes, shape);
  // Wrappers may keep the node after this; the flag tells them the shape is gone. It must be set
  // before dead references are cleared below.
  shape->alive = false;
  auto presentation = PresentationOfShape(*shape);
  if (!presentation && slide) presentation = PresentationOf(*slide);
  if (presentation) {
    ForgetDeadReferences(*presentation);
    MarkModified(presentation);
  }
}

}  // namespace detail

// ---- Shapes ----

int32_t Shapes::GetCount() {
  CHostCall call(*this, L"Shapes.GetCount");
  return static_cast<int32_t>(NodeOf<SlideNode>(*this)->shapes.size());
}

Shape Shapes::Item(int32_t index) {
  CHostCall call(*this, L"Shapes.Item");
  return Shape(ShapeAt(call, *NodeOf<SlideNode>(*this), index));
}

Shape Shapes::Item(const VARIANT& index) {
  // The numeric case is passed on before a host call is opened here, so one Item call meets the
  // fault check once, not twice.
  if (index.vt != VT_BSTR) return Item(index.AsInt());
  CHostCall call(*this, L"Shapes.Item");
  // When several shapes share a name, the first in slide order wins.
  for (const auto& shape : NodeOf<SlideNode>(*this)->shapes) {
    if (shape->name == index.bstrVal) return Shape(shape);
  }
  call.Fail(L"Item " + index.bstrVal + L" not found in the Shapes collection.");
}

Shape Shapes::AddPicture(const std::wstring& fileName, int32_t linkToFile, int32_t saveWithDocument, float left,
                         float top, float width, float height) {
  CHostCall call(*this, L"Shapes.AddPicture");
  // This check and the reading of the picture come before the node is added, so a failed call
  // leaves the slide as it was.
  if (!FileExists(fileName)) call.Fail(L"The specified file wasn't found.");
  detail::PictureBytes bytes;
  // Without saving, the bytes stay empty and the shape keeps only the path of its source file.
  if (saveWithDocument != msoFalse) {
    bytes = detail::ReadEmbeddedPicture(fileName);
    if (!bytes) call.Fail(L"The picture cannot be saved with the presentation.");
  }
  auto slide = NodeOf<SlideNode>(*this);
  auto shape = detail::AddShapeNode(slide, msoPicture, L"Picture");
  // Width -1 with height 100 gives 320 by 100. Zero is not negative and is kept as a size.
  Place(*shape, left, top, width < 0 ? kDefaultPictureWidth : width, height < 0 ? kDefaultPictureHeight : height);
  shape->sourceFile = fileName;
  shape->linked = linkToFile != msoFalse;
  shape->pictureData = std::move(bytes);
  detail::MarkModified(detail::PresentationOf(*slide));
  return Shape(shape);
}

Shape Shapes::AddOLEObject(float left, float top, float width, float height, const std::wstring& className,
                           const std::wstring& fileName, int32_t, const std::wstring&, int32_t, const std::wstring&,
                           int32_t link) {
  CHostCall call(*this, L"Shapes.AddOLEObject");
  auto slide = NodeOf<SlideNode>(*this);
  std::shared_ptr<ShapeNode> shape;
  // A class name takes precedence: it makes a control, and the file name is then not looked at.
  // Without one, the file must exist.
  if (!className.empty()) {
    shape = detail::AddShapeNode(slide, msoOLEControlObject, L"");
    // The node is added without a name and named afterwards, so the new shape cannot itself occupy
    // the number being sought.
    shape->name = ControlName(*slide, ControlBaseName(className));
    shape->progId = className;
    // The control gets only a weak reference to the host, so a shape in the host's own state does
    // not keep the host alive.
    shape->control = std::make_shared<COleControlObject>(className, call.WeakHost());
  } else {
    if (!FileExists(fileName)) call.Fail(L"The specified file wasn't found.");
    shape = detail::AddShapeNode(slide, msoEmbeddedOLEObject, L"Object");
    shape->sourceFile = fileName;
    shape->linked = link != msoFalse;
  }
  Place(*shape, left, top, width, height);
  detail::MarkModified(detail::PresentationOf(*slide));
  return Shape(shape);
}

Shape Shapes::AddShape(int32_t type, float left, float top, float width, float height) {
  CHostCall call(*this, L"Shapes.AddShape");
  auto slide = NodeOf<SlideNode>(*this);
  auto shape = detail::AddShapeNode(slide, msoAutoShape, AutoShapeBaseName(type));
  shape->autoShapeType = type;
  // GetTextFrame refuses shapes without this flag.
  shape->hasTextFrame = true;
  Place(*shape, left, top, width, height);
  detail::MarkModified(detail::PresentationOf(*slide));
  return Shape(shape);
}

// The first argument is accepted but has no effect on the shape.
Shape Shapes::AddTextbox(int32_t, float left, float top, float width, float height) {
  CHostCall call(*this, L"Shapes.AddTextbox");
  auto slide = NodeOf<SlideNode>(*this);
  auto shape = detail::AddShapeNode(slide, msoTextBox, L"TextBox");
  shape->hasTextFrame = true;
  Place(*shape, left, top, width, height);
  detail::MarkModified(detail::PresentationOf(*slide));
  return Shape(shape);
}

namespace {

// An ordinary title and a centred one both count; the first in slide order is taken, and null
// means there is none.
std::shared_ptr<ShapeNode> TitleOf(const SlideNode& slide) {
  for (const auto& shape : slide.shapes) {
    if (shape->type == msoPlaceholder &&
        (shape->placeholderType == ppPlaceholderTitle || shape->placeholderType == ppPlaceholderCenterTitle)) {
      return shape;
    }
  }
  return nullptr;
}

}  // namespace

Shape Shapes::GetTitle() {
  CHostCall call(*this, L"Shapes.GetTitle");
  auto title = TitleOf(*NodeOf<SlideNode>(*this));
  // Callers that cannot be sure of a title ask GetHasTitle first, which answers from the same
  // search without failing.
  if (!title) call.Fail(L"Invalid request.  This slide has no title.");
  return Shape(title);
}

int32_t Shapes::GetHasTitle() {
  CHostCall call(*this, L"Shapes.GetHasTitle");
  return TitleOf(*NodeOf<SlideNode>(*this)) ? msoTrue : msoFalse;
}

// The view shares the slide node, so it follows later changes to the slide.
Placeholders Shapes::GetPlaceholders() { return detail::ViewOf<Placeholders>(*this, L"Shapes.GetPlaceholders"); }

int32_t Placeholders::GetCount() {
  CHostCall call(*this, L"Placeholders.GetCount");
  return static_cast<int32_t>(PlaceholdersOf(*NodeOf<SlideNode>(*this)).size());
}

// The index counts placeholders only. On a slide holding a picture, a title and a body
// placeholder, Item(2) is the body, which is Shapes.Item(3).
Shape Placeholders::Item(int32_t index) {
  CHostCall call(*this, L"Placeholders.Item");
  auto found = PlaceholdersOf(*NodeOf<SlideNode>(*this));
  if (index < 1 || index > static_cast<int32_t>(found.size())) call.Fail(E_INVALIDARG, L"Integer out of range.");
  return Shape(found[static_cast<size_t>(index - 1)]);
}

// ---- Shape ----

Shape Shape::FromDispatch(const IDispatchPtr& object) { return Shape(detail::QueryNode<ShapeNode>(object)); }

int32_t Shape::GetId() { return detail::ReadField(*this, L"Shape.GetId", &ShapeNode::id); }

std::wstring Shape::GetName() { return detail::ReadField(*this, L"Shape.GetName", &ShapeNode::name); }

void Shape::PutName(const std::wstring& name) {
  CHostCall call(*this, L"Shape.PutName");
  auto shape = NodeOf<ShapeNode>(*this);
  // Names are not kept unique; a repeated one makes lookup by name find the earlier shape.
  shape->name = name;
  detail::MarkModified(detail::PresentationOfShape(*shape));
}

int32_t Shape::GetType() { return detail::ReadField(*this, L"Shape.GetType", &ShapeNode::type); }

int32_t Shape::GetAutoShapeType() { return detail::ReadField(*this, L"Shape.GetAutoShapeType", &ShapeNode::autoShapeType); }

std::wstring Shape::GetAlternativeText() { return detail::ReadField(*this, L"Shape.GetAlternativeText", &ShapeNode::alternativeText); }

void Shape::PutAlternativeText(const std::wstring& text) {
  CHostCall call(*this, L"Shape.PutAlternativeText");
  auto shape = NodeOf<ShapeNode>(*this);
  shape->alternativeText = text;
  detail::MarkModified(detail::PresentationOfShape(*shape));
}

float Shape::GetLeft() { return detail::ReadField(*this, L"Shape.GetLeft", &ShapeNode::left); }
// This and the other three setters differ only in the member name used for the call and in the
// field.
void Shape::PutLeft(float value) { SetGeometry(*this, L"Shape.PutLeft", &ShapeNode::left, value); }
float Shape::GetTop() { return detail::ReadField(*this, L"Shape.GetTop", &ShapeNode::top); }
void Shape::PutTop(float value) { SetGeometry(*this, L"Shape.PutTop", &ShapeNode::top, value); }
float Shape::GetWidth() { return detail::ReadField(*this, L"Shape.GetWidth", &ShapeNode::width); }
void Shape::PutWidth(float value) { SetGeometry(*this, L"Shape.PutWidth", &ShapeNode::width, value); }
float Shape::GetHeight() { return detail::ReadField(*this, L"Shape.GetHeight", &ShapeNode::height); }
void Shape::PutHeight(float value) { SetGeometry(*this, L"Shape.PutHeight", &ShapeNode::height, value); }

int32_t Shape::GetVisible() { return detail::ReadTriState(*this, L"Shape.GetVisible", &ShapeNode::visible); }

void Shape::PutVisible(int32_t visible) {
  CHostCall call(*this, L"Shape.PutVisible");
  auto shape = NodeOf<ShapeNode>(*this);
  // Every value other than msoFalse shows the shape, msoTriStateMixed included.
  shape->visible = visible != msoFalse;
  detail::MarkModified(detail::PresentationOfShape(*shape));
}

Tags Shape::GetTags() { return detail::ViewOf<Tags>(*this, L"Shape.GetTags"); }

OLEFormat Shape::GetOLEFormat() {
  CHostCall call(*this, L"Shape.GetOLEFormat");
  const int32_t type = NodeOf<ShapeNode>(*this)->type;
  if (type != msoOLEControlObject && type != msoEmbeddedOLEObject) {
    call.Fail(L"Invalid request.  This shape is not an OLE object.");
  }
  // OLEFormat wraps the shape's own node, not one made for it, so the type check above is what
  // keeps other shapes out.
  return OLEFormat(m_object);
}

int32_t Shape::GetHasTextFrame() { return detail::ReadTriState(*this, L"Shape.GetHasTextFrame", &ShapeNode::hasTextFrame); }

TextFrame Shape::GetTextFrame() {
  CHostCall call(*this, L"Shape.GetTextFrame");
  auto shape = NodeOf<ShapeNode>(*this);
  if (!shape->hasTextFrame) call.Fail(L"This type of shape cannot have a TextRange.");
  // Each call makes a new frame node that points back to the shape.
  auto frame = call.Make<detail::TextFrameNode>();
  frame->shape = shape;
  return TextFrame(frame);
}

FillFormat Shape::GetFill() {
  CHostCall call(*this, L"Shape.GetFill");
  // A range of one shape is built so that FillFormat works on the same kind of node here as it
  // does for ShapeRange.
  auto range = call.Make<ShapeRangeNode>();
  range->shapes.push_back(NodeOf<ShapeNode>(*this));
  return FillFormat(range);
}

ActionSettings Shape::GetActionSettings() {
  CHostCall call(*this, L"Shape.GetActionSettings");
  auto settings = call.Make<detail::ActionSettingsNode>();
  settings->shape = NodeOf<ShapeNode>(*this);
  return ActionSettings(settings);
}

IDispatchPtr Shape::GetParent() {
  CHostCall call(*this, L"Shape.GetParent");
  // Null when the slide no longer exists.
  return NodeOf<ShapeNode>(*this)->slide.lock();
}

void Shape::Select() {
  CHostCall call(*this, L"Shape.Select");
  auto shape = NodeOf<ShapeNode>(*this);
  auto slide = shape->slide.lock();
  auto presentation = slide ? slide->presentation.lock() : nullptr;
  // Selecting needs a window that edits the presentation. A missing slide, presentation or window
  // ends in the same failure.
  auto window = presentation ? detail::EditingWindowOf(call, *presentation) : nullptr;
  if (!window) call.Fail(L"Invalid request.  This view does not support selection.");
  // The window is moved to the shape's slide before the selection changes, so view and selection
  // agree by the time ChangeSelection runs. The presentation is not marked modified here.
  window->viewSlide = slide;
  detail::ChangeSelection(call, window, detail::SelectionData{2, {slide}, {shape}});
}

void Shape::Delete() {
  CHostCall call(*this, L"Shape.Delete");
  detail::DeleteShape(NodeOf<ShapeNode>(*this));
}

void Shape::Export(const std::wstring& fileName, int32_t filter, int32_t scaleWidth, int32_t scaleHeight, int32_t) {
  CHostCall call(*this, L"Shape.Export");
  ExportScene(call, detail::ShapeScene(*NodeOf<ShapeNode>(*this)), fileName, filter, scaleWidth, scaleHeight);
}

// ---- OLEFormat ----

IDispatchPtr OLEFormat::GetObject() {
  CHostCall call(*this, L"OLEFormat.GetObject");
  // AddOLEObject sets a control only when given a class name; an object it makes from a file has
  // none, and the result is then null.
  return NodeOf<ShapeNode>(*this)->control;
}

std::wstring OLEFormat::GetProgID() {
  CHostCall call(*this, L"OLEFormat.GetProgID");
  return NodeOf<ShapeNode>(*this)->progId;
}

// ---- ShapeRange ----

int32_t ShapeRange::GetCount() {
  CHostCall call(*this, L"ShapeRange.GetCount");
  // A range whose shapes are all deleted fails here instead of returning 0.
  return static_cast<int32_t>(LiveShapes(call, *NodeOf<ShapeRangeNode>(*this)).size());
}

Shape ShapeRange::Item(int32_t index) {
  CHostCall call(*this, L"ShapeRange.Item");
  // Indexes run over the shapes still alive: in a range of A, B and C with B deleted, Item(2) is
  // C.
  auto live = LiveShapes(call, *NodeOf<ShapeRangeNode>(*this));
  if (index < 1 || index > static_cast<int32_t>(live.size())) call.Fail(E_INVALIDARG, L"Integer out of range.");
  return Shape(live[static_cast<size_t>(index - 1)]);
}

FillFormat ShapeRange::GetFill() { return detail::ViewOf<FillFormat>(*this, L"ShapeRange.GetFill"); }

void ShapeRange::Export(const std::wstring& fileName, int32_t filter, int32_t scaleWidth, int32_t scaleHeight,
                        int32_t) {
  CHostCall call(*this, L"ShapeRange.Export");
  auto range = NodeOf<ShapeRangeNode>(*this);
  // Taken before the background case, so a range without live shapes fails there as well.
  auto first = LiveShapes(call, *range).front();
  // A range that stands for a slide's background draws that background. Any other range draws only
  // its first live shape, however many it holds.
  if (auto slide = range->backgroundOf.lock()) {
    ExportScene(call, detail::BackgroundScene(slide), fileName, filter, scaleWidth, scaleHeight);
    return;
  }
  ExportScene(call, detail::ShapeScene(*first), fileName, filter, scaleWidth, scaleHeight);
}

}  // namespace PowerPoint
