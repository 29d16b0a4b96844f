// The record every HTTP callback of the program receives, and the message that
// hands it to the user-interface thread.
//
// The record and the bytes it points to belong to the sender and are valid only
// during the callback; receivers copy what they keep. It never leaves the
// process, so sizes are plain 64-bit integers and pointers stay pointers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/win_types.h"

// Sent to the main window: wParam a CHttpDelegateList* with one delegate,
// lParam the CDownloadResult*; the handler fires the list with the record.
inline constexpr UINT kHttpReplyMessage = 10025;

struct CDownloadResult {
  int32_t code = 0;  // 0 done or in progress, -1 queued, else the transfer's error number
  uint32_t taskId = 0;
  const char* data = nullptr;
  int64_t length = 0;
  int64_t total = 0;
  int32_t speed = 0;
  int32_t elapsed = 0;
  int32_t remaining = 0;
  float progress = 0.0f;
  std::wstring path;
  void* downloader = nullptr;
  void* listener = nullptr;
  uint8_t authorizationFailure = 0;
  // The bearer token a refused request carried (empty when it carried none).
  std::wstring refusedBearer;
  // The answer's HTTP status in a stream's start record (206 for a range, 200 for a whole body) and in a whole
  // answer's record, whose code stays 0 for an error page; 0 when no server answered (a stored answer, a failure).
  int32_t httpStatus = 0;
};
