// Files other programs drag onto our windows on an X display: the target side
// of the freedesktop drag-and-drop protocol (XDND, version 5), for text/uri-list.
//
// A top-level X window is marked XdndAware while some window of its tree
// accepts files. As the pointer moves, the source names the point; the target
// answers whether the window under it (or its nearest ancestor that accepts
// files) takes the drop. On the drop it asks the source for the list, and
// hands the file paths to DropFilesOnWindow (drop_files.h), so the window
// gets WM_DROPFILES as from the shell. URIs that are no local files are left
// out; a drop with none left is refused.
//
// Runs on the display's reader thread; requests go out under the display's lock.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <memory>

#include "platform/win/win_types.h"
#include "platform/win/x11_request_lock.h"

namespace orva::win {

class CX11DropTarget {
 public:
  // `owner` finds the window that an X window shows; it takes `lock` itself.
  using OwnerLookup = std::function<HWND(Window)>;
  CX11DropTarget(Display* display, CX11RequestLock& lock, OwnerLookup owner);
  ~CX11DropTarget();

  // Under the display's lock.
  void SetAware(Window topLevel, bool aware);
  // Reader thread, without the lock: true when the event belonged to a drag.
  bool Handle(const XEvent& event);

  struct Atoms;
  struct Session;

 private:
  void Enter(const XClientMessageEvent& message);
  void Position(const XClientMessageEvent& message);
  void Drop(const XClientMessageEvent& message);
  void SelectionArrived(const XSelectionEvent& selection);
  HWND WindowAt(Window topLevel, POINT root) const;
  void Reply(Atom type, long accepted, long action);

  Display* m_display;
  CX11RequestLock& m_lock;
  OwnerLookup m_owner;
  std::unique_ptr<Atoms> m_atoms;
  std::unique_ptr<Session> m_session;
};

}  // namespace orva::win
