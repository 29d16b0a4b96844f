// The process-wide table of windows. Every window call goes through it: state
// is read as a copy and changed under the table's lock, and no window
// procedure ever runs while the lock is held. Handles are never reused: the
// process id sits in the high 32 bits and a serial number in the low ones.
//
// The table outlives every thread (it is never destroyed), so a thread ending
// at process exit can still remove its windows.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/thread_queue.h"
#include "platform/win/window_class_registry.h"

namespace orva::win {

struct SWindowRecord {
  HWND handle = nullptr;
  std::shared_ptr<const SWindowClass> windowClass;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  std::wstring text;
  RECT rect;  // in the parent's client coordinates; screen coordinates for top-level windows
  RECT client;  // the client area in window coordinates (the window's own corner is 0,0)
  RECT normalRect;  // where a maximised window goes back to
  BYTE opacity = 255;  // constant alpha of a layered window
  bool perPixelAlpha = false;  // the presented frame's alpha is the window's shape
  bool hasRegion = false;  // SetWindowRgn: only `region` shows
  std::vector<RECT> region;  // window coordinates
  RECT updateRect;  // window coordinates; empty when nothing is invalid
  bool erasePending = false;
  bool framePending = false;  // the non-client area waits for WM_NCPAINT
  bool paintPosted = false;
  void* menu = nullptr;
  void* systemMenu = nullptr;
  HWND parent = nullptr;  // nullptr: top level; HWND_MESSAGE: message-only
  HWND owner = nullptr;
  // An office window named as the owner: it cannot own ours in the table, but the window manager keeps ours over it.
  HWND officeOwner = nullptr;
  std::vector<HWND> children;  // front first
  DWORD threadId = 0;
  std::weak_ptr<CThreadQueue> queue;
  bool destroying = false;

  bool IsTopLevel() const { return parent == nullptr; }
};

// What a message needs to reach a window: the owning thread and its queue.
// Cheaper to take than the whole record, which every send would otherwise copy.
struct SWindowRoute {
  HWND handle = nullptr;
  DWORD threadId = 0;
  std::weak_ptr<CThreadQueue> queue;
};

class CWindowTable {
 public:
  static CWindowTable& Instance();

  HWND Add(SWindowRecord record);
  void Remove(HWND window);
  std::optional<SWindowRecord> Find(HWND window) const;
  std::optional<SWindowRoute> Route(HWND window) const;
  bool Contains(HWND window) const;
  // Runs `change` on the record under the lock; false when there is no such window.
  bool Update(HWND window, const std::function<void(SWindowRecord&)>& change);

  // Siblings under `parent` (nullptr: top level, HWND_MESSAGE: message-only), front first.
  std::vector<HWND> ChildrenOf(HWND parent) const;
  // Moves `window` among its siblings: to the front, the back, or just behind `after`.
  void Restack(HWND window, HWND after);
  void Reparent(HWND window, HWND newParent);
  bool IsSelfOrDescendant(HWND window, HWND ancestor) const;
  // The top-level window that `window` sits in (itself when it is top level).
  HWND TopLevelOf(HWND window) const;
  std::vector<HWND> WindowsOfThread(DWORD threadId) const;
  std::vector<HWND> OwnedBy(HWND owner) const;

  // Calls the window's procedure without holding the lock; 0 when it is gone.
  LRESULT CallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
  // As CallProcedure, with one look-up: nothing when there is no such window.
  std::optional<LRESULT> CallIfPresent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;

  HWND Foreground() const;
  void SetForeground(HWND window);
  HWND Focus() const;
  void SetFocus(HWND window);

 private:
  CWindowTable() = default;
  std::vector<HWND>& SiblingListLocked(HWND parent);
  void UnlinkLocked(const SWindowRecord& record);

  mutable std::mutex m_lock;
  uint32_t m_nextSerial = 0x10;
  std::unordered_map<HWND, SWindowRecord> m_windows;
  std::vector<HWND> m_topLevel;
  std::vector<HWND> m_messageOnly;
  HWND m_foreground = nullptr;
  HWND m_focus = nullptr;
};

// Whether a handle value was made by this process.
bool IsLocalHandle(HWND window);
DWORD ProcessOfHandle(HWND window);

}  // namespace orva::win
