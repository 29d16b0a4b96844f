// Host mode 2: the office runs as the editor program with a frame window of
// its own, and the controller forwards new, open, play and quit to that frame
// as WM_COPYDATA requests instead of doing them itself.
#include <string>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/office_windows.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/office_messages.h"
#include "ppt/office/ppt_red_erezad_controller.h"

bool CPPTRedErezadController::StartOfficeProcess() {
  return Guarded<bool>(false, [&] {
    SOfficeState& state = OfficeState();
    if (state.officeProcessStarted || m_hostMode != 2 || state.application == nullptr) return false;
    state.application->Initialize(true, ProgramPath(L"..\\..\\Deckedit").c_str());
    const HWND frame = OfficeWindowHandle(state.application->GetFrameWindow());
    // A frame the library cannot report keeps the one already known.
    if (frame != nullptr) state.editorFrame = frame;
    g_hPPTWnd = state.editorFrame;
    if (state.editorFrame != nullptr) {
      PostToMainWindow(kAttachHostWindowMessage, reinterpret_cast<WPARAM>(state.editorFrame), 0);
    }
    if (UNO::IUNOUIDocument* document = GetDocument(1)) state.SetCurrentKey(document->GetFileName());
    state.hostStarted = true;
    state.officeProcessStarted = true;
    SendToEditor(kEditorStarted, nullptr);
    return true;
  });
}

void CPPTRedErezadController::SendToEditor(ULONG_PTR request, const wchar_t* path) {
  const SOfficeState& state = OfficeState();
  if (state.editorFrame == nullptr) return;
  // The editor reads a path as UTF-16 with its terminating NUL.
  std::u16string text = path != nullptr ? WideToUtf16(path) + u'\0' : std::u16string();
  COPYDATASTRUCT data;
  data.dwData = request;
  data.cbData = static_cast<DWORD>(text.size() * sizeof(char16_t));
  data.lpData = text.empty() ? nullptr : text.data();
  const WPARAM sender = request == kEditorQuit ? 0 : reinterpret_cast<WPARAM>(state.mainWindow.load());
  SendMessage(state.editorFrame, WM_COPYDATA, sender, reinterpret_cast<LPARAM>(&data));
}
