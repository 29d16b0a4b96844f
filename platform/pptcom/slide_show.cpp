/*
 * Runs a slide show from its start to its end screen and exit, for automation callers and for the
 * show's own windows alike. Run creates the windows and links the show to its presentation; their
 * messages are turned into actions that call the same SlideShowView methods a caller would use.
 * All of them work on one shared SlideShowWindowNode, whose position is 1 to the slide count on a
 * slide and one more on the end screen. Event sinks can change or end the show, so code that goes
 * on after an event takes the lock again and checks that the show is alive.
 */
#include "platform/pptcom/slide_show.h"

#include <algorithm>
#include <iterator>

#include "platform/pptcom/application.h"
#include "platform/pptcom/fill.h"
#include "platform/pptcom/host_operations.h"
#include "platform/pptcom/presentation.h"
#include "platform/pptcom/slides.h"
#include "platform/pptcom/window_painting.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"

namespace PowerPoint {

using detail::CHostCall;
using detail::NodeOf;
using detail::PresentationNode;
using detail::SlideShowWindowNode;

namespace {

// What a navigation step works on, gathered once per call. The shared pointers keep both nodes in
// existence, but slideCount is a snapshot, so Next builds its context only after its first event,
// when a sink may have changed the slides.
struct ShowContext {
  std::shared_ptr<SlideShowWindowNode> show;
  std::shared_ptr<PresentationNode> presentation;
  int32_t slideCount;
};

// The show holds its presentation weakly, so lock() can come back null. Fail has to leave by
// exception here, because the next line dereferences the pointer.
ShowContext ContextOf(const CHostCall& call, const CHostHandle& view) {
  auto show = NodeOf<SlideShowWindowNode>(view);
  auto presentation = show->presentation.lock();
  if (!presentation) call.Fail(L"Object does not exist.");
  return {show, presentation, static_cast<int32_t>(presentation->slides.size())};
}

// The show's windows draw the slide the show stands on.
void NoteShownSlide(const ShowContext& context) {
  if (auto host = context.show->host.lock()) host->State().repaintDue = true;
}

// Doesn't check position: callers pass 1 to slideCount. Every entry starts the slide afresh, with
// no builds shown and no pen lines, and takes a black or white screen back to running, even when
// the slide is the one already shown.
void ShowSlide(CHostCall& call, const ShowContext& context, int32_t position) {
  context.show->position = position;
  NoteShownSlide(context);
  context.show->state = ppSlideShowRunning;
  context.show->linesDrawn = 0;
  context.show->buildsShown = 0;
  // Raised last, so a sink that asks the view finds the new position and the cleared counters.
  call.Raise(kSlideShowNextSlide, {VARIANT::Dispatch(context.show)});
}

// With 5 slides the position becomes 6, which is what OnEndScreen tests for. The show stays open
// in this state and no event is raised; buildsShown keeps its old value, so readers of it must
// rule out the end screen first.
void ShowEndScreen(const ShowContext& context) {
  context.show->position = context.slideCount + 1;
  context.show->state = ppSlideShowDone;
  NoteShownSlide(context);
}

// The show is ended before the event goes out, and the event carries the presentation, not the
// show window.
void EndShow(CHostCall& call, const ShowContext& context) {
  detail::EndSlideShow(call.Host(), *context.presentation);
  call.Raise(kSlideShowEnd, {VARIANT::Dispatch(context.presentation)});
}

// Also true when slides were removed under the show, for example position 5 with 3 slides left.
bool OnEndScreen(const ShowContext& context) { return context.show->position > context.slideCount; }

// The shown slide still has an animation to show before the show moves on.
bool HasBuildLeft(const ShowContext& context) {
  const int32_t position = context.show->position;
  // Guards the index below: on the end screen there is no slide at position - 1.
  if (position < 1 || position > context.slideCount) return false;
  // With buildSteps 2 this holds for 0 and 1 shown, and no longer for 2.
  return context.show->buildsShown < context.presentation->slides[static_cast<size_t>(position - 1)]->buildSteps;
}

// How the show answers its window, in the window and in its pane: closing the
// window ends the show; the stepping keys and a left click move forward or
// back; Escape ends the show; E erases what the pen drew and Ctrl+P takes the
// pen (P alone steps back); W and F7 take a black or white screen back to the
// running show.
enum class EShowAction { None, Next, Previous, End, Erase, Pen, Resume };

constexpr WPARAM kPenKey = 'P';
constexpr int32_t kPenPointer = 2;
constexpr int32_t kRunningState = 1;

struct SShowKey {
  WPARAM key;
  EShowAction action;
};

// Searched for WM_KEYDOWN only. P is missing because its action depends on Ctrl, which
// ShowActionOf settles before it looks here. Letters are listed in upper case, as virtual key
// codes are, so Shift makes no difference.
const SShowKey kShowKeys[] = {
    {0x27, EShowAction::Next},       // Right
    {0x28, EShowAction::Next},       // Down
    {0x20, EShowAction::Next},       // Space
    {0x22, EShowAction::Next},       // Page Down
    {VK_RETURN, EShowAction::Next},  // Enter
    {'N', EShowAction::Next},
    {0x25, EShowAction::Previous},  // Left
    {0x26, EShowAction::Previous},  // Up
    {0x21, EShowAction::Previous},  // Page Up
    {0x08, EShowAction::Previous},  // Backspace
    {VK_ESCAPE, EShowAction::End},
    {'E', EShowAction::Erase},
    {'W', EShowAction::Resume},
    {0x76, EShowAction::Resume},  // F7
};

// The key counts only for WM_KEYDOWN. With closes false, as for the pane, WM_CLOSE gives None, so
// only the outer window can end the show by being closed.
EShowAction ShowActionOf(UINT message, WPARAM key, bool closes) {
  if (message == WM_CLOSE) return closes ? EShowAction::End : EShowAction::None;
  if (message == WM_LBUTTONUP) return EShowAction::Next;
  if (message != WM_KEYDOWN) return EShowAction::None;
  // GetKeyState is negative while the key is held down, because the top bit of its result is set.
  if (key == kPenKey) return GetKeyState(VK_CONTROL) < 0 ? EShowAction::Pen : EShowAction::Previous;
  const auto known = std::find_if(std::begin(kShowKeys), std::end(kShowKeys),
                                  [key](const SShowKey& showKey) { return showKey.key == key; });
  return known != std::end(kShowKeys) ? known->action : EShowAction::None;
}

// Goes through the public view methods, so a key press locks, checks and raises events exactly as
// an automation call does.
void Act(SlideShowView& view, EShowAction action) {
  switch (action) {
    case EShowAction::End:
      view.Exit();
      break;
    case EShowAction::Next:
      view.Next();
      break;
    case EShowAction::Previous:
      view.Previous();
      break;
    case EShowAction::Erase:
      view.EraseDrawing();
      break;
    case EShowAction::Pen:
      view.PutPointerType(kPenPointer);
      break;
    case EShowAction::Resume:
      view.PutState(kRunningState);
      break;
    case EShowAction::None:
      break;
  }
}

HostWindowHandler ShowWindowHandler(const std::shared_ptr<SlideShowWindowNode>& node, bool closes) {
  // The handler holds the node weakly, so a window that still has its handler does not keep an
  // ended show in memory.
  std::weak_ptr<SlideShowWindowNode> weak = node;
  return [weak, closes](UINT message, WPARAM wParam, LPARAM) {
    const EShowAction action = ShowActionOf(message, wParam, closes);
    auto show = weak.lock();
    // False reports the message as not handled; that covers a show that is gone or ended as well
    // as keys without an action.
    if (!show || !show->alive || action == EShowAction::None) return false;
    try {
      SlideShowView view(show);
      Act(view, action);
    } catch (const _com_error&) {
      // A host made to fail, or a show ended meanwhile: the message changes nothing.
    }
    // Reached after a caught failure too, so a key that failed still counts as handled.
    return true;
  };
}

}  // namespace

// ---- SlideShowSettings.Run ----

SlideShowWindow SlideShowSettings::Run() {
  CHostCall call(*this, L"SlideShowSettings.Run");
  auto presentation = NodeOf<PresentationNode>(*this);
  // Running a presentation that already has a show returns that show and raises no event.
  if (presentation->show) return SlideShowWindow(presentation->show);
  const std::wstring title = L"PowerPoint Slide Show - " + presentation->name;
  auto show = call.Make<SlideShowWindowNode>();
  // This link is weak and presentation->show is the owning one, so the two nodes do not keep each
  // other alive.
  show->presentation = presentation;
  // The windows are created without the lock, so everything read from the presentation before this
  // point has to be checked again after Relock.
  call.Unlock();
  show->hwnd = call.Host().Windows().CreateHostWindow(kSlideShowClass, title, nullptr, ShowWindowHandler(show, true),
                                                      detail::SlideShowPainter(show));
  call.Host().Windows().CreateHostWindow(kPaneClass, L"", show->hwnd, ShowWindowHandler(show, false),
                                         detail::SlideShowPainter(show));
  call.Relock();
  if (presentation->show || !presentation->alive) {
    // Another call started a show, or closed the presentation, meanwhile.
    call.Host().Windows().DestroyHostWindow(show->hwnd);
    if (!presentation->alive) call.Fail(L"Object does not exist.");
    return SlideShowWindow(presentation->show);
  }
  // Linked before the begin event, so a sink that calls Run again gets this show instead of
  // starting a second one.
  presentation->show = show;
  const ShowContext context{show, presentation, static_cast<int32_t>(presentation->slides.size())};
  call.Raise(kSlideShowBegin, {VARIANT::Dispatch(show)});
  call.Relock();
  // A sink of the begin event may have ended the show. The caller still gets a window object, but
  // no slide is shown and no further event follows.
  if (!show->alive) return SlideShowWindow(show);
  // Without slides the show opens straight on the end screen, at position 1, and no next-slide
  // event is raised.
  if (context.slideCount == 0) {
    ShowEndScreen(context);
  } else {
    ShowSlide(call, context, 1);
  }
  return SlideShowWindow(show);
}

// ---- SlideShowWindow ----

SlideShowWindow SlideShowWindow::FromDispatch(const IDispatchPtr& object) {
  return SlideShowWindow(detail::QueryNode<SlideShowWindowNode>(object));
}

HWND SlideShowWindow::GetHWND() {
  CHostCall call(*this, L"SlideShowWindow.GetHWND");
  return NodeOf<SlideShowWindowNode>(*this)->hwnd;
}

// The view wraps the same node as the window, so the view methods below look up a
// SlideShowWindowNode as well.
SlideShowView SlideShowWindow::GetView() { return detail::ViewOf<SlideShowView>(*this, L"SlideShowWindow.GetView"); }

_Presentation SlideShowWindow::GetPresentation() {
  CHostCall call(*this, L"SlideShowWindow.GetPresentation");
  return _Presentation(NodeOf<SlideShowWindowNode>(*this)->presentation.lock());
}

int32_t SlideShowWindow::GetIsFullScreen() {
  CHostCall call(*this, L"SlideShowWindow.GetIsFullScreen");
  return NodeOf<SlideShowWindowNode>(*this)->fullScreen ? msoTrue : msoFalse;
}

void SlideShowWindow::Activate() { CHostCall call(*this, L"SlideShowWindow.Activate"); }

// ---- SlideShowView ----

int32_t SlideShowView::GetState() {
  CHostCall call(*this, L"SlideShowView.GetState");
  return NodeOf<SlideShowWindowNode>(*this)->state;
}

void SlideShowView::PutState(int32_t state) {
  CHostCall call(*this, L"SlideShowView.PutState");
  if (state < ppSlideShowRunning || state > ppSlideShowDone) call.Fail(E_INVALIDARG, L"The state is out of range.");
  const ShowContext context = ContextOf(call, *this);
  // Setting the done state ends the whole show, as Exit does. This differs from ShowEndScreen,
  // which stores the same state but leaves the show open for Previous.
  if (state == ppSlideShowDone) {
    EndShow(call, context);
    return;
  }
  // Position and builds are left alone, so a show resumed from a black screen goes on where it
  // stood.
  context.show->state = state;
}

int32_t SlideShowView::GetPointerType() {
  CHostCall call(*this, L"SlideShowView.GetPointerType");
  return NodeOf<SlideShowWindowNode>(*this)->pointerType;
}

void SlideShowView::PutPointerType(int32_t type) {
  CHostCall call(*this, L"SlideShowView.PutPointerType");
  if (type < 0 || type > 5) call.Fail(E_INVALIDARG, L"The pointer type is out of range.");
  NodeOf<SlideShowWindowNode>(*this)->pointerType = type;
}

ColorFormat SlideShowView::GetPointerColor() {
  CHostCall call(*this, L"SlideShowView.GetPointerColor");
  auto show = NodeOf<SlideShowWindowNode>(*this);
  // The getter captures the node by shared pointer, so the address of pointerColor stays valid as
  // long as the getter exists.
  return ColorFormat(detail::MakeColor(
      call, [show]() -> std::vector<detail::ColorData*> { return {&show->pointerColor}; }, [] {}));
}

_Slide SlideShowView::GetSlide() {
  CHostCall call(*this, L"SlideShowView.GetSlide");
  const ShowContext context = ContextOf(call, *this);
  // Positions count from 1 and the vector from 0. The end screen has no slide, so asking for one
  // there fails instead of returning the last.
  if (context.show->position < 1 || OnEndScreen(context)) call.Fail(L"Invalid request.  No slide is being shown.");
  return _Slide(context.presentation->slides[static_cast<size_t>(context.show->position - 1)]);
}

int32_t SlideShowView::GetCurrentShowPosition() {
  CHostCall call(*this, L"SlideShowView.GetCurrentShowPosition");
  // On the end screen this is one more than the slide count, for example 6 of 5.
  return NodeOf<SlideShowWindowNode>(*this)->position;
}

// Shows a remaining build first, then moves to the next slide, then to the end screen, and from
// there ends the show. With two slides and one build on the first, four calls do this: build,
// slide 2, end screen, exit.
void SlideShowView::Next() {
  CHostCall call(*this, L"SlideShowView.Next");
  // Raised for every step, before it is known what the step will do, so a sink sees the position
  // from before the move.
  call.Raise(kSlideShowOnNext, {VARIANT::Dispatch(NodeOf<SlideShowWindowNode>(*this))});
  call.Relock();
  if (!NodeOf<SlideShowWindowNode>(*this)->alive) return;  // a sink ended the show meanwhile
  const ShowContext context = ContextOf(call, *this);
  if (HasBuildLeft(context)) {
    ++context.show->buildsShown;
    call.Raise(kSlideShowNextBuild, {VARIANT::Dispatch(context.show)});
  } else if (OnEndScreen(context)) {
    EndShow(call, context);
  } else if (context.show->position < context.slideCount) {
    ShowSlide(call, context, context.show->position + 1);
  } else {
    ShowEndScreen(context);
  }
}

void SlideShowView::Previous() {
  CHostCall call(*this, L"SlideShowView.Previous");
  const ShowContext context = ContextOf(call, *this);
  // Takes back one build without an event. On the end screen buildsShown is left over from the
  // last slide, so it is ignored and the step goes back to that slide.
  if (context.show->buildsShown > 0 && !OnEndScreen(context)) {
    --context.show->buildsShown;
    return;
  }
  // The clamp covers slides removed meanwhile: position 9 with 3 slides gives min(9, 4) - 1 = 3,
  // the last slide. From the end screen of 5 slides, 6 gives 5. On slide 1 the target is 0 and
  // nothing happens.
  const int32_t target = std::min(context.show->position, context.slideCount + 1) - 1;
  if (target >= 1) ShowSlide(call, context, target);
}

void SlideShowView::First() {
  CHostCall call(*this, L"SlideShowView.First");
  const ShowContext context = ContextOf(call, *this);
  if (context.slideCount > 0) ShowSlide(call, context, 1);
}

void SlideShowView::Last() {
  CHostCall call(*this, L"SlideShowView.Last");
  const ShowContext context = ContextOf(call, *this);
  // Goes to the last slide, not the end screen; like First, it does nothing in an empty
  // presentation.
  if (context.slideCount > 0) ShowSlide(call, context, context.slideCount);
}

void SlideShowView::GotoSlide(int32_t index, int32_t) {
  CHostCall call(*this, L"SlideShowView.GotoSlide");
  const ShowContext context = ContextOf(call, *this);
  // Out of range fails instead of being clamped, and without slides every index fails. The unnamed
  // second argument has no effect. Going to the current slide is allowed and restarts its builds.
  if (index < 1 || index > context.slideCount) {
    call.Fail(E_INVALIDARG, L"Integer out of range. " + std::to_wstring(index) + L" is not in the valid range of 1 to " +
                                std::to_wstring(context.slideCount) + L".");
  }
  ShowSlide(call, context, index);
}

void SlideShowView::Exit() {
  CHostCall call(*this, L"SlideShowView.Exit");
  EndShow(call, ContextOf(call, *this));
}

void SlideShowView::DrawLine(float, float, float, float) {
  CHostCall call(*this, L"SlideShowView.DrawLine");
  // Only the count is kept, not the coordinates. It goes back to 0 through EraseDrawing or
  // whenever ShowSlide runs.
  ++NodeOf<SlideShowWindowNode>(*this)->linesDrawn;
}

void SlideShowView::EraseDrawing() {
  CHostCall call(*this, L"SlideShowView.EraseDrawing");
  NodeOf<SlideShowWindowNode>(*this)->linesDrawn = 0;
}

int32_t SlideShowView::GetDrawnLineCount() {
  CHostCall call(*this, L"SlideShowView.GetDrawnLineCount");
  return NodeOf<SlideShowWindowNode>(*this)->linesDrawn;
}

}  // namespace PowerPoint
