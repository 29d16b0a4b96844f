// What the office controller tells the main window, and the WM_COPYDATA codes
// it sends the editor program's frame window in host mode 2.
#pragma once

#include <memory>

#include "core/stream/byte_stream.h"
#include "platform/win/win_types.h"
#include "ppt/sink/ppt_event_handler.h"

// The host's own Open (9, lParam 1) and Save (10; lParam 1 for Save As) commands.
inline constexpr WPARAM kHostOpenCommand = 9;
inline constexpr WPARAM kHostSaveCommand = 10;
inline constexpr UINT kAttachHostWindowMessage = 2032;
inline constexpr UINT kNewDocumentDoneMessage = 2033;

enum EditorRequest : ULONG_PTR {
  kEditorStarted = 776,
  kEditorNewOrOpen = 777,
  kEditorQuit = 778,
  kEditorPlay = 779,
};

// Posts to the program's main window; false (nothing posted) while there is none.
bool PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam);
// The same with a stream the window takes when it handles the message; until
// then it is held for it (see TakePostedPayload).
bool PostToMainWindow(UINT message, WPARAM wParam, std::unique_ptr<CByteStream> stream);
