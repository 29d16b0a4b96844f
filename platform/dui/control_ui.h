// The base of every control: name, text, geometry wishes (fixed, min, max,
// padding, float position), look (colours, border, background image), state,
// user data and the event sources OnInit, OnEvent, OnNotify, OnSize and
// OnPostPaint (after the control and all it holds were painted, with the
// control as parameter; fired by its container or, for the root, its paint
// manager, so a handler that changes the control only asks for a later paint).
//
// A control belongs to one window's paint manager and is used on that
// window's thread only. A container owns its children and deletes them;
// a control tells its manager when it goes, so queued notices and timers
// that name it are dropped.
#pragma once

#include "platform/dui/delegate.h"
#include "platform/dui/ui_defs.h"
#include "platform/dui/device_context.h"

namespace DuiLib {

class CPaintManagerUI;

class CControlUI {
 protected:
  // What a layout reads and writes of each child comes first in the object, next to what a virtual call
  // reads: a layout walking a long grid touches one piece of memory per child.
  RECT m_rcItem{};
  RECT m_rcPadding{};
  SIZE m_cxyFixed{};
  // Where the rectangle's top-left was when what is in it was last placed.
  POINT m_ptContentAt{};
  bool m_bVisible = true;
  bool m_bInternVisible = true;
  bool m_bFloat = false;
  bool m_bUpdateNeeded = true;
  bool m_bLaidOut = false;

 public:
  CControlUI() = default;
  virtual ~CControlUI();
  CControlUI(const CControlUI&) = delete;
  CControlUI& operator=(const CControlUI&) = delete;

  virtual CDuiString GetName() const { return m_sName; }
  virtual void SetName(const wchar_t* name) { m_sName = name; }
  virtual const wchar_t* GetClass() const { return L"ControlUI"; }
  virtual void* GetInterface(const wchar_t* name);

  CPaintManagerUI* GetManager() const { return m_pManager; }
  virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true);
  CControlUI* GetParent() const { return m_pParent; }

  virtual CDuiString GetText() const { return m_sText; }
  virtual void SetText(const wchar_t* text);
  virtual CDuiString GetToolTip() const { return m_sToolTip; }
  void SetToolTip(const wchar_t* text) { m_sToolTip = text; }

  DWORD GetBkColor() const { return m_dwBkColor; }
  void SetBkColor(DWORD color);
  DWORD GetBorderColor() const { return m_dwBorderColor; }
  void SetBorderColor(DWORD color);
  int GetBorderSize() const { return m_nBorderSize; }
  void SetBorderSize(int size);
  CDuiString GetBkImage() const { return m_sBkImage; }
  void SetBkImage(const wchar_t* description);

  // Virtual: a stand-in control for something that is no control (a caption button, a window) answers its place.
  virtual const RECT& GetPos() const { return m_rcItem; }
  virtual void SetPos(RECT rc, bool needInvalidate = true);
  // Puts a laid-out control of the same size at rc: its own layout does not change, so what is in it only
  // moves along. The default lays it out at the new place, as a control that places things of its own needs.
  virtual void MoveTo(RECT rc);
  // Takes a rectangle without placing what is in it: kept where it was while the size stays (the next
  // placement in view moves it along), laid out afresh at the next placement in view once the size changed.
  void TakeRectOnly(RECT rc);
  // Laid out at its rectangle, and nothing in it asked for a new layout since.
  bool IsLaidOut() const { return m_bLaidOut; }
  int GetWidth() const { return m_rcItem.right - m_rcItem.left; }
  int GetHeight() const { return m_rcItem.bottom - m_rcItem.top; }
  RECT GetPadding() const { return m_rcPadding; }
  void SetPadding(RECT padding);
  SIZE GetFixedXY() const { return m_cXY; }
  int GetFixedWidth() const { return m_cxyFixed.cx; }
  void SetFixedWidth(int cx);
  int GetFixedHeight() const { return m_cxyFixed.cy; }
  void SetFixedHeight(int cy);
  int GetMinWidth() const { return m_cxyMin.cx; }
  void SetMinWidth(int cx);
  int GetMaxWidth() const { return m_cxyMax.cx; }
  void SetMaxWidth(int cx);
  int GetMinHeight() const { return m_cxyMin.cy; }
  void SetMinHeight(int cy);
  int GetMaxHeight() const { return m_cxyMax.cy; }
  void SetMaxHeight(int cy);
  bool IsFloat() const { return m_bFloat; }
  void SetFloat(bool isFloat);
  // The float position, relative to the parent's top-left corner.
  void SetFloatPos(RECT pos);
  RECT GetFloatPos() const { return m_rcFloat; }
  // The size the control would like inside that space; zero means "take what is given".
  virtual SIZE EstimateSize(SIZE available);

  virtual bool IsVisible() const { return m_bVisible && m_bInternVisible; }
  virtual void SetVisible(bool visible = true);
  // Hidden because an ancestor is hidden (tab pages that are not selected).
  virtual void SetInternVisible(bool visible = true);
  virtual bool IsEnabled() const { return m_bEnabled; }
  virtual void SetEnabled(bool enabled = true);
  bool IsMouseEnabled() const { return m_bMouseEnabled; }
  virtual void SetMouseEnabled(bool enabled = true) { m_bMouseEnabled = enabled; }
  bool IsKeyboardEnabled() const { return m_bKeyboardEnabled; }
  void SetKeyboardEnabled(bool enabled = true) { m_bKeyboardEnabled = enabled; }
  bool IsFocused() const { return m_bFocused; }
  virtual void SetFocus();

  UINT_PTR GetTag() const { return m_pTag; }
  void SetTag(UINT_PTR tag) { m_pTag = tag; }
  CDuiString GetUserData() const { return m_sUserData; }
  void SetUserData(const wchar_t* text) { m_sUserData = text; }

  virtual void SetAttribute(const wchar_t* name, const wchar_t* value);
  // Every "name=\"value\"" pair of a list, as skins' <Default> values hold them.
  void ApplyAttributeList(const wchar_t* list);

  virtual CControlUI* FindControl(FINDCONTROLPROC proc, void* data, UINT flags);
  bool HitTest(POINT pt) const;

  void Invalidate();
  bool IsUpdateNeeded() const { return m_bUpdateNeeded; }
  void NeedUpdate();
  void NeedParentUpdate();

  virtual void Init();
  virtual void DoInit() {}
  virtual bool Activate();
  virtual void Event(TEventUI& event);
  virtual void DoEvent(TEventUI& event);

  virtual void DoPaint(HDC hDC, const RECT& rcPaint);
  virtual void PaintBkColor(HDC hDC);
  virtual void PaintBkImage(HDC hDC);
  virtual void PaintStatusImage(HDC) {}
  virtual void PaintText(HDC) {}
  virtual void PaintBorder(HDC hDC);
  // Draws an image description into this control's rectangle (or its dest box).
  bool DrawImage(HDC hDC, const wchar_t* description);

  CEventSource OnInit;
  CEventSource OnDestroy;
  CEventSource OnSize;
  CEventSource OnEvent;
  CEventSource OnNotify;
  CEventSource OnPostPaint;

 protected:
  CPaintManagerUI* m_pManager = nullptr;
  CControlUI* m_pParent = nullptr;
  CDuiString m_sName;
  CDuiString m_sText;
  CDuiString m_sToolTip;
  CDuiString m_sUserData;
  CDuiString m_sBkImage;
  UINT_PTR m_pTag = 0;
  RECT m_rcFloat{};
  SIZE m_cXY{};
  SIZE m_cxyMin{};
  SIZE m_cxyMax{9999, 9999};
  DWORD m_dwBkColor = 0;
  DWORD m_dwBorderColor = 0;
  int m_nBorderSize = 0;
  bool m_bEnabled = true;
  bool m_bMouseEnabled = true;
  bool m_bKeyboardEnabled = true;
  bool m_bFocused = false;
};

}  // namespace DuiLib
