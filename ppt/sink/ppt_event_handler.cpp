// The presentation and window events: which presentations become the
// program's, and what the frame hears of opens, creations and saves.
#include "ppt/sink/ppt_event_handler.h"

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <memory>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/controller/slide_action_store.h"
#include "ppt/manager/ppt_controller_manager.h"

using namespace PowerPoint;

std::atomic<int> g_nPPTOpenCount{0};
std::atomic<bool> g_bPPTSavePending{false};

namespace {

constexpr wchar_t kGuidTag[] = L"GUID";
constexpr wchar_t kInsideMarker[] = L"INSIDEPPT";
constexpr wchar_t kReuseMarker[] = L"REUSE";
constexpr wchar_t kRecoveryTag[] = L"RECOVERY";
constexpr wchar_t kSaveTag[] = L"save";
constexpr wchar_t kExportSaveValue[] = L"exporttoimages";
constexpr wchar_t kVersionTag[] = L"[PLUGINVER]";
constexpr wchar_t kTagsComplete[] = L"10";
constexpr int kFileChanged = 3;
constexpr int kFileSaved = 4;
constexpr int kWindowActivated = 7;
constexpr int kStreamSize = 256;
constexpr int kCaptionLimit = 520;
constexpr size_t kTagTextLimit = 1024;
// Names the host gives a presentation object opened from inside another document.
const wchar_t* const kEmbeddedNames[] = {L" 中的 幻灯片", L" 中的 演示文稿"};
// Names of a photo album the host has just made, for which no creation event comes.
const wchar_t* const kPhotoAlbumNames[] = {L"相册", L"Photo Album"};
// What a host's caption says of a file it reopened from its document recovery.
const wchar_t* const kRecoveredCaptions[] = {L"保存", L"saved"};

void Log(const wchar_t* text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text); }

std::wstring Bounded(std::wstring text) {
  if (text.size() > kTagTextLimit) text.resize(kTagTextLimit);
  return text;
}

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

bool ContainsAny(const std::wstring& text, const wchar_t* const* first, const wchar_t* const* last) {
  return std::any_of(first, last, [&](const wchar_t* part) { return text.find(part) != std::wstring::npos; });
}

// The host's own preview of a layout, which is no presentation of the teacher's.
bool IsPreviewTemplate(const std::wstring& name, const std::wstring& fullName) {
  return name == L"标题版式" && fullName.find(L"PREVIEWTEMPLATE") != std::wstring::npos;
}

std::wstring WindowTextOf(HWND window) {
  wchar_t caption[kCaptionLimit] = {};
  if (window != nullptr) GetWindowText(window, caption, kCaptionLimit);
  return caption;
}

// The chain of windows down to the text box of the host's right task pane, one level each.
const wchar_t* const kTaskPaneChain[] = {L"MsoCommandBar", L"MsoWorkPane", L"NUIPane",
                                         L"NetUIHWND", L"NetUICtrlNotifySink", L"RICHEDIT60W"};
constexpr int kTaskPaneTextLimit = 260;

std::optional<std::wstring> RightTaskPaneText(HWND host) {
  HWND window = host != nullptr ? FindWindowEx(host, nullptr, L"MsoCommandBarDock", L"MsoDockRight") : nullptr;
  if (window == nullptr || !IsWindowVisible(window)) return std::nullopt;
  for (const wchar_t* className : kTaskPaneChain) {
    window = FindWindowEx(window, nullptr, className, nullptr);
    if (window == nullptr) return std::nullopt;
  }
  wchar_t text[kTaskPaneTextLimit] = {};
  GetWindowText(window, text, kTaskPaneTextLimit);
  return std::wstring(text);
}

bool IsBusy() {
  const int action = g_nPPTAction.load();
  return action == PPTActionInsertControl || action == PPTActionExport || action == PPTActionPack;
}

void CountPresentationOpened() {
  int count = g_nPPTOpenCount.load();
  while (!g_nPPTOpenCount.compare_exchange_weak(count, count < 0 ? 1 : count + 1)) {
  }
}

// The stream is the frame's once handled; until then the bus holds it.
void PostPresentationOperation(int operation, std::unique_ptr<CByteStream> stream) {
  if (stream) {
    BroadcastPostedStream(event_id::kPresentationOperation, operation, std::move(stream));
  } else {
    BroadcastPostedEvent(event_id::kPresentationOperation, operation, 0, 0);
  }
}

void PostFileChanged(int fromFile, const std::wstring& id, const std::wstring& name) {
  auto stream = std::make_unique<CByteStream>(kStreamSize);
  stream->WriteInt(fromFile);
  stream->WriteWString(id);
  stream->WriteWString(name);
  PostPresentationOperation(kFileChanged, std::move(stream));
}

// The final mark keeps tags from being changed: lifted for the moment, put back after.
class CFinalLift {
 public:
  explicit CFinalLift(_Presentation presentation) : m_presentation(presentation) {
    m_final = GetOfficeVersionType() > 0 && presentation.GetFinal() != VARIANT_FALSE;
    if (m_final) presentation.PutFinal(VARIANT_FALSE);
  }
  void Restore() {
    if (m_final) m_presentation.PutFinal(VARIANT_TRUE);
    m_final = false;
  }

 private:
  _Presentation m_presentation;
  bool m_final;
};

}  // namespace

std::wstring NewPresentationGuid() {
  static std::atomic<int> counter{0};
  const int n = ++counter;
  return L"PPT" + std::to_wstring(n) + L"_" + std::to_wstring(static_cast<int32_t>(GetTickCount()));
}

// Events the program only notes in its log have no handler.
const CPPTEventHandler::SDispatchEntry CPPTEventHandler::kDispatchMap[] = {
    {kWindowSelectionChange, L"WindowSelectionChange", &CPPTEventHandler::Ignore},
    {kWindowBeforeRightClick, L"WindowBeforeRightClick", &CPPTEventHandler::Ignore},
    {kWindowBeforeDoubleClick, L"WindowBeforeDoubleClick", &CPPTEventHandler::Ignore},
    {kPresentationClose, L"PresentationClose", &CPPTEventHandler::PresentationClose},
    {kPresentationSave, L"PresentationSave", &CPPTEventHandler::PresentationSave},
    {kPresentationOpen, L"PresentationOpen", &CPPTEventHandler::PresentationOpen},
    {kNewPresentation, L"NewPresentation", &CPPTEventHandler::NewPresentation},
    {kPresentationNewSlide, L"PresentationNewSlide", &CPPTEventHandler::PresentationNewSlide},
    {kWindowActivate, L"WindowActivate", &CPPTEventHandler::WindowActivate},
    {kWindowDeactivate, L"WindowDeactivate", nullptr},
    {kSlideShowBegin, L"SlideShowBegin", &CPPTEventHandler::SlideShowBegin},
    {kSlideShowNextBuild, L"SlideShowNextBuild", nullptr},
    {kSlideShowNextSlide, L"SlideShowNextSlide", &CPPTEventHandler::SlideShowNextSlide},
    {kSlideShowEnd, L"SlideShowEnd", &CPPTEventHandler::SlideShowEnd},
    {kPresentationPrint, L"PresentationPrint", nullptr},
    {kSlideSelectionChanged, L"SlideSelectionChanged", &CPPTEventHandler::SlideSelectionChanged},
    {kPresentationBeforeSave, L"PresentationBeforeSave", &CPPTEventHandler::PresentationBeforeSave},
    {kAfterNewPresentation, L"AfterNewPresentation", &CPPTEventHandler::AfterNewPresentation},
    {kAfterPresentationOpen, L"AfterPresentationOpen", &CPPTEventHandler::AfterPresentationOpen},
    {kSlideShowOnNext, L"SlideShowOnNext", nullptr},
};

std::shared_ptr<CPPTEventHandler> CPPTEventHandler::GetInstance() {
  static std::shared_ptr<CPPTEventHandler> instance = std::make_shared<CPPTEventHandler>();
  return instance;
}

HRESULT CPPTEventHandler::Invoke(DISPID dispid, WORD, std::vector<VARIANT>& args, VARIANT*) {
  const auto entry = std::find_if(std::begin(kDispatchMap), std::end(kDispatchMap),
                                  [dispid](const SDispatchEntry& e) { return e.dispid == dispid; });
  if (entry == std::end(kDispatchMap)) return DISP_E_MEMBERNOTFOUND;
  if (entry->handler == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s\r\n", entry->name);
    return S_OK;
  }
  if (args.empty()) args.emplace_back();
  try {
    (this->*entry->handler)(args);
  } catch (const _com_error& error) {
    // No handler reports to the host; what was done so far stays done.
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s error %s", entry->name, error.Description().c_str());
  }
  return S_OK;
}

CPPTControllerManager* CPPTEventHandler::Manager() {
  return m_manager != nullptr ? m_manager : CPPTControllerManager::GetInstance();
}

void CPPTEventHandler::Ignore(std::vector<VARIANT>&) {}

void CPPTEventHandler::PresentationClose(std::vector<VARIANT>&) { --g_nPPTOpenCount; }

bool CPPTEventHandler::IsEmbeddedObject(_Presentation presentation, HWND application) {
  if (m_hPPTWnd.load() != application || !presentation.GetPath().empty()) return false;
  const std::wstring name = presentation.GetName();
  return IsPreviewTemplate(name, presentation.GetFullName()) ||
         ContainsAny(name, std::begin(kEmbeddedNames), std::end(kEmbeddedNames));
}

bool CPPTEventHandler::IsReusedFile(_Presentation presentation, HWND application) {
  const std::wstring fullName = presentation.GetFullName();
  if (m_hPPTWnd.load() != application || fullName.empty()) return false;
  const std::wstring caption = Lower(WindowTextOf(application));
  const std::wstring hostName = L"microsoft powerpoint";
  if (hostName.compare(0, caption.size(), caption) == 0) return false;
  if (!presentation.GetPath().empty()) {
    if (GetOfficeVersionType() != 2) return false;
    // The 2010 host names in its right task pane the file it last worked on for the program.
    const std::optional<std::wstring> shown = RightTaskPaneText(g_hPPTWnd.load());
    return shown && Lower(shown->substr(0, fullName.size())) != Lower(fullName);
  }
  if (fullName.find(L'.') == std::wstring::npos) return false;
  if (fullName.find(L"[兼容模式]") != std::wstring::npos) return true;
  return fullName.find_first_of(L"[]") == std::wstring::npos;
}

void CPPTEventHandler::Adopt(_Presentation presentation, const std::wstring& id, HWND application) {
  presentation.GetTags().Add(kGuidTag, id);
  SetCurrentPresentationGuid(id);
  m_hPPTWnd = application;
  GetPPTNeighbours()->AttachPPTWindow(application);
  SwitchEmbeddedPPTWindow(application);
  g_nLastSelectedSlideIndex = 0;
}

void CPPTEventHandler::PresentationOpen(std::vector<VARIANT>& args) {
  _Presentation presentation = _Presentation::FromDispatch(args[0].pdispVal);
  StartMonitorThread(presentation);
  Log(L"PresentationOpen\r\n");
  m_bOpening = true;
  g_bPPTMonitorArmed = true;
  if (GetOfficeVersionType() != 2) CountPresentationOpened();
  std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  neighbours->EnableCaptionButtons(true);
  if (IsBusy()) {
    m_bOpening = false;
    return;
  }
  if (GetOfficeVersionType() == 2) CountPresentationOpened();
  try {
    neighbours->SetActiveViewFlag(false);
    const HWND application = presentation.GetApplication().GetHWND();
    Tags tags = presentation.GetTags();
    if (IsEmbeddedObject(presentation, application)) {
      RECT client{};
      const HWND frame = neighbours->MainFrameWindow();
      GetClientRect(frame, &client);
      PostMessage(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - 1, client.bottom - 1));
      PostMessage(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
      tags.Add(kGuidTag, kInsideMarker);
      m_bOpening = false;
      return;
    }
    if (IsReusedFile(presentation, application)) {
      Log(L"Open By  in PPT -- PresentationOpen -- PPT_REUSING_PPT");
      tags.Add(kGuidTag, kReuseMarker);
      m_bOpening = false;
      return;
    }
    CloseBackstageView(g_hPPTWnd.load());
    if (Bounded(tags.Item(kGuidTag)) == kInsideMarker) {
      m_bOpening = false;
      return;
    }
    const std::wstring id = NewPresentationGuid();
    CFinalLift final(presentation);
    Adopt(presentation, id, application);
    if (g_nPPTAction.load() == PPTActionNone) {
      const std::wstring caption = WindowTextOf(g_hPPTWnd.load());
      const size_t dot = caption.rfind(L'.');
      const std::wstring after = dot == std::wstring::npos ? std::wstring() : caption.substr(dot);
      if (ContainsAny(after, std::begin(kRecoveredCaptions), std::end(kRecoveredCaptions))) {
        tags.Add(kRecoveryTag, kRecoveryTag);
        m_bRecovered = 1;
      }
      if (m_bRecovered.load() == 0) PostFileChanged(1, id, presentation.GetFullName());
    }
    GetSlideActionStore()->ClearStoredVideoPositions();
    m_bOpening = false;
    // The new tag must not make the file look changed.
    if (GetOfficeVersionType() > 0 && presentation.GetReadOnly() != msoTrue) presentation.PutSaved(msoTrue);
    final.Restore();
  } catch (const _com_error&) {
    Log(L"PresentationOpen error");
  }
  if (CPPTControllerManager* manager = Manager()) manager->MarkPresentationSavedByThread();
  Log(L"PresentationOpen End\r\n");
}

void CPPTEventHandler::AfterPresentationOpen(std::vector<VARIANT>& args) {
  std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  bool previewTemplate = false;
  try {
    _Presentation presentation = _Presentation::FromDispatch(args[0].pdispVal);
    Tags tags = presentation.GetTags();
    if (!tags || Bounded(tags.Item(kGuidTag)) == kReuseMarker) return;
    const std::wstring fullName = presentation.GetFullName();
    previewTemplate = IsPreviewTemplate(presentation.GetName(), fullName);
    if (Bounded(tags.Item(kRecoveryTag)) == kRecoveryTag) {
      m_bRecovered = 0;
      neighbours->SetActiveViewFlag(false);
      CFinalLift final(presentation);
      tags.Delete(kRecoveryTag);
      // A recovered file is the teacher's to save.
      presentation.PutSaved(msoFalse);
      final.Restore();
      PostFileChanged(1, Bounded(tags.Item(kGuidTag)), fullName);
    }
    PostPresentationOperation(kWindowActivated, nullptr);
  } catch (const _com_error&) {
    Log(L"AfterPresentationOpen -- ERROR");
  }
  m_bOpening = false;
  neighbours->RecalcLayout();
  if (!previewTemplate) CloseBackstageView(g_hPPTWnd.load());
  neighbours->StartDockWatch();
  CPPTControllerManager* manager = Manager();
  if (manager == nullptr) return;
  if (GetOfficeVersionType() <= 1) manager->GetCurrentSlideResourceByThread();
  manager->GetResourceKindFlagsByThread();
}

void CPPTEventHandler::NewPresentation(std::vector<VARIANT>& args) {
  Log(L"NewPresentation\r\n");
  CloseBackstageView(g_hPPTWnd.load());
  m_bOpening = true;
  g_bPPTMonitorArmed = true;
  CountPresentationOpened();
  _Presentation presentation = _Presentation::FromDispatch(args[0].pdispVal);
  StartMonitorThread(presentation);
  std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  neighbours->EnableCaptionButtons(true);
  if (IsBusy()) {
    m_bOpening = false;
    return;
  }
  try {
    neighbours->SetActiveViewFlag(false);
    const HWND application = presentation.GetApplication().GetHWND();
    Tags tags = presentation.GetTags();
    if (IsEmbeddedObject(presentation, application)) {
      tags.Add(kGuidTag, kInsideMarker);
    } else if (Bounded(tags.Item(kGuidTag)) != kInsideMarker) {
      const std::wstring id = NewPresentationGuid();
      tags.Add(kGuidTag, id);
      SetCurrentPresentationGuid(id);
      tags.Add(kVersionTag, kTagsComplete);
      m_hPPTWnd = application;
      SwitchEmbeddedPPTWindow(application);
      presentation.PutSaved(msoTrue);
      if (g_nPPTAction.load() == PPTActionNone) PostFileChanged(0, id, presentation.GetName());
    }
  } catch (const _com_error&) {
    Log(L"NewPresentation error");
  }
  m_bOpening = false;
}

void CPPTEventHandler::AfterNewPresentation(std::vector<VARIANT>&) {
  m_bOpening = false;
  std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  neighbours->RecalcLayout();
  CloseBackstageView(g_hPPTWnd.load());
  neighbours->StartDockWatch();
  neighbours->AttachPPTWindow(m_hPPTWnd.load());
  if (CPPTControllerManager* manager = Manager()) manager->MarkNewPresentationSavedByThread();
}

void CPPTEventHandler::WindowActivate(std::vector<VARIANT>& args) {
  Log(L"WindowActivate\r\n");
  std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  if (IsBusy()) return;
  neighbours->SetActiveViewFlag(false);
  _Presentation presentation = _Presentation::FromDispatch(args[0].pdispVal);
  const HWND application = presentation.GetApplication().GetHWND();
  m_hPPTWnd = application;
  SwitchEmbeddedPPTWindow(application);
  neighbours->AttachPPTWindow(application);
  const std::wstring name = presentation.GetName();
  const bool album = std::find(std::begin(kPhotoAlbumNames), std::end(kPhotoAlbumNames), name) !=
                     std::end(kPhotoAlbumNames);
  if (album && presentation.GetPath().empty()) {
    const std::wstring id = NewPresentationGuid();
    presentation.GetTags().Add(kGuidTag, id);
    SetCurrentPresentationGuid(id);
    if (g_nPPTAction.load() == PPTActionNone) PostFileChanged(0, id, presentation.GetFullName());
    return;
  }
  neighbours->HideExercisesEditWindow();
  neighbours->HideVRDistributeWindow();
}

void CPPTEventHandler::PresentationSave(std::vector<VARIANT>& args) {
  g_bPPTSavePending = false;
  if (g_nPPTAction.load() == PPTActionPack) return;
  std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  if (neighbours->TakeOwnSaveFlag()) return;
  _Presentation presentation = _Presentation::FromDispatch(args[0].pdispVal);
  if (presentation.GetPath().empty()) return;
  Tags tags = presentation.GetTags();
  if (!tags) return;
  if (Lower(Bounded(tags.Item(kSaveTag))) != kExportSaveValue) {
    const std::wstring fullName = presentation.GetFullName();
    _Presentation active = presentation.GetApplication().GetActivePresentation();
    const bool isActive = active && active.GetFullName() == fullName;
    auto stream = std::make_unique<CByteStream>(kStreamSize);
    stream->WriteWString(fullName);
    stream->WriteInt(isActive ? 1 : 0);
    PostPresentationOperation(kFileSaved, std::move(stream));
  } else if (!(GetOfficeVersionType() > 0 && presentation.GetFinal() == VARIANT_TRUE)) {
    tags.Delete(kSaveTag);
  }
  GetSlideActionStore()->ClearStoredVideoPositions();
}

void CPPTEventHandler::PresentationBeforeSave(std::vector<VARIANT>&) {
  if (m_bNewSlidePending.exchange(false)) {
    g_bPPTSavePending = false;
  } else {
    g_bPPTSavePending = true;
  }
}

void CPPTEventHandler::PresentationNewSlide(std::vector<VARIANT>&) {
  m_bNewSlidePending = true;
  g_bPPTSavePending = false;
}
