#include "ppt/office/office_messages.h"

#include "core/events/posted_payload.h"
#include "platform/win/message_queue.h"
#include "ppt/office/office_state.h"

bool PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window would post to the calling thread, which is the office's or a worker's.
  const HWND main = OfficeState().mainWindow;
  return main != nullptr && PostMessage(main, message, wParam, lParam) != FALSE;
}

bool PostToMainWindow(UINT message, WPARAM wParam, std::unique_ptr<CByteStream> stream) {
  const HWND main = OfficeState().mainWindow;
  return main != nullptr && PostOwnedPayload(main, message, wParam, std::move(stream));
}
