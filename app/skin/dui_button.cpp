#include "app/skin/dui_button.h"

#include <algorithm>

#include "app/skin/skin_frame_wnd.h"
#include "platform/gfx/gdi.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_placement.h"

namespace {

const wchar_t* const kStateSuffixes[4] = {L"_normal", L"_hover", L"_pressed", L"_disabled"};

Gdiplus::RectF FullSource(ImageSlot slot) {
  if (!slot || !*slot) return {};
  return Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>((*slot)->GetWidth()),
                        static_cast<Gdiplus::REAL>((*slot)->GetHeight()));
}

bool Drawable(const SStateImage& image) { return image.slot && *image.slot && image.source.Width > 0; }

int WindowWidth(const CSkinFrameWnd* owner) {
  RECT rect{};
  if (owner) GetWindowRect(owner->GetSafeHwnd(), &rect);
  return rect.right - rect.left;
}

COLORREF ToColorRef(Gdiplus::ARGB argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

}  // namespace

void LoadStateImages(CDUIButton& button, const std::wstring& name, int count) {
  for (int i = 0; i < std::min(count, 4); ++i) {
    button.SetStateImage(i, SkinImageCache::GetInstance()->GetImage(name + kStateSuffixes[i] + L".png"));
  }
}

void CDUIButton::Init(const std::wstring& caption, ImageSlot strip, int stateCount, const RECT& place,
                      CSkinFrameWnd* frame, int buttonId, bool anchoredRight, bool flows) {
  if (!caption.empty()) text = caption;
  stripImage = strip;
  rect = place;
  anchorRect = place;
  owner = frame;
  id = buttonId;
  rightAnchored = anchoredRight;
  inFlow = flows;
  if (!strip || stateCount < 1) return;
  Gdiplus::RectF whole = FullSource(strip);
  Gdiplus::REAL width = whole.Width / static_cast<Gdiplus::REAL>(stateCount);
  for (int i = 0; i < 4; ++i) {
    if (i < stateCount) {
      stateImages[i] = SStateImage{strip, Gdiplus::RectF(static_cast<Gdiplus::REAL>(i) * width, 0, width, whole.Height)};
    } else {
      stateImages[i] = stateImages[0];
    }
  }
}

void CDUIButton::SetStateImage(int state, ImageSlot image) {
  if (state < 0 || state > 3) return;
  stateImages[state] = SStateImage{image, FullSource(image)};
}

void CDUIButton::SetIcon(ImageSlot image, bool redraw, int width, int height, int left, int top) {
  for (SStateImage& icon : iconImages) icon = SStateImage{image, FullSource(image)};
  iconBox = RECT{left, top, width, height};
  if (redraw) Invalidate();
}

void CDUIButton::SetText(const std::wstring& value) {
  text = value;
  Invalidate();
}

void CDUIButton::SetSecondText(const std::wstring& value) {
  secondText = value;
  Invalidate();
}

bool CDUIButton::HasIcon() const { return iconImages[0].slot != nullptr; }

void CDUIButton::ApplyWideLayout(bool wide) {
  if (!HasIcon() || fixedWidth || wide == iconShown) return;
  LONG change = wide ? iconBox.right : -iconBox.right;
  rect.right += change;
  anchorRect.right += change;
  iconShown = wide;
}

int CDUIButton::StateIndex() const {
  if (disabled) return 3;
  if (pressed) return 2;
  if (hover) return 1;
  return toggle && checked ? 2 : 0;
}

int CDUIButton::TextWidthFor(Gdiplus::Graphics& graphics, const Gdiplus::Font& font) const {
  Gdiplus::RectF bounds;
  graphics.MeasureString(text.c_str(), -1, &font,
                         Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(maxTextWidth), 100), nullptr, &bounds);
  int allowed = maxTextWidth;
  int windowWidth = WindowWidth(owner);
  // Narrow windows give every text less room, so the caption still fits.
  if (windowWidth < 1251) allowed -= 1250 - windowWidth;
  return std::min(allowed, static_cast<int>(bounds.Width + 0.5f));
}

int CDUIButton::Draw(Gdiplus::Graphics& graphics, HDC dc, const std::wstring& fontFace, int xOffset, int yOffset) {
  int state = StateIndex();
  Gdiplus::Font font(fontFace.c_str(), 14, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  int change = 0;
  if (!text.empty()) {
    int textWidth = TextWidthFor(graphics, font);
    int width = textWidth < 0 ? textPadding : textPadding + textWidth;
    if (HasIcon()) width += iconBox.left + iconBox.right + 2;
    int oldWidth = rect.right - rect.left;
    if (rightAnchored) {
      rect.left = rect.right - width;
      change = width - oldWidth;
    } else {
      LONG oldRight = rect.right;
      rect.right = rect.left + width + 4;
      anchorRect.right = anchorRect.left + width + 4;
      change = std::max<int>(rect.right - oldRight, textPadding / 2);
    }
  }
  RECT box{rect.left + xOffset, rect.top + yOffset, rect.right + xOffset, rect.bottom + yOffset};
  if (Drawable(stateImages[state])) {
    nineGrid ? DrawNineGrid(graphics, stateImages[state]) : DrawImage(graphics, stateImages[state], box);
  }
  int textLeft = box.left;
  RECT icon{};
  if (HasIcon() && iconShown && Drawable(iconImages[state])) {
    int height = iconBox.bottom;
    int top = iconBox.top == -1 ? box.top + (box.bottom - box.top - height) / 2 : box.top + iconBox.top;
    icon = RECT{box.left + iconBox.left, top, box.left + iconBox.left + iconBox.right, top + height};
    DrawImage(graphics, iconImages[state], icon);
    textLeft = icon.right + 2;
  }
  if (!text.empty() && drawText) {
    DrawPlainText(dc, fontFace, text, RECT{textLeft, box.top, box.right, box.bottom}, state);
  }
  if (Drawable(badgeImages[state])) {
    const SStateImage& badge = badgeImages[state];
    LONG width = badgeBox.right ? badgeBox.right : static_cast<LONG>(badge.source.Width);
    LONG height = badgeBox.bottom ? badgeBox.bottom : static_cast<LONG>(badge.source.Height);
    RECT place{box.left + badgeBox.left, box.top + badgeBox.top, box.left + badgeBox.left + width,
               box.top + badgeBox.top + height};
    DrawImage(graphics, badge, place);
    if (!secondText.empty()) {
      DrawPlainText(dc, fontFace, secondText, RECT{place.right + 2, place.top, box.right, place.bottom}, state);
    }
  } else if (!secondText.empty() && icon.right > icon.left) {
    // A wide icon is a pill whose left end holds the glyph: without a badge
    // the second text is the pill's label, between the glyph and the round right end.
    const LONG height = icon.bottom - icon.top;
    DrawPlainText(dc, fontFace, secondText, RECT{icon.left + height * 2 / 3, icon.top, icon.right - height / 4, icon.bottom},
                  state);
  }
  return noAdvance ? 0 : change;
}

void CDUIButton::DrawImage(Gdiplus::Graphics& graphics, const SStateImage& image, const RECT& box) const {
  graphics.DrawImage(*image.slot,
                     Gdiplus::RectF(static_cast<Gdiplus::REAL>(box.left), static_cast<Gdiplus::REAL>(box.top),
                                    static_cast<Gdiplus::REAL>(box.right - box.left),
                                    static_cast<Gdiplus::REAL>(box.bottom - box.top)),
                     image.source.X, image.source.Y, image.source.Width, image.source.Height, Gdiplus::UnitPixel);
}

// Corners at their size, edges stretched one way, the centre both ways.
void CDUIButton::DrawNineGrid(Gdiplus::Graphics& graphics, const SStateImage& image) const {
  const Gdiplus::RectF& s = image.source;
  Gdiplus::REAL sx[4] = {s.X, s.X + gridMargins.left, s.X + s.Width - gridMargins.right, s.X + s.Width};
  Gdiplus::REAL sy[4] = {s.Y, s.Y + gridMargins.top, s.Y + s.Height - gridMargins.bottom, s.Y + s.Height};
  Gdiplus::REAL dx[4] = {static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.left + gridMargins.left),
                         static_cast<Gdiplus::REAL>(rect.right - gridMargins.right), static_cast<Gdiplus::REAL>(rect.right)};
  Gdiplus::REAL dy[4] = {static_cast<Gdiplus::REAL>(rect.top), static_cast<Gdiplus::REAL>(rect.top + gridMargins.top),
                         static_cast<Gdiplus::REAL>(rect.bottom - gridMargins.bottom),
                         static_cast<Gdiplus::REAL>(rect.bottom)};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (dx[column + 1] <= dx[column] || dy[row + 1] <= dy[row]) continue;
      graphics.DrawImage(*image.slot,
                         Gdiplus::RectF(dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]),
                         sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row], Gdiplus::UnitPixel);
    }
  }
}

// One line, vertically centred, cut with an ellipsis; alignment 1-9 reads as
// rows of three, left to right, so its column picks left, centre or right.
void CDUIButton::DrawPlainText(HDC dc, const std::wstring& fontFace, const std::wstring& line, RECT box,
                               int state) const {
  static constexpr UINT kColumns[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                kColumns[(std::clamp(alignment, 1, 9) - 1) % 3];
  box.left += textPadding / 2;
  box.right -= textPadding / 2;
  HFONT font = CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, fontFace.c_str());
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(textColours[state]));
  DrawTextW(dc, line.c_str(), -1, &box, format);
  SelectObject(dc, old);
  DeleteObject(font);
}

void CDUIButton::ShowTooltip(POINT screen) {
  if (tooltipText.empty() || !owner) return;
  HWND frame = owner->GetSafeHwnd();
  if (!tooltipWindow || !IsWindow(tooltipWindow)) {
    tooltipWindow = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0,
                                   0, 0, 0, frame, nullptr, nullptr, nullptr);
    tool = TOOLINFO{};
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = frame;
    tool.uId = reinterpret_cast<UINT_PTR>(frame);
    tool.lpszText = tooltipText.c_str();
    SendMessage(tooltipWindow, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessage(tooltipWindow, TTM_SETMAXTIPWIDTH, 0, 500);
  }
  if (screen.x != lastCursor.x || screen.y != lastCursor.y) {
    tool.lpszText = tooltipText.c_str();
    SendMessage(tooltipWindow, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&tool));
    lastCursor = screen;
  }
  SendMessage(tooltipWindow, TTM_TRACKPOSITION, 0, MAKELPARAM(static_cast<WORD>(screen.x + 12), static_cast<WORD>(screen.y + 20)));
  SendMessage(tooltipWindow, TTM_TRACKACTIVATE, 1, reinterpret_cast<LPARAM>(&tool));
}

void CDUIButton::HideTooltip() {
  if (tooltipWindow && IsWindow(tooltipWindow)) {
    SendMessage(tooltipWindow, TTM_TRACKACTIVATE, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void CDUIButton::OnMouseEnter(POINT screen) {
  if (disabled) return;
  hover = true;
  ShowTooltip(screen);
  if (owner) PostMessage(owner->GetSafeHwnd(), WM_CAPTION_BUTTON_MOUSE, static_cast<WPARAM>(id), 1);
}

void CDUIButton::OnMouseMove(POINT screen) {
  if (disabled || !hover) return;
  ShowTooltip(screen);
  if (owner) PostMessage(owner->GetSafeHwnd(), WM_CAPTION_BUTTON_MOUSE, static_cast<WPARAM>(id), 2);
}

void CDUIButton::OnMouseLeave() {
  if (!disabled) {
    pressed = false;
    hover = false;
  }
  HideTooltip();
  if (owner) PostMessage(owner->GetSafeHwnd(), WM_CAPTION_BUTTON_MOUSE, static_cast<WPARAM>(id), 3);
}

void CDUIButton::Invalidate() {
  if (owner) owner->needsRepaint = true;
}
