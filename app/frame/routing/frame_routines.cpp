/*
 * Gives each frame routine a default body that writes a log line naming the call and, where a
 * result is due, returns 0 or false. Routers can thus run before the frame has installed its own
 * overrides, and the log shows which requests led to nothing.
 */
#include "app/frame/routing/frame_routines.h"

#include "core/log/log.h"

namespace {

// A call logged without an argument leaves the brackets empty, as in CloseShadeWindow().
void LogAbsent(const wchar_t* call, const std::wstring& argument = {}) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Frame routine absent: %s(%s)", call, argument.c_str());
}

}  // namespace

void IFrameRoutines::StartCubeshow(const std::wstring& folder) { LogAbsent(L"StartCubeshow", folder); }
// The log line carries the path but not the four numbers.
int IFrameRoutines::SaveAndCloseWithShade(const std::wstring& path, int, int, int, int) {
  LogAbsent(L"SaveAndCloseWithShade", path);
  return 0;
}
void IFrameRoutines::CloseShadeWindow() { LogAbsent(L"CloseShadeWindow"); }
void IFrameRoutines::ShowWindowOverMainFrame(bool) { LogAbsent(L"ShowWindowOverMainFrame"); }
void IFrameRoutines::SetActiveViewFlag(bool) { LogAbsent(L"SetActiveViewFlag"); }
void IFrameRoutines::RequestAddSlideWindow() { LogAbsent(L"RequestAddSlideWindow"); }
void IFrameRoutines::EnableCaptionButtons() { LogAbsent(L"EnableCaptionButtons"); }
void IFrameRoutines::HideStartupWindow() { LogAbsent(L"HideStartupWindow"); }
void IFrameRoutines::OpenPendingDocument() { LogAbsent(L"OpenPendingDocument"); }
void IFrameRoutines::NewPresentation() { LogAbsent(L"NewPresentation"); }
void IFrameRoutines::PromptOpenPresentation() { LogAbsent(L"PromptOpenPresentation"); }
void IFrameRoutines::Show3DPresentation(const std::wstring& path) { LogAbsent(L"Show3DPresentation", path); }
void IFrameRoutines::StartClassroomPlay(const std::wstring& path) { LogAbsent(L"StartClassroomPlay", path); }
bool IFrameRoutines::CheckOfficeModule() {
  LogAbsent(L"CheckOfficeModule");
  // False keeps a caller from going on as if the module were present.
  return false;
}
void IFrameRoutines::StartChangePPTMode() { LogAbsent(L"StartChangePPTMode"); }
void IFrameRoutines::SaveToCloud(const std::wstring& path, int) { LogAbsent(L"SaveToCloud", path); }
// The record is left as it came, so the caller finds no result in it.
void IFrameRoutines::PackAndUpload(const std::wstring& path, ControlResultRecord&) { LogAbsent(L"PackAndUpload", path); }
