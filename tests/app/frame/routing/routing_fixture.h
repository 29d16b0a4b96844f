// A real main frame whose routers run against recorders: the host commands,
// the frame's other routines, the answers to pages and every service the
// routers hand work to. The frame's window is subclassed so that the
// commands and UI actions posted to it are recorded as they are served, and
// copy-data arrives from a second process (window_peer) while the test
// thread serves the frame.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/controls/toast.h"
#include "app/frame/pavlet_view.h"
#include "app/frame/routing/frame_routines.h"
#include "app/frame/routing/page_answers.h"
#include "app/frame/routing/presentation_control.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/recording_routing_services.h"

namespace orva::test {

class CRecordingPresentationControl : public IPresentationControl {
 public:
  void OpenPPT(const std::wstring& path) override { Add("OpenPPT(" + WideToUtf8(path) + ")"); }
  void NextSlide() override { Add("NextSlide"); }
  void PrevSlide() override { Add("PrevSlide"); }
  void ReattachApplication() override { Add("ReattachApplication"); }
  void SavePPT(int selector, int followUp) override { Add("SavePPT(" + Ints({selector, followUp}) + ")"); }
  void SaveAndClose(const std::wstring& path, int selector, int option1, int option2, int followUp) override {
    Add("SaveAndClose(" + WideToUtf8(path) + "," + Ints({selector, option1, option2, followUp}) + ")");
  }
  void ClosePPT(int selector) override { Add("ClosePPT(" + Ints({selector}) + ")"); }
  void Play() override { Add("Play"); }
  void StopPlay() override { Add("StopPlay"); }
  void EndSlideShow() override { Add("EndSlideShow"); }
  void GotoSlide(int slide) override { Add("GotoSlide(" + Ints({slide}) + ")"); }
  void SetSlideBackground(const std::wstring& picture, int slideId, int shapeId, int width, int height) override {
    Add("SetSlideBackground(" + WideToUtf8(picture) + "," + Ints({slideId, shapeId, width, height}) + ")");
  }
  void OfficeShowStarted() override { Add("OfficeShowStarted"); }
  void OfficeShowEnded() override { Add("OfficeShowEnded"); }
  void OfficeSlideSelected(int slideId) override { Add("OfficeSlideSelected(" + Ints({slideId}) + ")"); }
  bool IsHostReady() override { return hostReady; }
  bool IsSlideShowWindowValid() override { return showWindowValid; }
  void FocusSlideShowWindow() override { Add("FocusSlideShowWindow"); }
  int OfficeVersionType() override { return officeVersion; }
  void InsertPicture(const std::wstring& path, int width, int height) override {
    Add("InsertPicture(" + WideToUtf8(path) + "," + Ints({width, height}) + ")");
  }
  void InsertFlash(const std::wstring& path, const std::wstring& displayName) override {
    Add("InsertFlash(" + WideToUtf8(path) + "," + WideToUtf8(displayName) + ")");
  }
  void InsertVideo(const std::wstring& path) override { Add("InsertVideo(" + WideToUtf8(path) + ")"); }

  std::vector<std::string> calls;
  bool hostReady = false;
  bool showWindowValid = false;
  int officeVersion = 4;

 private:
  void Add(std::string call) { calls.push_back(std::move(call)); }
  static std::string Ints(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
  }
};

class CRecordingFrameRoutines : public IFrameRoutines {
 public:
  void StartCubeshow(const std::wstring& folder) override { Add("StartCubeshow(" + WideToUtf8(folder) + ")"); }
  int SaveAndCloseWithShade(const std::wstring& path, int selector, int hostOption, int quietSave,
                            int followUp) override {
    Add("SaveAndCloseWithShade(" + WideToUtf8(path) + "," + std::to_string(selector) + "," +
        std::to_string(hostOption) + "," + std::to_string(quietSave) + "," + std::to_string(followUp) + ")");
    return 1;
  }
  void CloseShadeWindow() override {}
  void ShowWindowOverMainFrame(bool show) override { Add(show ? "ShowOverFrame" : "HideOverFrame"); }
  void SetActiveViewFlag(bool active) override { Add(active ? "ActiveView(true)" : "ActiveView(false)"); }
  void RequestAddSlideWindow() override { Add("RequestAddSlideWindow"); }
  void EnableCaptionButtons() override { Add("EnableCaptionButtons"); }
  void HideStartupWindow() override { Add("HideStartupWindow"); }
  void OpenPendingDocument() override { Add("OpenPendingDocument"); }
  void NewPresentation() override { Add("NewPresentation"); }
  void PromptOpenPresentation() override { Add("PromptOpenPresentation"); }
  void Show3DPresentation(const std::wstring& path) override { Add("Show3DPresentation(" + WideToUtf8(path) + ")"); }
  void StartClassroomPlay(const std::wstring& path) override { Add("StartClassroomPlay(" + WideToUtf8(path) + ")"); }
  bool CheckOfficeModule() override { return officeModule; }
  void StartChangePPTMode() override { Add("StartChangePPTMode"); }
  void SaveToCloud(const std::wstring& path, int openCount) override {
    Add("SaveToCloud(" + WideToUtf8(path) + "," + std::to_string(openCount) + ")");
  }
  void PackAndUpload(const std::wstring& path, ControlResultRecord&) override {
    Add("PackAndUpload(" + WideToUtf8(path) + ")");
  }

  // The calls named with this prefix, in order.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> picked;
    for (const std::string& call : calls) {
      if (call.rfind(prefix, 0) == 0) picked.push_back(call);
    }
    return picked;
  }
  std::vector<std::string> calls;
  bool officeModule = true;

 private:
  void Add(std::string call) { calls.push_back(std::move(call)); }
};

class CRecordingPageAnswers : public IPageAnswers {
 public:
  void Answer(HWND page, const std::wstring& method, const std::wstring& json) override {
    answers.push_back({page, WideToUtf8(method), WideToUtf8(json)});
  }
  struct SAnswer {
    HWND page;
    std::string method;
    std::string json;
  };
  std::vector<SAnswer> answers;
};

// What the frame's window was posted or sent, as "WM_COMMAND(<id>,<lParam>)" or "2027(<action>)".
inline std::vector<std::string>& FrameMessages() {
  static std::vector<std::string> messages;
  return messages;
}

class RoutingTest : public FrameTest {
 public:
  void SetUp() override {
    FrameTest::SetUp();
    // The routers' Lua manager records beside the other routed services, in place of the frame services' one.
    routed.InstallAll(true);
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR "language", L"en_US"));
    PresentationControlSlot::Install(&control);
    FrameRoutinesSlot::Install(&routines);
    PageAnswersSlot::Install(&pageAnswers);
    frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    if (CToast::Existing() == nullptr) CToast::GetInstance()->CreateToastWindow();
    CToast::GetInstance()->HideToast();
    FrameMessages().clear();
    s_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(frameWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProcedure)));
  }
  void TearDown() override {
    if (::IsWindow(frameWindow)) SetWindowLongPtr(frameWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_original));
    PumpWindowMessages();
    PresentationControlSlot::Install(nullptr);
    FrameRoutinesSlot::Install(nullptr);
    PageAnswersSlot::Install(nullptr);
    FrameTest::TearDown();
    // Its start-up thread must not outlive the process's statics.
    CPPTControllerManager::Shutdown();
  }

  // Sends the bytes (hex, "-" for none) from a second process and returns the
  // frame's answer; the test thread serves the frame meanwhile. When
  // `beforeServing` is given it runs with the peer's process id first.
  long long SendFromPeer(unsigned long long code, const std::string& hex,
                         const std::function<void(pid_t)>& beforeServing = {}) {
    CChildProcess peer(ToolsFolder() / "window_peer", {"copybytes", "Orvashow", "*", std::to_string(code), hex});
    if (beforeServing) beforeServing(peer.Pid());
    EXPECT_TRUE(PumpMessagesUntil([&] { return peer.Finished(); }, 30000)) << "the peer never finished";
    PumpWindowMessages();
    long long result = -1;
    unsigned error = 0;
    EXPECT_EQ(std::sscanf(peer.Result().output.c_str(), "result=%lld error=%u", &result, &error), 2)
        << peer.Result().output;
    EXPECT_EQ(error, 0u) << peer.Result().output;
    return result;
  }

  // The last toast pushed over the frame, or empty.
  static std::wstring LastToast() {
    CToast* toast = CToast::Existing();
    if (toast == nullptr) return {};
    const auto queued = toast->QueuedItems();
    return queued.empty() ? toast->ShownText() : queued.back().text;
  }
  static std::wstring Text(int languageId) { return DuiLib::CLanguage::GetText(languageId).GetData(); }

  CRecordingPresentationControl control;
  CRecordingFrameRoutines routines;
  CRecordingPageAnswers pageAnswers;
  CRecordingRoutingServices routed;
  CMainFrame* frame = nullptr;

  // The view opens the start-up presentation a moment after it is made, from a
  // thread of its own; on a busy machine that open came in the middle of a test
  // and cleared the open file the test had just set.
  void WaitForTheViewsStartupOpen() {
    const HWND view = frame->GetActiveView()->GetSafeHwnd();
    s_viewOpened = false;
    s_viewOriginal = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ViewProcedure)));
    EXPECT_TRUE(PumpMessagesUntil([] { return s_viewOpened; }, 30000)) << "the view never opened its start-up presentation";
    SetWindowLongPtr(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_viewOriginal));
  }

 private:
  static LRESULT ViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProc(s_viewOriginal, window, message, wParam, lParam);
    if (message == kOpenPendingPresentationMessage) s_viewOpened = true;
    return result;
  }
  static inline WNDPROC s_viewOriginal = nullptr;
  static inline bool s_viewOpened = false;

  static LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
      FrameMessages().push_back("WM_COMMAND(" + std::to_string(wParam) + "," + std::to_string(lParam) + ")");
    }
    if (message == 2027) FrameMessages().push_back("2027(" + std::to_string(wParam) + ")");
    if (message == 10029) FrameMessages().push_back("10029");
    return CallWindowProc(s_original, window, message, wParam, lParam);
  }
  static inline WNDPROC s_original = nullptr;
};

// Bytes as the peer's hex argument.
inline std::string Hex(const void* data, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hex += digits[bytes[i] >> 4];
    hex += digits[bytes[i] & 15];
  }
  return hex.empty() ? "-" : hex;
}
// UTF-16LE with its terminating zero, as the program's senders send wide text.
inline std::string WideHex(const std::wstring& text, bool withZero = true) {
  std::u16string wide = WideToUtf16(text);
  if (withZero) wide.push_back(u'\0');
  return Hex(wide.data(), wide.size() * sizeof(char16_t));
}
inline std::string NarrowHex(const std::string& text, bool withZero = true) {
  return Hex(text.c_str(), text.size() + (withZero ? 1 : 0));
}

}  // namespace orva::test
