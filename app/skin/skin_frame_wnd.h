// CSkinFrameWnd: the frame the main frame derives from. It replaces the system
// caption and borders by drawn ones: a caption `captionHeight` high painted
// from window_bg.png, borders `borderWidth` wide, and owner-drawn caption
// buttons (CDUIButton) that it lays out in ascending id order, hit-tests,
// animates through their four states and turns into commands. It makes the
// system buttons (close 110, maximise/restore 111, minimise 112) and the
// reserved area 9999 when its window is made; the main frame adds its own.
//
// Clicks on non-system buttons post WM_COMMAND with the button id; entering,
// moving over and leaving a button post 9024 (lParam 1, 2, 3). Everything
// runs on the UI thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/skin/dui_button.h"
#include "platform/dui/control_map.h"
#include "platform/mfc/frame_wnd_ex.h"
#include "platform/win/window_placement.h"

class CSkinFrameWnd : public CFrameWndEx {
 public:
  CSkinFrameWnd();

  CDUIButton* AddStripButton(int id, const RECT& rect, ImageSlot strip, int stateCount, const std::wstring& text,
                             bool inFlow);
  CDUIButton* AddNamedButton(int stateCount, int id, const RECT& rect, const std::wstring& name,
                             const std::wstring& text, bool rightAnchored, bool inFlow);
  bool EnableButton(int id, bool enable);
  void SetButtonImages(const std::wstring& name, CDUIButton& button, int count);
  void SetButtonIconImages(CDUIButton& button, const std::wstring& name, int width, int height);
  void SetVipBadge(CDUIButton& button, const RECT& badgeBox);
  void SetBadgeImages(const std::wstring& name, CDUIButton& button);
  // The id of the first visible, hit-testable button at the point (window coordinates), -1 when none.
  int HitTestButton(int x, int y, RECT* buttonRect = nullptr);
  // The stored button; an empty one is made for an unknown id.
  CDUIButton& GetButton(int id);
  void LoadTitleFont();
  // Where GetTickCount comes from; tests hand in a clock of their own.
  void SetTickSource(std::function<DWORD()> source) { m_tickSource = std::move(source); }

  int captionHeight = 50;
  int borderWidth = 3;
  int maximizedInset = 0;
  ImageSlot backgroundImage = nullptr;
  std::wstring stateSuffixes[4] = {L"_normal", L"_hover", L"_pressed", L"_disabled"};
  std::map<int, CDUIButton> buttons;
  int hoverButtonId = -1;
  bool mouseHovering = false;
  bool mouseTracking = false;
  CDUIButton* restoreButton = nullptr;
  RECT iconRect;
  int lastSizeKind = -1;
  std::wstring titleFontFace;
  DWORD lastCloseTick = 0;
  bool needsRepaint = true;
  // The main frame's closing flag: set while a close it started is under way.
  bool m_bClosing = false;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& create) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void BuildCaption();
  LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
  // The smallest frame the screen allows: 1100 wide (1024 on a narrower screen), 768 high less the taskbar's room.
  static SIZE MinimumSize();
  void OnGetMinMaxInfo(MINMAXINFO* limits);
  LRESULT OnNcHitTest(LPARAM lParam);
  void OnNcPaint(LPARAM lParam);
  void LayOutAndDraw(Gdiplus::Graphics& graphics, HDC dc, int width, const RECT& clip);
  void OnNcMouseMove(WPARAM hit, LPARAM lParam);
  void OnNcLButtonUp(LPARAM lParam);
  void OnSize(UINT kind);
  void Repaint();
  POINT ToWindow(LPARAM screenPoint) const;
  RECT ClientInWindow(int width, int height) const;
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
  // Only while a test asks where controls are (platform/dui/control_map.h): the caption's buttons, as laid out.
  void MapCaptionButtons();

  std::function<DWORD()> m_tickSource;
  std::unique_ptr<DuiLib::CControlMap> m_captionMap;
  bool m_captionMapAsked = false;
};
