// The slide show and the slide selection as the sink follows them: show mode
// in and out, the overlays of every shown slide, and the selected slide.
#include <cwchar>
#include <memory>

#include "app/tools/local_player_url_builder.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/events/posted_payload.h"
#include "core/log/log.h"
#include "core/sibling/window_helpers.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "ppt/com/slide_size_of_play.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/controller/slide_action_store.h"
#include "ppt/controller/tool_page_path.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/sink/ppt_event_handler.h"

using namespace PowerPoint;

std::atomic<int> g_nLastSelectedSlideIndex{0};
std::atomic<bool> g_bSlideHasToolPage{false};

namespace {

constexpr wchar_t kWebHostClass[] = L"CEFOCX";
constexpr UINT kWebHostNoControl = 1006;
constexpr UINT kWebHostClassroomPlay = 1007;
constexpr UINT kWebHostShowEnded = 1012;
constexpr wchar_t kClassroomPlayModule[] = L"Module_ZV_KYRPlay";
constexpr int kSlideSelected = 8;
constexpr int kStreamSize = 256;
constexpr DISPID kWebControlAddress = 1;
constexpr DISPID kWebControlSlideIndex = 4;
constexpr size_t kTextLimit = 4096;
// Overlays that end the scan: the slide belongs to that resource.
const wchar_t* const kCoveringMarkers[] = {L"[3D]", L"[3DCW]", L"[LAB]", L"[CEF]"};
constexpr wchar_t kVideoMarker[] = L"[VIDEO]";
constexpr wchar_t kVRMarker[] = L"[VR]";

std::wstring Bounded(std::wstring text) {
  if (text.size() > kTextLimit) text.resize(kTextLimit);
  return text;
}

bool IsPictureLike(Shape& shape) {
  const int32_t type = shape.GetType();
  return type == msoPicture || type == msoPlaceholder;
}

bool IsWebControl(Shape& shape) {
  return shape.GetType() == msoOLEControlObject && Bounded(shape.GetName()).find(L"qzcef") != std::wstring::npos;
}

void PostToWebHost(UINT message) {
  if (const HWND host = FindWindow(kWebHostClass, nullptr)) PostMessage(host, message, 0, 0);
}

SSlideOverlay OverlayOf(Shape& shape, const std::wstring& text) {
  int rect[4] = {static_cast<int>(shape.GetLeft()), static_cast<int>(shape.GetTop()),
                 static_cast<int>(shape.GetWidth()), static_cast<int>(shape.GetHeight())};
  int fit = 0;
  FitRectToSlideRatio(rect, &fit);
  return {text, rect[0], rect[1], rect[2], rect[3]};
}

void PostFrameCommand(HWND window, WPARAM command, LPARAM value) { PostMessage(window, WM_COMMAND, command, value); }

}  // namespace

std::wstring CPPTEventHandler::ScanSlideOverlays(_Slide slide, std::vector<SSlideOverlay>& overlays) {
  Shapes shapes = slide.GetShapes();
  for (int index = 1; index <= shapes.GetCount(); ++index) {
    Shape shape = shapes.Item(VARIANT::I4(index));
    if (!IsPictureLike(shape)) continue;
    const std::wstring text = Bounded(shape.GetAlternativeText());
    if (text.empty()) continue;
    for (const wchar_t* marker : kCoveringMarkers) {
      if (text.find(marker) == std::wstring::npos) continue;
      overlays.push_back(OverlayOf(shape, text));
      return text;
    }
    if (text.find(kVideoMarker) != std::wstring::npos) overlays.push_back(OverlayOf(shape, text));
  }
  return {};
}

int CPPTEventHandler::FocusSlideWebControl(_Slide slide) {
  const bool classroomPlay = GetPPTNeighbours()->IsModuleVisible(kClassroomPlayModule);
  Shapes shapes = slide.GetShapes();
  for (int index = 1; index <= shapes.GetCount(); ++index) {
    Shape shape = shapes.Item(VARIANT::I4(index));
    if (!IsWebControl(shape)) continue;
    IDispatchPtr control = shape.GetOLEFormat().GetObject();
    if (!control) continue;
    if (classroomPlay) PostToWebHost(kWebHostClassroomPlay);
    std::vector<VARIANT> arguments{VARIANT::I4(slide.GetSlideIndex())};
    control->Invoke(kWebControlSlideIndex, DISPATCH_METHOD, arguments, nullptr);
    return 1;
  }
  if (classroomPlay) PostToWebHost(kWebHostClassroomPlay);
  PostToWebHost(kWebHostNoControl);
  // Hosts of 2007 and 2010 give the page no slide of its own to follow.
  const int version = GetOfficeVersionType();
  if (version != 1 && version != 2) return 0;
  CPPTControllerManager* manager = Manager();
  if (manager != nullptr && manager->GetPPTController() != nullptr) NotifyBrowserControlOnSlide();
  return 0;
}

std::wstring CPPTEventHandler::FindToolPageOnSlide(_Slide slide, std::wstring& toolType, bool& isTool) {
  try {
    Shapes shapes = slide.GetShapes();
    for (int index = 1; index <= shapes.GetCount(); ++index) {
      Shape shape = shapes.Item(VARIANT::I4(index));
      if (!IsWebControl(shape)) continue;
      IDispatchPtr control = shape.GetOLEFormat().GetObject();
      std::vector<VARIANT> none;
      VARIANT address;
      if (!control || FAILED(control->Invoke(kWebControlAddress, DISPATCH_PROPERTYGET, none, &address))) return {};
      const std::wstring url = Bounded(address.bstrVal);
      if (url.find(L"&isTools=true") != std::wstring::npos) {
        isTool = true;
        if (url.find(L"&isEditable=true") == std::wstring::npos) return {};
        const size_t start = url.find(L"&ToolType=");
        const size_t end = url.find(L"&_lang_=");
        if (start != std::wstring::npos && end != std::wstring::npos && end >= start + 10) {
          toolType = url.substr(start + 10, end - start - 10);
        }
      }
      return ToolPagePath(url);
    }
  } catch (const _com_error&) {
  }
  return {};
}

std::wstring CPPTEventHandler::FindVRMarkerOnSlide(_Slide slide) {
  Shapes shapes = slide.GetShapes();
  for (int index = 1; index <= shapes.GetCount(); ++index) {
    Shape shape = shapes.Item(VARIANT::I4(index));
    if (!IsPictureLike(shape)) continue;
    const std::wstring text = Bounded(shape.GetAlternativeText());
    if (text.rfind(kVRMarker, 0) == 0) return text.substr(std::wcslen(kVRMarker));
  }
  return {};
}

void CPPTEventHandler::SlideShowBegin(std::vector<VARIANT>& args) {
  SlideShowWindow window = SlideShowWindow::FromDispatch(args[0].pdispVal);
  _Presentation presentation = window ? window.GetPresentation() : _Presentation();
  Slides slides = presentation ? presentation.GetSlides() : Slides();
  if (!slides) return;
  g_hSlideShowWnd = window.GetHWND();
  UpdateSlideSizeOfPlay(presentation);
  const int count = slides.GetCount();
  g_nShowSlideCount = count;
  m_bOtherPresentationShown = 0;
  {
    std::lock_guard<std::mutex> held(m_showNameLock);
    m_strShowName = presentation.GetName();
  }
  if (!window.GetIsFullScreen()) return;
  NotifyBrowserControlOnShowBegin();
  GetSlideActionStore()->Reset();
  if (CPPTControllerManager* manager = Manager()) {
    manager->SetSlideShowRunning(1);
    manager->SetFlushInserts(true);
  }
  std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  neighbours->EnableToast(false);
  neighbours->PrepareNewWordPreview();
  neighbours->HideNormalEditState();
  PostFrameCommand(neighbours->MainFrameWindow(), kShowBeganCommand, count);
}

void CPPTEventHandler::SlideShowNextSlide(std::vector<VARIANT>& args) {
  SlideShowWindow window = SlideShowWindow::FromDispatch(args[0].pdispVal);
  SlideShowView view = window ? window.GetView() : SlideShowView();
  if (!view) return;
  const int32_t state = view.GetState();
  if (state != ppSlideShowRunning && state != 2) return;
  _Slide slide = view.GetSlide();
  const int index = slide.GetSlideIndex();
  g_nShowSlideIndex = index;
  _Presentation active = slide.GetApplication().GetActivePresentation();
  if (!active) return;
  const std::wstring name = active.GetName();
  const bool saved = !active.GetPath().empty();
  const int count = active.GetSlides().GetCount();
  g_nShowSlideCount = count;
  bool sameShow;
  {
    std::lock_guard<std::mutex> held(m_showNameLock);
    if (m_strShowName.empty()) m_strShowName = name;
    sameShow = name == m_strShowName;
  }
  if (m_bOtherPresentationShown.load() == 0 && !saved && !sameShow) {
    PostFrameCommand(g_hPPTHostWnd.load(), kShowEnteredOtherCommand, count);
    m_bOtherPresentationShown = 1;
  } else if (m_bOtherPresentationShown.load() == 1 && (saved || sameShow)) {
    PostFrameCommand(g_hPPTHostWnd.load(), kShowLeftOtherCommand, count);
    m_bOtherPresentationShown = 0;
  }
  std::vector<SSlideOverlay> overlays;
  ScanSlideOverlays(slide, overlays);
  try {
    FocusSlideWebControl(slide);
  } catch (const _com_error&) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SetFocuesCef Error");
  }
  auto stream = std::make_unique<CByteStream>(kStreamSize);
  stream->WriteInt(static_cast<int32_t>((static_cast<uint32_t>(count) << 16) | (index & 0xFFFF)));
  stream->WriteInt(static_cast<int32_t>(overlays.size()));
  for (const SSlideOverlay& overlay : overlays) {
    stream->WriteWString(overlay.text);
    for (int value : {overlay.left, overlay.top, overlay.width, overlay.height}) stream->WriteInt(value);
  }
  stream->WriteInt(0);
  stream->position = 0;
  // The frame takes the stream when it handles the command; until then it is held for it.
  PostOwnedPayload(g_hPPTHostWnd.load(), WM_COMMAND, kShowSlideCommand, std::move(stream));
  GetPPTNeighbours()->WakeLuaWaiter(L"lua_PlayChangePage");
}

void CPPTEventHandler::SlideShowEnd(std::vector<VARIANT>& args) {
  std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  if (_Presentation::FromDispatch(args[0].pdispVal)) {
    m_bOtherPresentationShown = 0;
    {
      std::lock_guard<std::mutex> held(m_showNameLock);
      m_strShowName.clear();
    }
    neighbours->EnableToast(true);
    g_nLastSelectedSlideIndex = 0;
    if (CPPTControllerManager* manager = Manager()) {
      manager->SetFlushInserts(false);
      manager->SetSlideShowRunning(0);
    }
    neighbours->HideLaserPointer();
    g_hSlideShowWnd = nullptr;
    PostToWebHost(kWebHostShowEnded);
    PostFrameCommand(neighbours->MainFrameWindow(), kShowEndedCommand, 0);
  }
  neighbours->WakeLuaWaiter(L"lua_OverPlayPPT");
}

void CPPTEventHandler::SlideSelectionChanged(std::vector<VARIANT>& args) {
  m_bNewSlidePending = false;
  g_bPPTSavePending = false;
  std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  SlideRange range = SlideRange::FromDispatch(args[0].pdispVal);
  if (!range) return;
  _Slide slide = range.GetCount() >= 1 ? range.Item(1) : _Slide();
  if (!slide) {
    neighbours->HideExercisesEditWindow();
    neighbours->HideVRDistributeWindow();
    return;
  }
  const int index = slide.GetSlideIndex();
  if (g_nPPTAction.load() == PPTActionNone) {
    std::wstring toolType;
    bool isTool = false;
    const std::wstring page = FindToolPageOnSlide(slide, toolType, isTool);
    g_bSlideHasToolPage = !page.empty();
    if (!page.empty()) {
      neighbours->HideVRDistributeWindow();
      neighbours->ShowExercisesEditWindow(page, isTool, toolType);
    } else {
      neighbours->HideExercisesEditWindow();
      const std::wstring marker =
          neighbours->IsModuleVisible(kClassroomPlayModule) ? FindVRMarkerOnSlide(slide) : std::wstring();
      marker.empty() ? neighbours->HideVRDistributeWindow() : neighbours->ShowClassroomPlayWindows(marker, index);
    }
  }
  if (g_nLastSelectedSlideIndex.exchange(index) == index) return;
  GetSlideActionStore()->Reset();
  BroadcastPostedEvent(event_id::kPresentationOperation, kSlideSelected, index, 0);
}
