// CWnd: a window object bound to one window of the window layer. Messages for
// the window reach WindowProc, which runs the message table and hands the rest
// to the default procedure (or to the procedure a subclassed window had).
//
// An object is bound from the first message of its window (WM_NCCREATE) until
// WM_NCDESTROY, after which PostNcDestroy runs; frames and views delete
// themselves there, so they are made with new. Destroying the application's
// main window ends the message loop. Window objects belong to the thread that
// created their window.
#pragma once

#include <memory>

#include "platform/mfc/cmd_target.h"
#include "platform/mfc/rect.h"
#include "platform/mfc/string.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  ~CWnd() override;

  // The object bound to `window`, or a temporary one (kept until its window
  // is gone) for windows that no object owns; null for a null handle.
  static CWnd* FromHandle(HWND window);
  static CWnd* FromHandlePermanent(HWND window);

  BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                const RECT& rect, CWnd* parent, UINT id, void* param = nullptr);
  BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, void* param = nullptr);
  virtual BOOL DestroyWindow();
  // Whether the last failed CreateEx on this thread got as far as a window:
  // then the object has heard WM_NCDESTROY (frames and views are deleted),
  // otherwise it is untouched and still the caller's.
  static bool LastCreateReachedWindow();
  // Routes an existing window's messages through this object.
  BOOL SubclassWindow(HWND window);
  HWND UnsubclassWindow();

  HWND GetSafeHwnd() const { return m_hWnd; }
  CWnd* GetParent() const;
  CWnd* GetTopLevelParent() const;
  int GetDlgCtrlID() const;

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure = nullptr);
  BOOL KillTimer(UINT_PTR id);

  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
  void GetClientRect(RECT* rect) const;
  void GetWindowRect(RECT* rect) const;
  void ScreenToClient(RECT* rect) const;
  // A child window centres in its parent; another over `alternateOwner`, else
  // its owner, else (and when that window is hidden or minimised) on its screen.
  void CenterWindow(CWnd* alternateOwner = nullptr);
  void Invalidate(BOOL erase = TRUE);
  void SetWindowText(const wchar_t* text);
  void GetWindowText(CString& text) const;

  virtual BOOL PreCreateWindow(CREATESTRUCT& create);
  // TRUE when the message was handled and must not be dispatched.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Offers `msg` to the objects of its window and of each parent up to
  // `last`, innermost first; TRUE as soon as one handles it.
  static BOOL WalkPreTranslateTree(HWND last, MSG* msg);

  HWND m_hWnd = nullptr;

 protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual void PostNcDestroy() {}
  // The default processing of the message being handled.
  LRESULT Default();

  int OnCreate(CREATESTRUCT* create);
  void OnDestroy();
  void OnClose();
  void OnPaint();
  void OnSize(UINT kind, int cx, int cy);
  void OnMove(int x, int y);
  void OnTimer(UINT_PTR id);
  void OnSysCommand(UINT command, LPARAM lParam);
  BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
  void OnSetFocus(CWnd* previous);

  // The class windows of this kind are made with when PreCreateWindow names none.
  virtual const wchar_t* DefaultClassName() const;

 private:
  struct SCurrentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };

  static LRESULT ObjectProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void Bind(HWND window);
  void Unbind();

  WNDPROC m_superProcedure = nullptr;
  SCurrentMessage m_current;
  // False once the object is gone: a frame's close deletes it from inside the
  // very message that asked for the close.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
