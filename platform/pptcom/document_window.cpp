/*
 * Implements the window side of the host: selection, view, panes and the document window, plus the
 * mouse handlers of two panes. Selection, View and Panes are handles on the same
 * DocumentWindowNode, so a change made through one is seen through the others; a Pane has a small
 * node of its own that points to the window. Methods open a CHostCall before they touch a node and
 * report errors through its Fail, which does not return. Mouse clicks take the same way and end in
 * the same events.
 */
#include "platform/pptcom/document_window.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/pptcom/application.h"
#include "platform/pptcom/host_operations.h"
#include "platform/pptcom/presentation.h"
#include "platform/pptcom/shapes.h"
#include "platform/pptcom/slides.h"
#include "platform/pptcom/window_painting.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"

namespace PowerPoint {

using detail::CHostCall;
using detail::DocumentWindowNode;
using detail::NodeOf;
using detail::PaneNode;

namespace {

constexpr int32_t kPaneCount = 3;
// The order is shared with the window's children: pane 1, the thumbnails, is children[0], and
// Pane::Activate and ThumbnailsPaneHandler rely on it. A change here has to be made there too.
constexpr int32_t kPaneViewTypes[kPaneCount] = {ppViewThumbnails, ppViewSlide, ppViewNotesPage};

// A point is 4/3 of a pixel at 96 pixels per inch. With zoom 100 and origin 10, 72 points give 96
// + 10 = 106; with zoom 50 they give 58. The origin is in pixels already and is not zoomed.
int32_t ToPixels(float points, int32_t zoom, LONG origin) {
  return origin + static_cast<int32_t>(std::lround(points * static_cast<float>(zoom) / 100.0f * 4.0f / 3.0f));
}

struct SPaneClick {
  UINT message;
  DISPID event;
  const wchar_t* action;  // what the host does unless a sink cancels
};

const SPaneClick kPaneClicks[] = {
    {WM_RBUTTONUP, kWindowBeforeRightClick, L"shortcut menu"},
    {WM_LBUTTONDBLCLK, kWindowBeforeDoubleClick, L"edit"},
};

}  // namespace

namespace detail {

// The new selection is stored before the event is raised, so a sink that asks for it gets the new
// one. There is no comparison with the old one: setting the same selection again raises the event
// again.
void ChangeSelection(CHostCall& call, const std::shared_ptr<DocumentWindowNode>& window, SelectionData selection) {
  window->selection = std::move(selection);
  call.State().repaintDue = true;
  call.Raise(kWindowSelectionChange, {VARIANT::Dispatch(window)});
}

HostWindowHandler SlidePaneHandler(const std::shared_ptr<DocumentWindowNode>& window) {
  // The handler holds the window weakly, so it does not keep a closed one alive; a click that
  // finds it gone is returned as not handled.
  std::weak_ptr<DocumentWindowNode> weak = window;
  HostWindowHandler keys = EditingKeyHandler(window->host);
  return [weak, keys](UINT message, WPARAM wParam, LPARAM lParam) {
    const auto click = std::find_if(std::begin(kPaneClicks), std::end(kPaneClicks),
                                    [message](const SPaneClick& known) { return known.message == message; });
    if (click == std::end(kPaneClicks)) return keys(message, wParam, lParam);
    auto pane = weak.lock();
    if (!pane) return false;
    try {
      CHostCall call(pane, L"DocumentWindow.Click");
      // The second argument starts as false and Raise hands the arguments back after the sinks
      // have run. If a sink has set it, the click ends here as handled and the host's own action
      // is not recorded.
      auto args = call.Raise(click->event, {VARIANT::Dispatch(pane), VARIANT::Bool(false)});
      if (args.size() > 1 && args[1].llVal != 0) return true;
      call.Host().RecordPaneClick(click->action);
    } catch (const _com_error&) {
      // A host made to fail, or a window closed meanwhile: the click does nothing.
    }
    return true;
  };
}

HostWindowHandler ThumbnailsPaneHandler(const std::shared_ptr<DocumentWindowNode>& window) {
  std::weak_ptr<DocumentWindowNode> weak = window;
  HostWindowHandler keys = EditingKeyHandler(window->host);
  return [weak, keys](UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_LBUTTONDOWN) return keys(message, wParam, lParam);
    auto pane = weak.lock();
    if (!pane) return false;
    try {
      CHostCall call(pane, L"DocumentWindow.ThumbnailClick");
      auto presentation = pane->presentation.lock();
      if (!presentation || pane->children.empty()) return true;
      // The first child is the thumbnails pane, and a client area begins at 0, so right is its
      // width.
      RECT client{};
      GetClientRect(pane->children.front(), &client);
      // The signed 16-bit cast keeps a position above the pane negative: 0xFFFB becomes -5 and not
      // 65531.
      const auto y = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)));
      const auto count = static_cast<int32_t>(presentation->slides.size());
      const int32_t index =
          ThumbnailAt(static_cast<float>(client.right), presentation->slideWidth, presentation->slideHeight, y, count);
      if (index >= 0) SelectSlides(call, presentation, {presentation->slides[static_cast<size_t>(index)]});
    } catch (const _com_error&) {
      // A host made to fail, or a window closed meanwhile: the click does nothing.
    }
    return true;
  };
}

}  // namespace detail

// ---- Selection ----

int32_t Selection::GetType() {
  CHostCall call(*this, L"Selection.GetType");
  return NodeOf<DocumentWindowNode>(*this)->selection.type;
}

SlideRange Selection::GetSlideRange() {
  CHostCall call(*this, L"Selection.GetSlideRange");
  auto window = NodeOf<DocumentWindowNode>(*this);
  // A copy, so adding the viewed slide below does not alter the selection itself. With nothing
  // selected and a slide in view the range holds that one slide; the call fails only when both are
  // missing.
  auto slides = window->selection.slides;
  // In the slide pane the slide being edited counts as selected.
  if (slides.empty() && !window->viewSlide.expired()) slides.push_back(window->viewSlide);
  if (slides.empty()) call.Fail(L"Nothing appropriate is currently selected.");
  return SlideRange(detail::MakeSlideRange(call.WeakHost(), std::move(slides)));
}

ShapeRange Selection::GetShapeRange() {
  CHostCall call(*this, L"Selection.GetShapeRange");
  auto window = NodeOf<DocumentWindowNode>(*this);
  if (window->selection.shapes.empty()) call.Fail(L"Nothing appropriate is currently selected.");
  auto range = call.Make<detail::ShapeRangeNode>();
  range->shapes = window->selection.shapes;
  return ShapeRange(range);
}

void Selection::Unselect() {
  CHostCall call(*this, L"Selection.Unselect");
  // Only the selection is emptied. The viewed slide stays, so GetSlideRange still returns it,
  // while GetShapeRange fails afterwards.
  detail::ChangeSelection(call, NodeOf<DocumentWindowNode>(*this), {});
}

// ---- View ----

IDispatchPtr View::GetSlide() {
  CHostCall call(*this, L"View.GetSlide");
  auto slide = NodeOf<DocumentWindowNode>(*this)->viewSlide.lock();
  if (!slide) call.Fail(L"Invalid request.  There is no slide in this view.");
  return slide;
}

int32_t View::GetZoom() {
  CHostCall call(*this, L"View.GetZoom");
  return NodeOf<DocumentWindowNode>(*this)->zoom;
}

void View::PutZoom(int32_t percent) {
  CHostCall call(*this, L"View.PutZoom");
  // Both ends are allowed: 10 and 400 pass, 9 and 401 fail and leave the zoom as it was.
  if (percent < 10 || percent > 400) call.Fail(E_INVALIDARG, L"The zoom is out of range.");
  NodeOf<DocumentWindowNode>(*this)->zoom = percent;
}

void View::GotoSlide(int32_t index) {
  CHostCall call(*this, L"View.GotoSlide");
  auto presentation = NodeOf<DocumentWindowNode>(*this)->presentation.lock();
  if (!presentation) call.Fail(L"Object does not exist.");
  // Callers count from 1 and the vector from 0: with three slides, 1 to 3 are taken and read
  // slides[0] to slides[2], while 0 and 4 fail.
  if (index < 1 || index > static_cast<int32_t>(presentation->slides.size())) {
    call.Fail(E_INVALIDARG, L"Integer out of range.");
  }
  detail::SelectSlides(call, presentation, {presentation->slides[static_cast<size_t>(index - 1)]});
}

// ---- Panes ----

int32_t Panes::GetCount() {
  CHostCall call(*this, L"Panes.GetCount");
  return kPaneCount;
}

Pane Panes::Item(int32_t index) {
  CHostCall call(*this, L"Panes.Item");
  if (index < 1 || index > kPaneCount) call.Fail(E_INVALIDARG, L"Integer out of range.");
  // Each call makes a new node, but which pane is active is stored on the window. Two Pane objects
  // for the same index therefore agree.
  auto pane = call.Make<PaneNode>();
  pane->window = NodeOf<DocumentWindowNode>(*this);
  pane->index = index;
  return Pane(pane);
}

void Pane::Activate() {
  CHostCall call(*this, L"Pane.Activate");
  auto pane = NodeOf<PaneNode>(*this);
  pane->window->activePane = pane->index;
  // The keyboard goes to the pane, as a click into it would send it.
  const auto& windows = pane->window->children;
  // With fewer child windows than panes the pane still becomes the active one, and only the focus
  // is left alone.
  if (static_cast<size_t>(pane->index) <= windows.size()) {
    call.Host().Windows().FocusHostWindow(windows[pane->index - 1]);
  }
}

int32_t Pane::GetActive() {
  CHostCall call(*this, L"Pane.GetActive");
  auto pane = NodeOf<PaneNode>(*this);
  return pane->window->activePane == pane->index ? msoTrue : msoFalse;
}

int32_t Pane::GetViewType() {
  CHostCall call(*this, L"Pane.GetViewType");
  // The index needs no check here, as Item lets only 1 to 3 into a node.
  return kPaneViewTypes[NodeOf<PaneNode>(*this)->index - 1];
}

// ---- DocumentWindow ----

DocumentWindow DocumentWindow::FromDispatch(const IDispatchPtr& object) {
  return DocumentWindow(detail::QueryNode<DocumentWindowNode>(object));
}

HWND DocumentWindow::GetHWND() {
  CHostCall call(*this, L"DocumentWindow.GetHWND");
  return NodeOf<DocumentWindowNode>(*this)->hwnd;
}

Selection DocumentWindow::GetSelection() { return detail::ViewOf<Selection>(*this, L"DocumentWindow.GetSelection"); }

View DocumentWindow::GetView() { return detail::ViewOf<View>(*this, L"DocumentWindow.GetView"); }

Panes DocumentWindow::GetPanes() { return detail::ViewOf<Panes>(*this, L"DocumentWindow.GetPanes"); }

_Presentation DocumentWindow::GetPresentation() {
  CHostCall call(*this, L"DocumentWindow.GetPresentation");
  return _Presentation(NodeOf<DocumentWindowNode>(*this)->presentation.lock());
}

float DocumentWindow::GetLeft() { return detail::ReadField(*this, L"DocumentWindow.GetLeft", &DocumentWindowNode::left); }
float DocumentWindow::GetTop() { return detail::ReadField(*this, L"DocumentWindow.GetTop", &DocumentWindowNode::top); }
float DocumentWindow::GetWidth() { return detail::ReadField(*this, L"DocumentWindow.GetWidth", &DocumentWindowNode::width); }
float DocumentWindow::GetHeight() {
  return detail::ReadField(*this, L"DocumentWindow.GetHeight", &DocumentWindowNode::height);
}

void DocumentWindow::PutLeft(float points) {
  CHostCall call(*this, L"DocumentWindow.PutLeft");
  NodeOf<DocumentWindowNode>(*this)->left = points;
}

void DocumentWindow::PutTop(float points) {
  CHostCall call(*this, L"DocumentWindow.PutTop");
  NodeOf<DocumentWindowNode>(*this)->top = points;
}

void DocumentWindow::Activate() {
  CHostCall call(*this, L"DocumentWindow.Activate");
  auto window = NodeOf<DocumentWindowNode>(*this);
  // The previous window is read before it is overwritten, and the new one is in place before
  // either event, so sinks already see it as active. Deactivate comes first, then activate;
  // activating the active window again raises neither, and with no previous window only activate
  // is raised.
  auto previous = call.State().activeWindow.lock();
  call.State().activeWindow = window;
  if (previous == window) return;
  if (previous) {
    call.Raise(kWindowDeactivate, {VARIANT::Dispatch(previous->presentation.lock()), VARIANT::Dispatch(previous)});
  }
  call.Relock();
  call.Raise(kWindowActivate, {VARIANT::Dispatch(window->presentation.lock()), VARIANT::Dispatch(window)});
}

int32_t DocumentWindow::PointsToScreenPixelsX(float points) {
  CHostCall call(*this, L"DocumentWindow.PointsToScreenPixelsX");
  auto window = NodeOf<DocumentWindowNode>(*this);
  return ToPixels(points, window->zoom, window->slideOrigin.x);
}

int32_t DocumentWindow::PointsToScreenPixelsY(float points) {
  CHostCall call(*this, L"DocumentWindow.PointsToScreenPixelsY");
  auto window = NodeOf<DocumentWindowNode>(*this);
  return ToPixels(points, window->zoom, window->slideOrigin.y);
}

}  // namespace PowerPoint
