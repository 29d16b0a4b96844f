// Gestures as Win32 code reads them: a window that did not register for touch
// gets WM_GESTURE from two contacts instead of WM_TOUCH. Two contacts down
// post GID_BEGIN, every batch while both stay down a GID_ZOOM whose argument
// is their distance in pixels, and the lifting of one GID_END. lParam is a
// handle that GetGestureInfo reads and CloseGestureInfoHandle (or
// DefWindowProc) frees. GetGestureInfo is also in the built-in "user32"
// module, where code that loads it by name finds it.
#pragma once

#include <vector>

#include "platform/win/touch_input.h"

using HGESTUREINFO = HANDLE;

inline constexpr DWORD GID_BEGIN = 1;
inline constexpr DWORD GID_END = 2;
inline constexpr DWORD GID_ZOOM = 3;
inline constexpr DWORD GID_PAN = 4;
inline constexpr DWORD GID_ROTATE = 5;
inline constexpr DWORD GID_TWOFINGERTAP = 6;
inline constexpr DWORD GID_PRESSANDTAP = 7;
inline constexpr DWORD GF_BEGIN = 0x01;
inline constexpr DWORD GF_END = 0x04;

struct POINTS {
  SHORT x = 0;
  SHORT y = 0;
};

struct GESTUREINFO {
  UINT cbSize = sizeof(GESTUREINFO);
  DWORD dwFlags = 0;
  DWORD dwID = 0;
  HWND hwndTarget = nullptr;
  POINTS ptsLocation;
  DWORD dwInstanceID = 0;
  DWORD dwSequenceID = 0;
  unsigned long long ullArguments = 0;
  UINT cbExtraArgs = 0;
};

// FALSE for an unknown handle or a record whose size field is not this build's.
BOOL GetGestureInfo(HGESTUREINFO gesture, GESTUREINFO* info);
BOOL CloseGestureInfoHandle(HGESTUREINFO gesture);

namespace orva::win {

// The touch path hands contacts of a window that is not a touch window here;
// true when they made a gesture message.
bool FeedGestureContacts(HWND window, const std::vector<TOUCHINPUT>& records);

}  // namespace orva::win
