#include "app/skin/skin_frame_wnd.h"

#include <algorithm>
#include <memory>

#include "app/skin/guide_anchor_registry.h"
#include "core/log/log.h"
#include "platform/dui/language.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/clock.h"
#include "platform/win/menu.h"
#include "platform/win/pointer_input.h"
#include "platform/win/screen.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kCloseButton = 110;
constexpr int kRestoreButton = 111;
constexpr int kMinimizeButton = 112;
constexpr int kReservedArea = 9999;
constexpr int kThreeStates = 3;

struct SSystemButton {
  int id;
  const wchar_t* images;
  RECT anchor;
};

// Right-anchored: left and right are distances from the window's right edge.
const SSystemButton kSystemButtons[] = {
    {kReservedArea, nullptr, {159, 6, 9, 50}},
    {kCloseButton, L"close", {43, 10, 13, 40}},
    {kRestoreButton, L"max", {80, 10, 50, 40}},
    {kMinimizeButton, L"min", {117, 10, 87, 40}},
};

bool Intersects(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT FromRight(const RECT& anchor, int width, int inset, int down) {
  return RECT{width - anchor.left - inset, anchor.top + down, width - anchor.right - inset, anchor.bottom + down};
}

int MatchFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM wanted) {
  const auto* name = reinterpret_cast<const std::wstring*>(wanted);
  return *name == font->lfFaceName ? 0 : 1;  // 0 stops: found
}

}  // namespace

CSkinFrameWnd::CSkinFrameWnd() : m_tickSource(GetTickCount) {
  iconRect = RECT{15, 13, 15 + GetSystemMetrics(SM_CXSMICON), 13 + GetSystemMetrics(SM_CYSMICON)};
  backgroundImage = SkinImageCache::GetInstance()->GetImage(L"window_bg.png");
  LoadTitleFont();
}

void CSkinFrameWnd::BuildCaption() {
  for (const SSystemButton& system : kSystemButtons) {
    CDUIButton& button = buttons[system.id];
    button.Init(L"", nullptr, 0, system.anchor, this, system.id, true, false);
    if (system.images) SetButtonImages(system.images, button, kThreeStates);
    if (system.id == kReservedArea) button.disabled = true;
  }
  restoreButton = &buttons[kRestoreButton];
}

CDUIButton* CSkinFrameWnd::AddStripButton(int id, const RECT& rect, ImageSlot strip, int stateCount,
                                          const std::wstring& text, bool inFlow) {
  CDUIButton button;
  button.Init(text, strip, stateCount, rect, this, id, true, inFlow);
  CDUIButton& stored = buttons[id] = button;
  CGuideAnchorRegistry::GetInstance()->CreateAnchor(id, &stored);
  return &stored;
}

CDUIButton* CSkinFrameWnd::AddNamedButton(int stateCount, int id, const RECT& rect, const std::wstring& name,
                                          const std::wstring& text, bool rightAnchored, bool inFlow) {
  CDUIButton button;
  button.Init(text, nullptr, 0, rect, this, id, rightAnchored, inFlow);
  SetButtonImages(name, button, stateCount);
  CDUIButton& stored = buttons[id] = button;
  CGuideAnchorRegistry::GetInstance()->CreateAnchor(id, &stored);
  return &stored;
}

bool CSkinFrameWnd::EnableButton(int id, bool enable) {
  auto found = buttons.find(id);
  if (found == buttons.end()) return false;
  found->second.hover = false;
  found->second.pressed = false;
  found->second.disabled = !enable;
  found->second.Invalidate();
  if (m_hWnd) ::SendMessage(m_hWnd, WM_NCPAINT, 0, 1);
  return true;
}

void CSkinFrameWnd::SetButtonImages(const std::wstring& name, CDUIButton& button, int count) {
  button.name = name;
  for (int i = 0; i < std::min(count, 4); ++i) {
    button.SetStateImage(i, SkinImageCache::GetInstance()->GetImage(name + stateSuffixes[i] + L".png"));
  }
}

void CSkinFrameWnd::SetButtonIconImages(CDUIButton& button, const std::wstring& name, int width, int height) {
  for (int i = 0; i < 3; ++i) {
    ImageSlot slot = SkinImageCache::GetInstance()->GetImage(name + stateSuffixes[i] + L".png");
    button.iconImages[i] = SStateImage{slot, slot && *slot ? Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>((*slot)->GetWidth()),
                                                                            static_cast<Gdiplus::REAL>((*slot)->GetHeight()))
                                                           : Gdiplus::RectF()};
  }
  button.iconBox = RECT{5, -1, width, height};
}

void CSkinFrameWnd::SetVipBadge(CDUIButton& button, const RECT& badgeBox) {
  ImageSlot slot = SkinImageCache::GetInstance()->GetImage(L"head_vip.png");
  Gdiplus::RectF source = slot && *slot ? Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>((*slot)->GetWidth()),
                                                         static_cast<Gdiplus::REAL>((*slot)->GetHeight()))
                                        : Gdiplus::RectF();
  for (SStateImage& badge : button.badgeImages) badge = SStateImage{slot, source};
  button.badgeBox = badgeBox;
  button.badgeName = L"head_vip";
}

void CSkinFrameWnd::SetBadgeImages(const std::wstring& name, CDUIButton& button) {
  ImageSlot slot = SkinImageCache::GetInstance()->GetImage(name + L".png");
  LONG width = slot && *slot ? static_cast<LONG>((*slot)->GetWidth()) : 0;
  LONG height = slot && *slot ? static_cast<LONG>((*slot)->GetHeight()) : 0;
  for (SStateImage& badge : button.badgeImages) {
    badge = SStateImage{slot, Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height))};
  }
  button.badgeBox = RECT{button.badgeBox.left, button.badgeBox.top, width, height};
}

int CSkinFrameWnd::HitTestButton(int x, int y, RECT* buttonRect) {
  for (auto& [id, button] : buttons) {
    const RECT& r = button.rect;
    if (button.visible && button.hitTestable && x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
      if (buttonRect) *buttonRect = r;
      return id;
    }
  }
  return -1;
}

CDUIButton& CSkinFrameWnd::GetButton(int id) { return buttons[id]; }

void CSkinFrameWnd::LoadTitleFont() {
  LOGFONTW font{};
  if (!GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font)) {
    WriteLog(nullptr, 1, 1, L"GetTitleButtonFont -- Failed!");
    return;
  }
  titleFontFace = font.lfFaceName;
  std::wstring wanted = DuiLib::CLanguage::GetText(900).Str();
  if (wanted.empty()) return;
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW filter{};
  filter.lfCharSet = DEFAULT_CHARSET;
  bool found = EnumFontFamiliesExW(dc, &filter, MatchFamily, reinterpret_cast<LPARAM>(&wanted), 0) == 0;
  DeleteDC(dc);
  if (found) titleFontFace = wanted;
}

POINT CSkinFrameWnd::ToWindow(LPARAM screenPoint) const {
  POINT point = orva::win::UnpackScreenPoint(screenPoint);
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  return POINT{point.x - window.left, point.y - window.top};
}

RECT CSkinFrameWnd::ClientInWindow(int width, int height) const {
  RECT client{borderWidth, captionHeight, width - borderWidth, height - borderWidth};
  if (IsZoomed(m_hWnd)) {
    RECT window{};
    RECT work{};
    ::GetWindowRect(m_hWnd, &window);
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    client.bottom = std::min<LONG>(client.bottom, work.bottom - window.top);
  }
  return client;
}

LRESULT CSkinFrameWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return CFrameWndEx::WindowProc(message, wParam, lParam);
}

LRESULT CSkinFrameWnd::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
  if (!wParam) return Default(WM_NCCALCSIZE, wParam, lParam);
  RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
  RECT window = r;
  r.top += captionHeight;
  r.left += borderWidth;
  r.right -= borderWidth;
  r.bottom -= borderWidth;
  if (IsZoomed(m_hWnd)) {
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // A window maximised on the left monitor half may reach below the work area: keep the taskbar free.
    if (window.left < (work.left + work.right) / 2) {
      r.bottom = std::min(r.bottom, work.bottom);
      r.right -= borderWidth;
    }
  }
  return 0;
}

SIZE CSkinFrameWnd::MinimumSize() {
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  int taskbar = std::max<int>(0, screenHeight - work.bottom);
  return SIZE{std::min(screenWidth > 1100 ? 1100 : 1024, screenWidth), std::min(768 - taskbar, screenHeight)};
}

// A frame made without a size of its own would come back from its maximised state as a dot: it starts at least
// as large as it may be made.
BOOL CSkinFrameWnd::PreCreateWindow(CREATESTRUCT& create) {
  if (!CFrameWndEx::PreCreateWindow(create)) return FALSE;
  const SIZE smallest = MinimumSize();
  create.cx = std::max<int>(create.cx, smallest.cx);
  create.cy = std::max<int>(create.cy, smallest.cy);
  return TRUE;
}

void CSkinFrameWnd::OnGetMinMaxInfo(MINMAXINFO* limits) {
  const SIZE smallest = MinimumSize();
  limits->ptMinTrackSize.y = std::max<LONG>(limits->ptMinTrackSize.y, borderWidth + captionHeight);
  limits->ptMinTrackSize.x = std::max<LONG>(limits->ptMinTrackSize.x, smallest.cx);
  limits->ptMinTrackSize.y = std::max<LONG>(limits->ptMinTrackSize.y, smallest.cy);
}

LRESULT CSkinFrameWnd::OnNcHitTest(LPARAM lParam) {
  POINT at = ToWindow(lParam);
  switch (HitTestButton(at.x, at.y)) {
    case kCloseButton:
      return HTCLOSE;
    case kRestoreButton:
      return HTMAXBUTTON;
    case kMinimizeButton:
      return HTMINBUTTON;
    case -1:
      if (at.x >= iconRect.left && at.x < iconRect.right && at.y >= iconRect.top && at.y < iconRect.bottom) {
        return HTSYSMENU;
      }
      [[fallthrough]];
    default:
      return Default(WM_NCHITTEST, 0, lParam);
  }
}

void CSkinFrameWnd::OnNcPaint(LPARAM lParam) {
  if (lParam == 1) needsRepaint = true;
  if (!needsRepaint || !m_hWnd) return;
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  int width = window.right - window.left;
  int height = window.bottom - window.top;
  if (width <= 0 || height <= 0) return;
  HDC windowDc = GetWindowDC(m_hWnd);
  RECT client = ClientInWindow(width, height);
  ExcludeClipRect(windowDc, client.left, client.top, client.right, client.bottom);
  RECT clip{};
  GetClipBox(windowDc, &clip);
  HDC memory = CreateCompatibleDC(windowDc);
  HBITMAP picture = CreateCompatibleBitmap(windowDc, width, height);
  HGDIOBJ old = SelectObject(memory, picture);
  HBRUSH frameBrush = CreateSolidBrush(RGB(0xE4, 0xE4, 0xE4));
  RECT all{0, 0, width, height};
  FillRect(memory, &all, frameBrush);
  DeleteObject(frameBrush);
  {
    std::unique_ptr<Gdiplus::Graphics> graphics(Gdiplus::Graphics::FromHDC(memory));
    if (backgroundImage && *backgroundImage) {
      Gdiplus::Bitmap* background = *backgroundImage;
      graphics->DrawImage(background,
                          Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(captionHeight)),
                          0, 0, static_cast<Gdiplus::REAL>(background->GetWidth()),
                          static_cast<Gdiplus::REAL>(std::min<UINT>(background->GetHeight(), captionHeight)),
                          Gdiplus::UnitPixel);
    }
    LayOutAndDraw(*graphics, memory, width, clip);
  }
  BitBlt(windowDc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(m_hWnd, windowDc);
  needsRepaint = false;
}

void CSkinFrameWnd::LayOutAndDraw(Gdiplus::Graphics& graphics, HDC dc, int width, const RECT& clip) {
  maximizedInset = IsZoomed(m_hWnd) ? 3 : 0;
  bool wide = width > 1099;
  // The left group keeps to the caption's left edge at every width: shifted left for a narrow frame it put the logo
  // and the first commands out of reach, and the narrow layout (icons dropped, texts cut) keeps the two groups apart
  // down to the frame's smallest width.
  int leftGroup = 2 * maximizedInset;
  int flowCursor = 2 * maximizedInset + 8;
  int rightGroup = 0;
  for (auto& [id, button] : buttons) {
    button.ApplyWideLayout(wide);
    if (button.inFlow) {
      int buttonWidth = button.anchorRect.right - button.anchorRect.left;
      if (!button.visible) {
        if (button.rightAnchored) {
          rightGroup -= button.anchorRect.left - button.anchorRect.right;
        } else {
          leftGroup -= buttonWidth;
        }
        continue;
      }
      if (button.rightAnchored) {
        button.rect = FromRight(button.anchorRect, width, rightGroup, 0);
      } else {
        button.rect = RECT{leftGroup + flowCursor + 4, button.anchorRect.top, leftGroup + flowCursor + 4 + buttonWidth,
                           button.anchorRect.bottom};
        flowCursor = button.rect.right - leftGroup - 2;
      }
    }
    CGuideAnchorRegistry::GetInstance()->FireAnchorEvent(id);
    if (!button.visible || !Intersects(button.rect, clip)) continue;
    int change = button.Draw(graphics, dc, titleFontFace, 0, 0);
    if (button.rightAnchored) {
      rightGroup += change;
    } else {
      leftGroup += change;
    }
  }
  MapCaptionButtons();
}

void CSkinFrameWnd::MapCaptionButtons() {
  if (!m_captionMapAsked) {
    m_captionMapAsked = true;
    if (DuiLib::CControlMap::IsOn()) m_captionMap = std::make_unique<DuiLib::CControlMap>(m_hWnd);
  }
  if (!m_captionMap) return;
  std::vector<DuiLib::SMappedPart> parts;
  for (const auto& [id, button] : buttons) {
    if (!button.visible || button.disabled || !button.hitTestable) continue;
    const RECT& at = button.rect;
    parts.push_back({L"caption_" + std::to_wstring(id), L"CaptionButton", button.text,
                     RECT{std::min(at.left, at.right), std::min(at.top, at.bottom), std::max(at.left, at.right),
                          std::max(at.top, at.bottom)}});
  }
  m_captionMap->WriteParts(parts);
}

void CSkinFrameWnd::Repaint() {
  needsRepaint = true;
  OnNcPaint(0);
}

void CSkinFrameWnd::OnNcMouseMove(WPARAM hit, LPARAM lParam) {
  if (!mouseTracking) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE | TME_HOVER | TME_NONCLIENT;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = 1;
    mouseTracking = TrackMouseEvent(&track) != FALSE;
  }
  if ((hit >= HTLEFT && hit <= HTBOTTOMRIGHT) || hit == HTCAPTION) Default(WM_NCMOUSEMOVE, hit, lParam);
  POINT at = ToWindow(lParam);
  POINT screen = orva::win::UnpackScreenPoint(lParam);
  int under = HitTestButton(at.x, at.y);
  if (under != hoverButtonId) {
    if (hoverButtonId != -1 && buttons.contains(hoverButtonId)) buttons[hoverButtonId].OnMouseLeave();
    hoverButtonId = under;
    if (under != -1) buttons[under].OnMouseEnter(screen);
  } else if (under != -1) {
    buttons[under].OnMouseMove(screen);
  }
  Repaint();
}

void CSkinFrameWnd::OnNcLButtonUp(LPARAM lParam) {
  POINT at = ToWindow(lParam);
  int id = HitTestButton(at.x, at.y);
  if (id == -1) {
    Default(WM_NCLBUTTONUP, 0, lParam);
    Repaint();
    return;
  }
  CDUIButton& button = buttons[id];
  if (id == kCloseButton) {
    DWORD now = m_tickSource();
    // Unsigned difference: right across the tick count's wrap.
    if (!(m_bClosing && static_cast<DWORD>(now - lastCloseTick) <= 1000)) {
      m_bClosing = false;
      lastCloseTick = now;
      ::SendMessage(m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      if (!IsWindow(m_hWnd)) return;
    }
  } else if (id == kRestoreButton || id == kMinimizeButton) {
    WPARAM command = id == kMinimizeButton ? SC_MINIMIZE : IsZoomed(m_hWnd) ? SC_RESTORE : SC_MAXIMIZE;
    ::SendMessage(m_hWnd, WM_SYSCOMMAND, command, 0);
    button.OnMouseLeave();
    if (hoverButtonId == id) hoverButtonId = -1;
  } else if (!button.disabled && button.pressed) {
    button.pressed = false;
    button.checked = !button.checked;
    button.Invalidate();
    ::PostMessage(m_hWnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
  }
  Repaint();
}

void CSkinFrameWnd::OnSize(UINT kind) {
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  int width = window.right - window.left;
  int height = window.bottom - window.top;
  bool zoomed = IsZoomed(m_hWnd) != FALSE;
  if (zoomed) {
    if (static_cast<int>(kind) != lastSizeKind && restoreButton) {
      SetButtonImages(L"restore", *restoreButton, kThreeStates);
      lastSizeKind = 2;
    }
    int cut = 2 * borderWidth + 1;
    SetWindowRgn(m_hWnd, CreateRectRgn(cut, cut, width - cut, height - cut), FALSE);
  } else if (kind != SIZE_MINIMIZED && kind != 4) {
    if (static_cast<int>(kind) != lastSizeKind && restoreButton) {
      SetButtonImages(L"max", *restoreButton, kThreeStates);
      lastSizeKind = static_cast<int>(kind);
    }
    SetWindowRgn(m_hWnd, CreateRectRgn(borderWidth, 0, width - borderWidth, height - borderWidth), FALSE);
  }
  maximizedInset = 0;
  for (auto& [id, button] : buttons) {
    if (button.rightAnchored) button.rect = FromRight(button.anchorRect, width, zoomed ? borderWidth : 0, 0);
    if (zoomed) {
      button.rect.top += borderWidth;
      button.rect.bottom += borderWidth;
    }
    CGuideAnchorRegistry::GetInstance()->FireAnchorEvent(id);
  }
  needsRepaint = true;
  if (kind == SIZE_RESTORED || kind == SIZE_MAXIMIZED || kind == 3) OnNcPaint(0);
}

LRESULT CSkinFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      LRESULT created = Default(message, wParam, lParam);
      BuildCaption();
      return created;
    }
    case WM_NCCALCSIZE:
      return OnNcCalcSize(wParam, lParam);
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_NCHITTEST:
      return OnNcHitTest(lParam);
    case WM_NCPAINT:
      OnNcPaint(lParam);
      return 0;
    case 0xAE:
    case 0xAF:
    case 0x125:
      OnNcPaint(0);
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_NCMOUSEMOVE:
      OnNcMouseMove(wParam, lParam);
      return 0;
    case WM_NCMOUSEHOVER:
      mouseHovering = true;
      return Default(message, wParam, lParam);
    case WM_NCMOUSELEAVE:
      mouseTracking = false;
      mouseHovering = false;
      if (hoverButtonId != -1 && buttons.contains(hoverButtonId)) buttons[hoverButtonId].OnMouseLeave();
      hoverButtonId = -1;
      Repaint();
      return Default(message, wParam, lParam);
    case WM_NCLBUTTONDOWN: {
      ::SetFocus(m_hWnd);
      POINT at = ToWindow(lParam);
      int id = HitTestButton(at.x, at.y);
      if (id == -1) return Default(message, wParam, lParam);
      if (!buttons[id].disabled) {
        buttons[id].pressed = true;
        Repaint();
      }
      return 0;
    }
    case WM_NCLBUTTONUP:
      OnNcLButtonUp(lParam);
      return 0;
    case WM_NCLBUTTONDBLCLK: {
      POINT at = ToWindow(lParam);
      int id = HitTestButton(at.x, at.y);
      if (id != -1) {
        if (!buttons[id].disabled) buttons[id].pressed = true;
      } else if (at.y >= 0 && at.y < captionHeight) {
        ::SendMessage(m_hWnd, WM_SYSCOMMAND, IsZoomed(m_hWnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      }
      if (IsWindow(m_hWnd)) Repaint();
      return 0;
    }
    case WM_NCRBUTTONDOWN: {
      HMENU menu = GetSystemMenu(m_hWnd, FALSE);
      int count = GetMenuItemCount(menu);
      if (count > 0) EnableMenuItem(menu, static_cast<UINT>(count - 1), MF_BYPOSITION | MF_ENABLED);
      SetWindowLong(m_hWnd, GWL_STYLE, GetWindowLong(m_hWnd, GWL_STYLE) | static_cast<LONG>(WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
      return Default(message, wParam, lParam);
    }
    case WM_ACTIVATE: {
      LRESULT result = Default(message, wParam, lParam);
      Repaint();
      return result;
    }
    case WM_SIZE:
      OnSize(static_cast<UINT>(wParam));
      return Default(message, wParam, lParam);
    default:
      return Default(message, wParam, lParam);
  }
}
