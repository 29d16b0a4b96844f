#include "platform/pptcom/slides.h"

#include <algorithm>

#include "platform/pptcom/actions.h"
#include "platform/pptcom/document_window.h"
#include "platform/pptcom/application.h"
#include "platform/pptcom/host_operations.h"
#include "platform/pptcom/picture_file.h"
#include "platform/pptcom/presentation.h"
#include "platform/pptcom/shapes.h"
#include "platform/pptcom/window_painting.h"

namespace PowerPoint {

using detail::CHostCall;
using detail::NodeOf;
using detail::PresentationNode;
using detail::SlideNode;
using detail::SlideRangeNode;

namespace {

using WeakSlides = std::vector<std::weak_ptr<SlideNode>>;

std::shared_ptr<SlideNode> SlideAt(const CHostCall& call, const PresentationNode& presentation, int32_t index) {
  const auto count = static_cast<int32_t>(presentation.slides.size());
  if (index < 1 || index > count) {
    call.Fail(E_INVALIDARG, L"Integer out of range. " + std::to_wstring(index) + L" is not in the valid range of 1 to " +
                                std::to_wstring(count) + L".");
  }
  return presentation.slides[static_cast<size_t>(index - 1)];
}

// The live slides of a range; a range whose slides are all gone fails.
std::vector<std::shared_ptr<SlideNode>> LiveSlides(const CHostCall& call, const SlideRangeNode& range) {
  std::vector<std::shared_ptr<SlideNode>> live;
  for (const auto& weak : range.slides) {
    if (auto slide = weak.lock(); slide && slide->alive) live.push_back(slide);
  }
  if (live.empty()) call.Fail(L"The slide range is empty.");
  return live;
}

int32_t FollowState(const std::vector<std::shared_ptr<SlideNode>>& slides) {
  const bool first = slides.front()->followMasterBackground;
  for (const auto& slide : slides) {
    if (slide->followMasterBackground != first) return msoTriStateMixed;
  }
  return first ? msoTrue : msoFalse;
}

void ExportSlidePicture(const CHostCall& call, const std::shared_ptr<SlideNode>& slide, const std::wstring& fileName,
                        const std::wstring& filterName, int32_t scaleWidth, int32_t scaleHeight) {
  if (!detail::WriteScene(detail::SlideScene(slide), fileName, scaleWidth, scaleHeight,
                          detail::IsJpegFilter(filterName))) {
    call.Fail(L"PowerPoint can't export the slide to " + fileName + L".");
  }
}

}  // namespace

namespace detail {

void AddDocumentWindow(CHostCall& call, const std::shared_ptr<PresentationNode>& presentation) {
  auto& windows = call.Host().Windows();
  const HWND mdiClient = call.State().mdiClient;
  const std::wstring title = presentation->name;
  call.Unlock();
  auto window = call.Make<DocumentWindowNode>();
  window->hwnd = windows.CreateHostWindow(kDocumentClass, title, mdiClient);
  window->children.push_back(windows.CreateHostWindow(kPaneClass, kThumbnailsPaneTitle, window->hwnd,
                                                      ThumbnailsPaneHandler(window), ThumbnailsPainter(window)));
  window->children.push_back(
      windows.CreateHostWindow(kPaneClass, L"Slide", window->hwnd, SlidePaneHandler(window), SlidePanePainter(window)));
  call.Relock();
  window->presentation = presentation;
  if (!presentation->slides.empty()) window->viewSlide = presentation->slides.front();
  presentation->windows.push_back(window);
  call.State().activeWindow = window;
  call.State().repaintDue = true;  // the panes may have painted before they knew their presentation
  if (!presentation->undoBaseline) CUndoJournal::Track(*presentation);
}

std::shared_ptr<DocumentWindowNode> EditingWindowOf(CHostCall& call, const PresentationNode& presentation) {
  if (presentation.windows.empty()) return nullptr;
  auto active = call.State().activeWindow.lock();
  if (active && active->presentation.lock().get() == &presentation) return active;
  return presentation.windows.front();
}

void SelectSlides(CHostCall& call, const std::shared_ptr<PresentationNode>& presentation, WeakSlides slides) {
  auto window = EditingWindowOf(call, *presentation);
  if (!window) call.Fail(L"Invalid request.  This view does not support selection.");
  window->viewSlide = slides.front();
  ChangeSelection(call, window, SelectionData{ppSelectionSlides, slides, {}});
  call.Relock();
  call.Raise(kSlideSelectionChanged, {VARIANT::Dispatch(MakeSlideRange(call.WeakHost(), std::move(slides)))});
}

void DeleteSlide(const std::shared_ptr<SlideNode>& slide) {
  auto presentation = slide->presentation.lock();
  auto& slides = presentation->slides;
  const auto at = std::find(slides.begin(), slides.end(), slide);
  const auto index = static_cast<size_t>(at - slides.begin());
  slides.erase(at);
  MarkDead(*slide);
  for (auto& window : presentation->windows) {
    if (window->viewSlide.lock() != slide) continue;
    window->viewSlide.reset();
    if (!slides.empty()) window->viewSlide = slides[std::min(index, slides.size() - 1)];
  }
  ForgetDeadReferences(*presentation);
  MarkModified(presentation);
}

std::shared_ptr<ShapeRangeNode> BackgroundOf(const CHostCall& call, const std::shared_ptr<SlideNode>& slide) {
  auto range = call.Make<ShapeRangeNode>();
  auto source = BackgroundSource(slide);
  range->shapes.push_back(source->background);
  range->backgroundOf = source;
  return range;
}

}  // namespace detail

// ---- Slides ----

int32_t Slides::GetCount() {
  CHostCall call(*this, L"Slides.GetCount");
  return static_cast<int32_t>(NodeOf<PresentationNode>(*this)->slides.size());
}

_Slide Slides::Item(int32_t index) {
  CHostCall call(*this, L"Slides.Item");
  return _Slide(SlideAt(call, *NodeOf<PresentationNode>(*this), index));
}

_Slide Slides::Item(const VARIANT& index) {
  if (index.vt == VT_BSTR) _com_issue_error(DISP_E_TYPEMISMATCH);
  return Item(index.AsInt());
}

_Slide Slides::FindBySlideID(int32_t slideId) {
  CHostCall call(*this, L"Slides.FindBySlideID");
  for (const auto& slide : NodeOf<PresentationNode>(*this)->slides) {
    if (slide->slideId == slideId) return _Slide(slide);
  }
  call.Fail(L"Item " + std::to_wstring(slideId) + L" not found in the Slides collection.");
}

_Slide Slides::Add(int32_t index, int32_t layout) {
  CHostCall call(*this, L"Slides.Add");
  auto presentation = NodeOf<PresentationNode>(*this);
  auto& slides = presentation->slides;
  if (index < 1 || index > static_cast<int32_t>(slides.size()) + 1) {
    call.Fail(E_INVALIDARG, L"Index out of bounds.");
  }
  auto slide = detail::NewSlideNode(presentation, layout);
  slides.insert(slides.begin() + (index - 1), slide);
  for (auto& window : presentation->windows) {
    if (window->viewSlide.expired()) window->viewSlide = slide;
  }
  detail::MarkModified(presentation);
  call.Raise(kPresentationNewSlide, {VARIANT::Dispatch(slide)});
  return _Slide(slide);
}

SlideRange Slides::Paste(int32_t index) {
  CHostCall call(*this, L"Slides.Paste");
  auto presentation = NodeOf<PresentationNode>(*this);
  auto& slides = presentation->slides;
  const auto& clipboard = call.State().clipboard;
  if (clipboard.empty()) call.Fail(L"Clipboard is empty or contains data which may not be pasted here.");
  if (index == -1) {
    auto window = detail::EditingWindowOf(call, *presentation);
    auto current = window ? window->viewSlide.lock() : nullptr;
    index = current ? detail::SlideIndexOf(*current) + 1 : static_cast<int32_t>(slides.size()) + 1;
  }
  if (index < 1 || index > static_cast<int32_t>(slides.size()) + 1) call.Fail(E_INVALIDARG, L"Index out of bounds.");
  WeakSlides pasted;
  for (size_t i = 0; i < clipboard.size(); ++i) {
    auto slide = detail::CloneSlideNode(*clipboard[i], presentation);
    slides.insert(slides.begin() + (index - 1) + static_cast<ptrdiff_t>(i), slide);
    pasted.push_back(slide);
  }
  detail::MarkModified(presentation);
  for (const auto& slide : pasted) call.Raise(kPresentationNewSlide, {VARIANT::Dispatch(slide.lock())});
  return SlideRange(detail::MakeSlideRange(call.WeakHost(), std::move(pasted)));
}

SlideRange Slides::Range(int32_t index) {
  CHostCall call(*this, L"Slides.Range");
  auto slide = SlideAt(call, *NodeOf<PresentationNode>(*this), index);
  return SlideRange(detail::MakeSlideRange(call.WeakHost(), {slide}));
}

SlideRange Slides::Range() {
  CHostCall call(*this, L"Slides.Range");
  const auto& slides = NodeOf<PresentationNode>(*this)->slides;
  return SlideRange(detail::MakeSlideRange(call.WeakHost(), WeakSlides(slides.begin(), slides.end())));
}

// ---- _Slide ----

_Slide _Slide::FromDispatch(const IDispatchPtr& object) { return _Slide(detail::QueryNode<SlideNode>(object)); }

int32_t _Slide::GetSlideID() { return detail::ReadField(*this, L"_Slide.GetSlideID", &SlideNode::slideId); }

int32_t _Slide::GetSlideIndex() {
  CHostCall call(*this, L"_Slide.GetSlideIndex");
  return detail::SlideIndexOf(*NodeOf<SlideNode>(*this));
}

int32_t _Slide::GetLayout() { return detail::ReadField(*this, L"_Slide.GetLayout", &SlideNode::layout); }

Shapes _Slide::GetShapes() { return detail::ViewOf<Shapes>(*this, L"_Slide.GetShapes"); }

Tags _Slide::GetTags() { return detail::ViewOf<Tags>(*this, L"_Slide.GetTags"); }

int32_t _Slide::GetFollowMasterBackground() {
  return detail::ReadTriState(*this, L"_Slide.GetFollowMasterBackground", &SlideNode::followMasterBackground);
}

void _Slide::PutFollowMasterBackground(int32_t follow) {
  CHostCall call(*this, L"_Slide.PutFollowMasterBackground");
  auto slide = NodeOf<SlideNode>(*this);
  slide->followMasterBackground = follow != msoFalse;
  detail::MarkModified(detail::PresentationOf(*slide));
}

ShapeRange _Slide::GetBackground() {
  CHostCall call(*this, L"_Slide.GetBackground");
  return ShapeRange(detail::BackgroundOf(call, NodeOf<SlideNode>(*this)));
}

Design _Slide::GetDesign() {
  CHostCall call(*this, L"_Slide.GetDesign");
  return NodeOf<SlideNode>(*this)->designName.empty() ? Design() : Design(m_object);
}

SlideRange _Slide::GetNotesPage() {
  CHostCall call(*this, L"_Slide.GetNotesPage");
  auto notes = NodeOf<SlideNode>(*this)->notesPage;
  if (!notes) call.Fail(L"This slide has no notes page.");
  return SlideRange(detail::MakeSlideRange(call.WeakHost(), {notes}));
}

Hyperlinks _Slide::GetHyperlinks() { return detail::ViewOf<Hyperlinks>(*this, L"_Slide.GetHyperlinks"); }

_Application _Slide::GetApplication() {
  CHostCall call(*this, L"_Slide.GetApplication");
  return call.Host().Application();
}

IDispatchPtr _Slide::GetParent() {
  CHostCall call(*this, L"_Slide.GetParent");
  return detail::PresentationOf(*NodeOf<SlideNode>(*this));
}

void _Slide::Select() {
  CHostCall call(*this, L"_Slide.Select");
  auto slide = NodeOf<SlideNode>(*this);
  auto presentation = slide->presentation.lock();
  if (!presentation) call.Fail(L"Invalid request.  This slide cannot be selected.");
  detail::SelectSlides(call, presentation, {slide});
}

void _Slide::Copy() {
  CHostCall call(*this, L"_Slide.Copy");
  call.State().clipboard = {detail::CloneSlideNode(*NodeOf<SlideNode>(*this), nullptr)};
}

void _Slide::Delete() {
  CHostCall call(*this, L"_Slide.Delete");
  auto slide = NodeOf<SlideNode>(*this);
  if (slide->presentation.expired()) call.Fail(L"Invalid request.  This slide cannot be deleted.");
  detail::DeleteSlide(slide);
}

void _Slide::MoveTo(int32_t toPosition) {
  CHostCall call(*this, L"_Slide.MoveTo");
  auto slide = NodeOf<SlideNode>(*this);
  auto presentation = slide->presentation.lock();
  if (!presentation) call.Fail(L"Invalid request.  This slide cannot be moved.");
  auto& slides = presentation->slides;
  if (toPosition < 1 || toPosition > static_cast<int32_t>(slides.size())) call.Fail(E_INVALIDARG, L"Index out of bounds.");
  slides.erase(std::find(slides.begin(), slides.end(), slide));
  slides.insert(slides.begin() + (toPosition - 1), slide);
  detail::MarkModified(presentation);
}

void _Slide::Export(const std::wstring& fileName, const std::wstring& filterName, int32_t scaleWidth,
                     int32_t scaleHeight) {
  CHostCall call(*this, L"_Slide.Export");
  auto presentation = detail::PresentationOf(*NodeOf<SlideNode>(*this));
  if (presentation && presentation->final && call.Host().Options().Is2007()) {
    call.Fail(E_ACCESSDENIED, L"This presentation is marked as final.");
  }
  ExportSlidePicture(call, NodeOf<SlideNode>(*this), fileName, filterName, scaleWidth, scaleHeight);
}

// ---- Design, Hyperlinks ----

std::wstring Design::GetName() {
  CHostCall call(*this, L"Design.GetName");
  return NodeOf<SlideNode>(*this)->designName;
}

int32_t Hyperlinks::GetCount() {
  CHostCall call(*this, L"Hyperlinks.GetCount");
  return static_cast<int32_t>(detail::HyperlinksOf(call, *NodeOf<SlideNode>(*this)).size());
}

Hyperlink Hyperlinks::Item(int32_t index) {
  CHostCall call(*this, L"Hyperlinks.Item");
  auto all = detail::HyperlinksOf(call, *NodeOf<SlideNode>(*this));
  if (index < 1 || index > static_cast<int32_t>(all.size())) call.Fail(E_INVALIDARG, L"Integer out of range.");
  return Hyperlink(all[static_cast<size_t>(index - 1)]);
}

// ---- SlideRange ----

SlideRange SlideRange::FromDispatch(const IDispatchPtr& object) {
  return SlideRange(detail::QueryNode<SlideRangeNode>(object));
}

int32_t SlideRange::GetCount() {
  CHostCall call(*this, L"SlideRange.GetCount");
  return static_cast<int32_t>(LiveSlides(call, *NodeOf<SlideRangeNode>(*this)).size());
}

_Slide SlideRange::Item(int32_t index) {
  CHostCall call(*this, L"SlideRange.Item");
  auto live = LiveSlides(call, *NodeOf<SlideRangeNode>(*this));
  if (index < 1 || index > static_cast<int32_t>(live.size())) call.Fail(E_INVALIDARG, L"Integer out of range.");
  return _Slide(live[static_cast<size_t>(index - 1)]);
}

int32_t SlideRange::GetSlideIndex() {
  CHostCall call(*this, L"SlideRange.GetSlideIndex");
  return detail::SlideIndexOf(*LiveSlides(call, *NodeOf<SlideRangeNode>(*this)).front());
}

int32_t SlideRange::GetSlideID() {
  CHostCall call(*this, L"SlideRange.GetSlideID");
  return LiveSlides(call, *NodeOf<SlideRangeNode>(*this)).front()->slideId;
}

int32_t SlideRange::GetFollowMasterBackground() {
  CHostCall call(*this, L"SlideRange.GetFollowMasterBackground");
  return FollowState(LiveSlides(call, *NodeOf<SlideRangeNode>(*this)));
}

void SlideRange::PutFollowMasterBackground(int32_t follow) {
  CHostCall call(*this, L"SlideRange.PutFollowMasterBackground");
  for (auto& slide : LiveSlides(call, *NodeOf<SlideRangeNode>(*this))) {
    slide->followMasterBackground = follow != msoFalse;
    detail::MarkModified(detail::PresentationOf(*slide));
  }
}

ShapeRange SlideRange::GetBackground() {
  CHostCall call(*this, L"SlideRange.GetBackground");
  auto range = call.Make<detail::ShapeRangeNode>();
  for (auto& slide : LiveSlides(call, *NodeOf<SlideRangeNode>(*this))) {
    auto background = detail::BackgroundOf(call, slide);
    range->shapes.push_back(background->shapes.front());
    if (range->shapes.size() == 1) range->backgroundOf = background->backgroundOf;
  }
  return ShapeRange(range);
}

Shapes SlideRange::GetShapes() {
  CHostCall call(*this, L"SlideRange.GetShapes");
  return Shapes(LiveSlides(call, *NodeOf<SlideRangeNode>(*this)).front());
}

Tags SlideRange::GetTags() {
  CHostCall call(*this, L"SlideRange.GetTags");
  return Tags(LiveSlides(call, *NodeOf<SlideRangeNode>(*this)).front());
}

void SlideRange::Select() {
  CHostCall call(*this, L"SlideRange.Select");
  auto live = LiveSlides(call, *NodeOf<SlideRangeNode>(*this));
  auto presentation = live.front()->presentation.lock();
  if (!presentation) call.Fail(L"Invalid request.  These slides cannot be selected.");
  detail::SelectSlides(call, presentation, WeakSlides(live.begin(), live.end()));
}

void SlideRange::Delete() {
  CHostCall call(*this, L"SlideRange.Delete");
  auto live = LiveSlides(call, *NodeOf<SlideRangeNode>(*this));
  for (const auto& slide : live) {
    if (slide->presentation.expired()) call.Fail(L"Invalid request.  These slides cannot be deleted.");
  }
  for (const auto& slide : live) detail::DeleteSlide(slide);
}

}  // namespace PowerPoint
