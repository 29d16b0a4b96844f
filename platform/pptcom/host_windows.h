// Where the presentation host gets its windows from. The host reports window
// handles (its frame, its document windows and panes, its slide-show window)
// and asks this interface to create, show and destroy them. By default they are
// real windows of the window layer, owned by the host's own thread, with the
// class names and titles the host uses; a test may give windows of its own.
// The host never creates or shows a window while it holds its state lock;
// retitling, focusing, repainting and destroying may happen under it, so they
// must not wait for another thread. The frame lays its document area out, the
// document area its windows and a document window its thumbnails beside its
// slide, whenever they change size.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/gdi_types.h"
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

// What the host does with a message to one of its windows; true when it
// handled it, false to leave it to the default handling. Runs on the host thread.
using HostWindowHandler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;
// How one of the host's windows draws its client area (size given) into a
// context; runs on the host thread whenever the window is painted.
using HostWindowPainter = std::function<void(HDC dc, int width, int height)>;

class IHostWindows {
 public:
  virtual ~IHostWindows() = default;
  virtual HWND CreateHostWindow(const std::wstring& className, const std::wstring& title, HWND parent,
                                HostWindowHandler handler = {}, HostWindowPainter painter = {}) = 0;
  // A shown top-level window that owner (when given) owns, as a dialog of the host.
  virtual HWND CreateOwnedWindow(const std::wstring& className, const std::wstring& title, HWND owner,
                                 HostWindowHandler handler) = 0;
  virtual void ShowHostWindow(HWND window, bool visible) = 0;
  // May be asked under the state lock: it must not wait for another thread.
  virtual void RetitleHostWindow(HWND window, const std::wstring& title) = 0;
  // The keyboard focus to the window, by the host's thread; the same rule as retitling.
  virtual void FocusHostWindow(HWND window) = 0;
  virtual void DestroyHostWindow(HWND window) = 0;
  // The window and its children paint again; the same rule as retitling.
  virtual void RepaintHostWindow(HWND window) = 0;
};

}  // namespace PowerPoint
