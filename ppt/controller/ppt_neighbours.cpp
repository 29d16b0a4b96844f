#include "ppt/controller/ppt_neighbours.h"

#include <mutex>

#include "core/events/event_bus.h"
#include "core/log/log.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/dui/language.h"

namespace {

void LogAbsent(const wchar_t* call) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PPT neighbour absent: %s", call);
}

struct SInstalled {
  std::mutex lock;
  std::shared_ptr<IPPTNeighbours> neighbours;
};

SInstalled& Installed() {
  static SInstalled installed;
  return installed;
}

}  // namespace

void IPPTNeighbours::ShowToast(const std::wstring& text, bool, int) { LogAbsent(text.c_str()); }
void IPPTNeighbours::EnableToast(bool) { LogAbsent(L"EnableToast"); }
void IPPTNeighbours::ReportUsage(int) {}
bool IPPTNeighbours::IsMainFramePopupActive() { return true; }
void IPPTNeighbours::HideSplash() { LogAbsent(L"HideSplash"); }
void IPPTNeighbours::RepairHostRegistration() { LogAbsent(L"RepairHostRegistration"); }
std::wstring IPPTNeighbours::RenderPlaceholderPicture(const std::wstring& picture, const std::wstring&, int&, int&) {
  return picture;
}
void IPPTNeighbours::SyncSlideThumbnails(bool) { LogAbsent(L"SyncSlideThumbnails"); }
void IPPTNeighbours::OpenImage(HWND, const std::wstring& path, float, float, float, float) { LogAbsent(path.c_str()); }
bool IPPTNeighbours::ReadQuestionMetadata(const std::wstring&, std::wstring& identifier, std::wstring& type) {
  identifier.clear();
  type.clear();
  return false;
}
void IPPTNeighbours::SyncLocalQuestions(const std::wstring&) { LogAbsent(L"SyncLocalQuestions"); }
std::pair<int, std::wstring> IPPTNeighbours::CoursePlayerState() { return {0, std::wstring()}; }
HWND IPPTNeighbours::MainFrameWindow() {
  const HWND main = CEventBus::GetInstance()->MainWindow();
  return main != nullptr ? main : FindWindow(nullptr, L"Orvashow");
}
void IPPTNeighbours::AttachPPTWindow(HWND) { LogAbsent(L"AttachPPTWindow"); }
void IPPTNeighbours::EnableCaptionButtons(bool) {}
void IPPTNeighbours::SetActiveViewFlag(bool) {}
void IPPTNeighbours::RecalcLayout() {}
void IPPTNeighbours::StartDockWatch() {}
bool IPPTNeighbours::TakeOwnSaveFlag() { return false; }
void IPPTNeighbours::ShowExercisesEditWindow(const std::wstring& page, bool, const std::wstring&) {
  LogAbsent(page.c_str());
}
void IPPTNeighbours::HideExercisesEditWindow() {}
void IPPTNeighbours::HideVRDistributeWindow() {}
void IPPTNeighbours::ShowClassroomPlayWindows(const std::wstring& marker, int) { LogAbsent(marker.c_str()); }
bool IPPTNeighbours::IsModuleVisible(const std::wstring&) { return false; }
void IPPTNeighbours::RequestOrderlyExit() {
  const HWND frame = MainFrameWindow();
  if (frame != nullptr) PostMessage(frame, WM_CLOSE, 0, 0);
  LogAbsent(L"RequestOrderlyExit");
}
void IPPTNeighbours::HideLaserPointer() {}
void IPPTNeighbours::PrepareNewWordPreview() {}
void IPPTNeighbours::HideNormalEditState() {}
void IPPTNeighbours::WakeLuaWaiter(const std::wstring&) {}
void IPPTNeighbours::ClearSynchronisedCourse() {}
std::wstring IPPTNeighbours::CloudCacheDirectory() { return std::wstring(); }

void SetPPTNeighbours(std::shared_ptr<IPPTNeighbours> neighbours) {
  SInstalled& installed = Installed();
  std::lock_guard<std::mutex> held(installed.lock);
  installed.neighbours = std::move(neighbours);
}

std::shared_ptr<IPPTNeighbours> GetPPTNeighbours() {
  SInstalled& installed = Installed();
  std::lock_guard<std::mutex> held(installed.lock);
  if (!installed.neighbours) installed.neighbours = std::make_shared<IPPTNeighbours>();
  return installed.neighbours;
}

void ShowLanguageToast(int languageId, bool front, int displayMs) {
  std::wstring text = DuiLib::CLanguage::GetText(languageId).GetData();
  GetPPTNeighbours()->ShowToast(text, front, displayMs);
}
