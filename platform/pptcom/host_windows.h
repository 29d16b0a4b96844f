// Where the presentation host gets its windows from. The host reports window
// handles (its frame, its document windows and panes, its slide-show window)
// and asks this interface to create and destroy them, so that a window layer
// can give them real windows with the class names and titles the host uses.
// Without one, the host hands out handles of its own that name no window.
#pragma once

#include <memory>
#include <string>

#include "platform/win/win_types.h"

namespace PowerPoint {

// Window classes the host's windows carry.
inline constexpr wchar_t kFrameClass[] = L"PPTFrameClass";
inline constexpr wchar_t kFrameClass2007[] = L"PP12FrameClass";
inline constexpr wchar_t kMdiClientClass[] = L"MDIClient";
inline constexpr wchar_t kDocumentClass[] = L"mdiClass";
inline constexpr wchar_t kPaneClass[] = L"paneClassDC";
inline constexpr wchar_t kSlideShowClass[] = L"screenClass";
inline constexpr wchar_t kThumbnailsPaneTitle[] = L"Thumbnails";

class IHostWindows {
 public:
  virtual ~IHostWindows() = default;
  virtual HWND CreateHostWindow(const std::wstring& className, const std::wstring& title, HWND parent) = 0;
  virtual void DestroyHostWindow(HWND window) = 0;
};

// Handles that are unique and never null, backed by no window.
std::shared_ptr<IHostWindows> MakeDetachedHostWindows();

}  // namespace PowerPoint
