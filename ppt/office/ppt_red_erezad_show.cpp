// The slide show: starting and ending it, stepping through it, and what the
// office reports back while it runs (start, each slide shown, end).
#include <memory>

#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/office_windows.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/office/office_frame_services.h"
#include "ppt/office/office_messages.h"
#include "ppt/office/ppt_red_erezad_controller.h"
#include "ppt/office/released_wrapper.h"

namespace {

// Drives the show and turns the office's reports into messages for the main window. Play records
// the document as playing and starts the show; StartPresentation then keeps the show's window,
// registers this controller as listener and reports the first slide. Later slide changes go
// through SlideToNext, which gathers tagged shapes with GetResPath. Prev, Next, Stop and the state
// queries work on the recorded document, so they find no show once EndPresentation has cleared it.
// The stored window is used here to wake the office's loop and to send keys.
constexpr int kSlideRecordCapacity = 256;
constexpr int kShowRunning = 1;
constexpr int kShowAtEnd = 5;
constexpr int kNoShow = -1;
constexpr UINT kEraseKey = 69;  // 'E'
constexpr LPARAM kEraseKeyDown = 0x1000045;
constexpr LPARAM kEraseKeyUp = 0x1010045;

void Log(const wchar_t* format, int value) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, value); }

// Resource tags that end the walk over a shown slide, in the order they are tested.
constexpr const wchar_t* kOverlayTags[] = {L"[3D]", L"[3DCW]", L"[LAB]", L"[CEF]"};

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

// A step or a jump asked through the show's controller only queues it in the office's engine and arms the engine's
// timer from the caller's thread, which leaves the office's loop asleep until something else wakes it: the step came
// late or never. Waking the office's loop runs it at once. A key posted to the show instead was now and then dropped
// by the office although its window took it, and every key after it with it.
void WakeTheShow() {
  if (const HWND window = g_hSlideShowWnd.load()) PostMessage(window, WM_NULL, 0, 0);
}

// The wake-up has to follow the step, or the loop could run and sleep again before the step is
// queued.
void StepShow(UNO::ISlideShowController* show, bool forward) {
  forward ? show->GotoNextEffect() : show->GotoPreviousEffect();
  WakeTheShow();
}

}  // namespace

// GetLastActivePopup gives the window itself when it has no popup, so a different window means a
// dialog is open and the answer is 0. Without a stored office window the answer is 1, so callers
// are not held up.
int CPPTRedErezadController::IsPPTActive() {
  return Guarded<int>(0, [&] {
    const HWND window = g_hPPTWnd.load();
    if (window == nullptr) return 1;
    const HWND popup = GetLastActivePopup(window);
    return popup != nullptr && popup != window ? 0 : 1;
  });
}

int CPPTRedErezadController::Play(int keepStartPage) {
  return Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    // In this mode the play command goes to the editor and the answer is 0 even when it was sent,
    // so 0 does not tell failure here.
    if (m_hostMode == 2) {
      if (state.application != nullptr && !StartOfficeProcess()) SendToEditor(kEditorPlay, nullptr);
      return 0;
    }
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (document == nullptr) {
      Log(L"CPPTRedErezadController::Play faile pDoc:%d", 0);
      return 0;
    }
    UNO::IController* controller = document->GetController();
    if (controller == nullptr) {
      Log(L"CPPTRedErezadController::Play faile pcontroler:%d", 0);
      return 0;
    }
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::Play begin StartPlayImpress");
    // Set before StartShow because SlideToNext does nothing without a playing document, and the
    // office may report while the show is starting.
    state.SetPlaying(document);
    return controller->StartShow(keepStartPage != 0) ? 1 : 0;
  });
}

int CPPTRedErezadController::Stop() {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* playing = OfficeState().Playing();
    if (playing == nullptr) return 0;
    UNO::IController* controller = playing->GetController();
    if (controller == nullptr) {
      Log(L"CPPTRedErezadController::Stop faile pcontroler:%d", 0);
      return 0;
    }
    controller->StopShow();
    return 1;
  });
}

// Runs body on the show's controller and releases it afterwards. The answer 1 means the body ran,
// not that the slide changed; 0 means there was no document, controller or valid show, so callers
// may pass a null document.
template <class Body>
int CPPTRedErezadController::WithShow(UNO::IUNOUIDocument* document, const wchar_t* name, Body body) {
  if (document == nullptr) return 0;
  UNO::IController* controller = document->GetController();
  if (controller == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::%s faile pcontroler:%d", name, 0);
    return 0;
  }
  CReleased<UNO::ISlideShowController> show(controller->GetSlideShowController());
  if (!show.Valid()) return 0;
  body(show.get());
  return 1;
}

int CPPTRedErezadController::Prev() {
  return Guarded<int>(0, [&] {
    return WithShow(OfficeState().Playing(), L"Prev",
                    [&](UNO::ISlideShowController* show) { StepShow(show, false); });
  });
}

int CPPTRedErezadController::Next() {
  return Guarded<int>(0, [&] {
    return WithShow(OfficeState().Playing(), L"Next",
                    [&](UNO::ISlideShowController* show) { StepShow(show, true); });
  });
}

int CPPTRedErezadController::Goto(int slideNumber) {
  return Guarded<int>(0, [&] {
    return WithShow(GetDocument(1), L"Goto", [&](UNO::ISlideShowController* show) {
      // Callers count slides from 1 and the show from 0: slide 5 is index 4.
      show->GotoSlide(slideNumber - 1);
      WakeTheShow();
    });
  });
}

int CPPTRedErezadController::PresentationGoto(int slideNumber) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(1);
    if (document == nullptr) {
      Log(L"CPPTRedErezadController::PresentationGoto faile pDoc:%d", 0);
      return 0;
    }
    int current = 0;
    {
      CReleased<UNO::IDrawPage> slide(document->GetCurrentSlide());
      if (!slide.Valid()) return 0;
      current = slide->GetNumber();
    }
    // Being on the slide already is success without a move. The range check comes after it: with
    // 10 slides, 0 and 11 give 0.
    if (current == slideNumber) return 1;
    if (slideNumber < 1 || slideNumber > document->GetSlideCount()) return 0;
    document->GoToSlide(slideNumber - 1);
    return 1;
  });
}

int CPPTRedErezadController::GetSlideShowState() {
  return Guarded<int>(kNoShow, [&] {
    UNO::IUNOUIDocument* playing = OfficeState().Playing();
    if (playing == nullptr) return kNoShow;
    UNO::IController* controller = playing->GetController();
    if (controller == nullptr) return kNoShow;
    CReleased<UNO::ISlideShowController> show(controller->GetSlideShowController());
    if (!show.Valid()) return kNoShow;
    // An endless show loops and never ends by stepping; a show ends on the
    // office's end screen, which holds the last slide paused.
    const bool atEnd = !show->IsEndless() && show->IsPaused() &&
                       show->GetCurrentSlideIndex() == show->GetSlideCount() - 1;
    // In a 10-slide show that is not endless, a pause at index 9 gives 5, while a pause at index 3
    // gives 1.
    return atEnd ? kShowAtEnd : kShowRunning;
  });
}

int CPPTRedErezadController::GetCurrentShowPosition() {
  return Guarded<int>(kNoShow, [&] {
    UNO::IUNOUIDocument* playing = OfficeState().Playing();
    if (playing == nullptr) return kNoShow;
    UNO::IController* controller = playing->GetController();
    if (controller == nullptr) {
      Log(L"CPPTRedErezadController::GetCurrentShowPosition faile pcontroler:%d", 0);
      return 0;
    }
    CReleased<UNO::ISlideShowController> show(controller->GetSlideShowController());
    return show.Valid() ? show->GetVisibleSlideIndex() + 1 : kNoShow;
  });
}

int CPPTRedErezadController::SendEraseInkKey(int) {
  const HWND show = g_hSlideShowWnd.load();
  if (show == nullptr) return 0;
  SetForegroundWindow(show);
  Sleep(10);
  // The keys are posted and not waited for, so the 1 returned below does not tell that the ink is
  // gone.
  PostMessage(show, WM_KEYDOWN, kEraseKey, kEraseKeyDown);
  Sleep(10);
  PostMessage(show, WM_KEYUP, kEraseKey, kEraseKeyUp);
  return 1;
}

void CPPTRedErezadController::StartPresentation(int startSlide) {
  Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    UNO::IUNOUIDocument* document = state.Playing();
    if (document == nullptr) document = GetDocument(1);
    if (document == nullptr) {
      Log(L"CPPTRedErezadController::Play faile pDoc:%d", 0);
      return 0;
    }
    const HWND showWindow = FindOfficeShowWindow();
    Log(L"CPPTRedErezadController::StartPresentation show window found:%d", showWindow != nullptr ? 1 : 0);
    if (showWindow) g_hSlideShowWnd = showWindow;
    UNO::IController* controller = document->GetController();
    if (controller == nullptr) {
      Log(L"CPPTRedErezadController::StartPresentation faile pcontroler:%d", 0);
      return 0;
    }
    int count = 0;
    {
      CReleased<UNO::ISlideShowController> show(controller->GetSlideShowController());
      if (!show.Valid()) return 0;
      state.SetPlaying(document);
      // Emptied first, or the flags of an earlier show would stay in front and shift the new ones.
      // One flag per document slide is added, in document order.
      state.slidesInShow.clear();
      const int slides = document->GetSlideCount();
      for (int index = 0; index < slides; ++index) state.slidesInShow.push_back(show->IsSlideVisible(index));
      state.showSlideOffset = 0;
      show->AddSlideShowListener(static_cast<UNO::ICSlideShow*>(this));
      if (CPPTControllerManager* manager = OfficeManager()) manager->SetSlideShowRunning(1);
      count = show->GetSlideCount();
    }
    // This slide serves only to read the page size; SlideToNext below still gets startSlide
    // unchanged. A start beyond the count falls back to the first slide.
    const int sized = startSlide > count ? 0 : startSlide;
    CReleased<UNO::IDrawPage> slide(document->GetSlide(sized));
    if (slide) {
      const UNO::Pair size = slide->GetSize();
      g_nPlaySlideWidth = HundredthMmToPoints(size.First);
      g_nPlaySlideHeight = HundredthMmToPoints(size.Second);
    }
    // Posted ahead of SlideToNext so that the main window hears of the show before it gets the
    // first slide's record.
    PostToMainWindow(WM_COMMAND, kShowBeganCommand, count);
    SlideToNext(startSlide);
    return 0;
  });
}

void CPPTRedErezadController::EndPresentation() {
  Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    // From here Playing gives null, so Prev, Next and Stop answer 0 and GetSlideShowState answers
    // -1.
    state.SetPlaying(nullptr);
    if (CPPTControllerManager* manager = OfficeManager()) manager->SetSlideShowRunning(0);
    g_hSlideShowWnd = nullptr;
    PostToMainWindow(WM_COMMAND, kShowEndedCommand, 0);
    return 0;
  });
}

// Neither direction needs an index: -1 makes SlideToNext ask the show where it now stands.
void CPPTRedErezadController::SlideShowForward() { SlideToNext(-1); }

void CPPTRedErezadController::SlideShowBackward() { SlideToNext(-1); }

void CPPTRedErezadController::SlideToNext(int slideIndex) {
  Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    UNO::IUNOUIDocument* playing = state.Playing();
    if (playing == nullptr) return 0;
    UNO::IController* controller = playing->GetController();
    if (controller == nullptr) {
      Log(L"CPPTRedErezadController::SlideToNext faile pcontroler:%d", 0);
      return 0;
    }
    int index = slideIndex;
    int count = 0;
    std::vector<SResourceRect> found;
    {
      CReleased<UNO::ISlideShowController> show(controller->GetSlideShowController());
      if (!show.Valid()) return 0;
      if (index == -1) index = show->GetCurrentSlideIndex();
      count = show->GetSlideCount();
      // An endless show gathers no shapes, so its record carries an entry count of 0, and
      // g_nShowSlideIndex keeps its old value.
      if (show->IsEndless()) {
        GetOfficeFrameServices()->ClosePanovueWindow();
      } else {
        g_nShowSlideIndex = index + 1;
        try {
          // The show's index is turned into the document's, because GetResPath reads slides from
          // the document. The returned text is not needed; found collects the entries.
          GetResPath(state.DocumentIndexOfShown(index), found);
        } catch (...) {
          // What was collected before the office failed is still reported.
        }
      }
    }
    auto stream = std::make_unique<CByteStream>(kSlideRecordCapacity);
    // Slide count in the high half, one-based slide number in the low half: 12 slides at index 2
    // give 12 * 65536 + 3 = 786435. The mask keeps the number from spilling into the count.
    stream->WriteInt(static_cast<int32_t>((static_cast<uint32_t>(count) << 16) | ((index + 1) & 0xFFFF)));
    // The entry count precedes the entries; each is a description followed by four integers, and a
    // 0 closes the record.
    stream->WriteInt(static_cast<int32_t>(found.size()));
    for (const SResourceRect& entry : found) {
      stream->WriteWString(entry.description);
      for (int value : entry.rect) stream->WriteInt(value);
    }
    stream->WriteInt(0);
    // Rewound so that reading starts at the first value and not at the end.
    stream->position = 0;
    // The main window takes the record when it handles the command; until then it is held for it.
    PostToMainWindow(WM_COMMAND, kShowSlideCommand, std::move(stream));
    return 0;
  });
}

// Adds tagged shapes to found in shape order and stops at the first overlay tag, whose description
// it returns; empty text means none was met. For shapes tagged [VIDEO], [LAB], [VIDEO], found gets
// two entries and the last shape is not looked at.
std::wstring CPPTRedErezadController::GetResPath(int slideIndex, std::vector<SResourceRect>& found) {
  UNO::IUNOUIDocument* playing = OfficeState().Playing();
  if (playing == nullptr) return {};
  CReleased<UNO::IDrawPage> slide(playing->GetSlide(slideIndex));
  if (!slide.Valid()) return {};
  const int shapes = slide->GetShapeCount();
  for (int index = 0; index < shapes; ++index) {
    CReleased<UNO::IShape> shape(slide->GetShape(index));
    if (!shape) continue;
    const wchar_t* text = shape->GetDescription();
    const std::wstring description = text != nullptr ? text : L"";
    bool ends = false;
    for (const wchar_t* tag : kOverlayTags) ends = ends || Contains(description, tag);
    if (!ends && !Contains(description, L"[VIDEO]")) continue;
    const UNO::Pair position = shape->GetPosition();
    const UNO::Pair size = shape->GetSize();
    SResourceRect entry{description,
                        {HundredthMmToPoints(position.First), HundredthMmToPoints(position.Second),
                         HundredthMmToPoints(size.First), HundredthMmToPoints(size.Second)}};
    int fit = 0;
    // Changes the rectangle in place, so the stored entry holds the fitted values; fit is needed
    // for the call but not used afterwards.
    FitRectToSlideRatio(entry.rect, &fit);
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             ends ? L"CPPTRedErezadController::GetResPath nRect:%d,%d,%d,%d"
                  : L"CPPTRedErezadController::GetResPath LO_PLUGIN_VIDEO nRect:%d,%d,%d,%d",
             entry.rect[0], entry.rect[1], entry.rect[2], entry.rect[3]);
    found.push_back(entry);
    if (ends) return description;
  }
  return {};
}
