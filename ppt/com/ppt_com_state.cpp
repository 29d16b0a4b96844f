// What the presentation application and the program's presentation are in now.
#include "core/log/log.h"
#include "platform/win/window_placement.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/sink/ppt_event_handler.h"

using namespace PowerPoint;

int CPPTComController::IsPPTActive() {
  const HWND window = g_hPPTWnd.load();
  if (window == nullptr) return 1;
  const HWND popup = GetLastActivePopup(window);
  if (popup != nullptr && popup != window) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"\r\n=====IsPPTActive False========\r\n");
    return 0;
  }
  return 1;
}

std::wstring CPPTComController::GetPresentationFullName(bool other, int) {
  return Guarded<std::wstring>({}, [&] {
    _Presentation presentation = FindPresentationByGuid(other);
    if (!presentation || presentation.GetPath().empty()) return std::wstring();
    return presentation.GetFullName();
  });
}

std::wstring CPPTComController::GetPresentationFileName(bool other, int) {
  return Guarded<std::wstring>({}, [&] {
    _Presentation presentation = FindPresentationByGuid(other);
    return presentation ? presentation.GetName() : std::wstring();
  }, ELock::AlreadyHeld);
}

HWND CPPTComController::GetPresentationWindowHandle(int) {
  return Guarded<HWND>(nullptr, [&] {
    _Presentation presentation = FindPresentationByGuid(false);
    if (!presentation) return HWND{nullptr};
    DocumentWindows windows = presentation.GetWindows();
    if (!windows || windows.GetCount() == 0) return HWND{nullptr};
    return windows.Item(1).GetHWND();
  }, ELock::AlreadyHeld);
}

bool CPPTComController::HasSeveralPresentations() {
  return Guarded<bool>(false, [&] {
    return m_spApplication && m_spApplication.GetPresentations().GetCount() > 1;
  });
}

int CPPTComController::IsPresentationFinal() {
  return Guarded<int>(0, [&] {
    if (GetOfficeVersionType() < 1) return 0;
    _Presentation presentation = FindPresentationByGuid(false);
    if (!presentation || IsUnsavedOnLegacyHost(presentation)) return 0;
    return static_cast<int>(presentation.GetFinal());
  }, ELock::AlreadyHeld);
}

bool CPPTComController::IsUnsavedOnLegacyHost(_Presentation presentation) {
  // When in doubt the final flag is not read, so a host error answers true.
  return Guarded<bool>(true, [&] {
    if (!presentation) return true;
    if (GetOfficeVersionType() > 1) return false;
    return presentation.GetPath().empty();
  }, ELock::AlreadyHeld);
}

bool CPPTComController::IsCurrentUnsavedOnLegacyHost() {
  return Guarded<bool>(true, [&] {
    if (GetOfficeVersionType() > 1) return false;
    _Presentation presentation = FindPresentationByGuid(false);
    return !presentation || presentation.GetPath().empty();
  }, ELock::AlreadyHeld);
}

DocumentWindow CPPTComController::GetActiveDocumentWindow() {
  return Guarded<DocumentWindow>({}, [&] {
    _Presentation active = m_spApplication.GetActivePresentation();
    if (!active) return DocumentWindow();
    DocumentWindows windows = active.GetWindows();
    if (!windows || windows.GetCount() == 0) return DocumentWindow();
    return windows.Item(1);
  }, ELock::AlreadyHeld);
}

int CPPTComController::GetApplicationHwnd() {
  return Guarded<int>(0, [&] {
    if (!m_spApplication) return 0;
    return static_cast<int>(reinterpret_cast<intptr_t>(m_spApplication.GetHWND()));
  }, ELock::AlreadyHeld);
}

int CPPTComController::CountOpenPresentations() {
  return Guarded<int>(-1, [&] {
    if (!m_spApplication) return 0;
    Presentations presentations = m_spApplication.GetPresentations();
    if (!presentations) return 0;
    int open = presentations.GetCount();
    for (int index = 1; index <= presentations.GetCount(); ++index) {
      try {
        _Presentation presentation = presentations.Item(index);
        Tags tags = presentation ? presentation.GetTags() : Tags();
        if (!tags || tags.Item(L"GUID") == L"REUSE") --open;
      } catch (const _com_error& error) {
        RecordError(error, EReport::Quiet);
        --open;
      }
    }
    return open;
  });
}

int CPPTComController::StopMonitorThread() { return CPPTEventHandler::GetInstance()->StopMonitorThread(); }

bool CPPTComController::IsHostRunning() {
  try {
    if (!m_spApplication) return false;
    m_spApplication.GetHWND();
    return true;
  } catch (const _com_error& error) {
    return error.Error() != RPC_E_DISCONNECTED;
  }
}
