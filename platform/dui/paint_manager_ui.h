// One per toolkit window: holds the control tree, lays it out and paints it
// into the window's bitmap, turns window messages into control events,
// keeps focus, capture, hot control, option groups and control timers, and
// delivers notices to the registered notifiers. Also holds the shared
// resources: resource path, image cache and skin fonts.
//
// Everything runs on the window's thread, except the asynchronous notice:
// any thread may queue one, and it is delivered on the window's thread by a
// posted message. The manager does not own the notifiers; it deletes the root
// control when it goes. A control that is destroyed first takes its queued
// notices and timers with it: such a notice is never delivered, and the
// deleter its sender gave frees what its parameters point to. A sender on
// another thread must stop sending before the control it names is destroyed
// (its owner joins it first).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dui/control_map.h"
#include "platform/dui/control_tip.h"
#include "platform/dui/control_ui.h"
#include "platform/dui/paint_surface.h"
#include "platform/dui/skin_resources.h"
#include "platform/dui/device_context.h"

namespace DuiLib {

// Posted to the window to deliver queued notices.
inline constexpr UINT WM_APP_DUI_ASYNCNOTIFY = 0x0400 + 0x3E0;

// Frees what an asynchronous notice's parameters own when it is not delivered.
using NotifyParamDeleter = std::function<void(const TNotifyUI&)>;

class CPaintManagerUI {
 public:
  CPaintManagerUI();
  ~CPaintManagerUI();
  CPaintManagerUI(const CPaintManagerUI&) = delete;
  CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

  static void SetInstance(HINSTANCE instance) { s_instance = instance; }
  static HINSTANCE GetInstance() { return s_instance; }
  // Folder the skins live under, written either way ("res\" or "res/").
  static void SetResourcePath(const wchar_t* path);
  static CDuiString GetResourcePath();
  // The manager of a window, or null.
  static CPaintManagerUI* FromWindow(HWND window);

  void Init(HWND window);
  HWND GetPaintWindow() const { return m_hWnd; }
  HDC GetPaintDC() const { return m_surface.GetDC(); }
  void SetSkinFolder(const wchar_t* folder) { m_sSkinFolder = folder; }
  CDuiString GetSkinFolder() const { return m_sSkinFolder; }

  bool AttachDialog(CControlUI* root);
  CControlUI* GetRoot() const { return m_pRoot; }
  SIZE GetInitSize() const { return m_szInitWindowSize; }
  void SetInitSize(int cx, int cy) { m_szInitWindowSize = {cx, cy}; }
  // The window's sizing border (its width on each side) and its drag area
  // (left and top from the client's corner, right in from the right edge,
  // bottom as the height from the top), in client pixels. Empty: the window
  // has none, and hit tests go to the window layer as they would without them.
  void SetSizeBox(const RECT& box) { m_rcSizeBox = box; }
  RECT GetSizeBox() const { return m_rcSizeBox; }
  void SetCaptionRect(const RECT& caption) { m_rcCaption = caption; }
  RECT GetCaptionRect() const { return m_rcCaption; }
  void SetOpacity(BYTE alpha);
  BYTE GetOpacity() const { return m_opacity; }

  // Images by file name relative to the skin folder, loaded once.
  Gdiplus::Image* GetImage(const wchar_t* file);
  // Stretched copies of this window's pictures, shared by all its controls.
  CStretchedParts& GetStretchedParts() { return m_resources.Stretched(); }
  void AddFont(int id, const wchar_t* family, int size, bool bold, bool underline, bool italic, bool isDefault);
  // The skin font of that id, or the default font for -1 and unknown ids.
  const Gdiplus::Font* GetFont(int id);
  DWORD GetDefaultFontColor() const { return m_dwDefaultFontColor; }
  void SetDefaultFontColor(DWORD color) { m_dwDefaultFontColor = color; }
  DWORD GetDefaultDisabledColor() const { return m_dwDefaultDisabledColor; }
  void SetDefaultDisabledColor(DWORD color) { m_dwDefaultDisabledColor = color; }
  // The <Default> attribute list for a control class, or null.
  const wchar_t* GetDefaultAttributeList(const wchar_t* controlName) const;
  void AddDefaultAttributeList(const wchar_t* controlName, const wchar_t* list);

  CControlUI* FindControl(const wchar_t* name) const;
  CControlUI* FindControl(POINT pt) const;
  CControlUI* FindSubControlByName(CControlUI* parent, const wchar_t* name) const;

  bool AddNotifier(INotifyUI* notifier);
  bool RemoveNotifier(INotifyUI* notifier);
  void SendNotify(TNotifyUI& msg, bool async = false);
  void SendNotify(CControlUI* control, const wchar_t* type, WPARAM wParam = 0, LPARAM lParam = 0,
                  bool async = false);
  // Queues a notice from any thread; the receiver owns the parameters once it
  // is delivered, and dropped unread delivers them to the deleter instead.
  void SendNotifyAsync(CControlUI* control, const wchar_t* type, WPARAM wParam, LPARAM lParam,
                       NotifyParamDeleter deleter);

  bool SetTimer(CControlUI* control, UINT timerId, UINT elapse);
  bool KillTimer(CControlUI* control, UINT timerId);
  void KillTimer(CControlUI* control);

  CControlUI* GetFocus() const { return m_pFocus; }
  void SetFocus(CControlUI* control);
  void SetCapture(CControlUI* control) { m_pCapture = control; }
  void ReleaseCapture() { m_pCapture = nullptr; }
  CControlUI* GetCapture() const { return m_pCapture; }
  // The pointer's look: the arrow unless the control under it asks for another
  // on the set-cursor event that precedes each move.
  void SetCursor(UiCursor cursor) { m_cursor = cursor; }
  UiCursor GetCursor() const { return m_cursor; }

  bool AddOptionGroup(const wchar_t* group, CControlUI* control);
  const std::vector<CControlUI*>* GetOptionGroup(const wchar_t* group) const;
  void RemoveOptionGroup(const wchar_t* group, CControlUI* control);

  // Marks the area to paint again (an empty one: the whole window) and posts the one WM_PAINT that serves it.
  void Invalidate(const RECT& rc);
  void NeedUpdate();
  // Lays out what needs it and paints into the window's bitmap what was marked: only the marked area when
  // nothing needs laying out and the bitmap kept its size, else the whole window.
  void Paint();
  // Paints and writes the window as a PNG file; false when it cannot be written.
  bool CaptureToPng(const wchar_t* file);

  // A control going away: forget it everywhere.
  void ReapObjects(CControlUI* control);
  bool MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  void Dispatch(CControlUI* control, int type, POINT pt, WPARAM wParam = 0, LPARAM lParam = 0);
  void DispatchTouch(WPARAM wParam, LPARAM lParam);
  void UpdateHot(POINT pt);
  void FollowPointerOut();
  void NotifyContainerHover(CControlUI* oldHot, CControlUI* newHot);
  bool IsTopLevel() const;
  // WM_NCHITTEST from the size box and the caption; false when neither is set.
  bool HitTest(LPARAM screenPoint, LRESULT& result) const;

  static HINSTANCE s_instance;
  HWND m_hWnd = nullptr;
  CPaintSurface m_surface;
  CControlUI* m_pRoot = nullptr;
  CControlUI* m_pFocus = nullptr;
  CControlUI* m_pCapture = nullptr;
  CControlUI* m_pHot = nullptr;
  CControlTip m_tip;
  // Only while a test asks for it (control_map.h).
  std::unique_ptr<CControlMap> m_controlMap;
  CDuiString m_sSkinFolder;
  SIZE m_szInitWindowSize{};
  RECT m_rcSizeBox{};
  RECT m_rcCaption{};
  BYTE m_opacity = 255;
  UiCursor m_cursor = UiCursor::Arrow;
  bool m_bUpdateNeeded = true;
  bool m_bFollowingPointer = false;
  bool m_bPaintPosted = false;
  // What to paint again; empty with m_bPaintAll clear means the whole window too (a paint nobody marked).
  RECT m_rcDirty{};
  bool m_bPaintAll = false;
  DWORD m_dwDefaultFontColor = 0xFF000000;
  DWORD m_dwDefaultDisabledColor = 0xFFA7A6AA;
  std::vector<INotifyUI*> m_notifiers;
  struct SQueuedNotice {
    TNotifyUI msg;
    NotifyParamDeleter deleter;
  };
  void QueueNotice(SQueuedNotice notice);
  void DeliverQueuedNotices();
  void DropQueuedNotices(CControlUI* control);
  // Guards the queue and its posted flag, which other threads reach.
  std::mutex m_asyncMutex;
  bool m_bAsyncPosted = false;
  std::deque<SQueuedNotice> m_asyncNotices;
  struct ControlTimer {
    CControlUI* control;
    UINT id;
    UINT_PTR localId;
  };
  std::vector<ControlTimer> m_timers;
  UINT_PTR m_nextTimerId = 0x100;
  std::map<std::wstring, std::vector<CControlUI*>> m_optionGroups;
  CSkinResources m_resources;
  std::map<std::wstring, std::wstring> m_defaultAttributes;
};

}  // namespace DuiLib
