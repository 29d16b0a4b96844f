// Data handed to a window with WM_COPYDATA, and which messages other
// processes may deliver.
//
// The receiver sees a COPYDATASTRUCT pointing at its own copy of the bytes,
// valid while its window procedure runs. From another process only these
// arrive: WM_COPYDATA (at most kMaxCopyDataBytes), the system messages whose
// parameters are plain numbers (closing, showing, keys, mouse, commands, font
// and display changes), and messages from WM_USER up that the receiving
// process has declared number-only with ChangeWindowMessageFilter. Every other
// message from outside is refused with ERROR_ACCESS_DENIED, because its
// parameters may be pointers that mean nothing (or harm) in the receiver.
#pragma once

#include <cstddef>

#include "platform/win/win_types.h"

struct COPYDATASTRUCT {
  ULONG_PTR dwData = 0;
  DWORD cbData = 0;
  void* lpData = nullptr;
};

inline constexpr DWORD kMaxCopyDataBytes = 64u * 1024u * 1024u;

// MSGFLT_ADD lets `message` (WM_USER or above) in from other processes of the
// user; MSGFLT_REMOVE shuts it out again. System messages that carry pointers
// cannot be let in (FALSE, ERROR_ACCESS_DENIED); those that already cross
// succeed unchanged.
BOOL ChangeWindowMessageFilter(UINT message, DWORD action);
