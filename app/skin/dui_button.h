// One owner-drawn caption button of a skinned frame: its rectangles, its four
// states (normal, hover, pressed, disabled) with background, icon and badge
// images from the skin image cache, its texts and its tracking tooltip. The
// frame keeps its buttons by value in id order, lays them out, hit-tests them
// and turns their clicks into commands; the button draws itself and tells
// its frame when the mouse enters (9024 with lParam 1), moves over it (2) and
// leaves it (3).
#pragma once

#include <array>
#include <string>

#include "app/skin/skin_image_cache.h"
#include "platform/gfx/gdiplus.h"
#include "platform/win/tooltip.h"

class CSkinFrameWnd;

// Posted to the frame with the button id in wParam: 1 entered, 2 moved, 3 left.
inline constexpr UINT WM_CAPTION_BUTTON_MOUSE = 9024;

struct SStateImage {
  ImageSlot slot = nullptr;
  Gdiplus::RectF source;
};

class CDUIButton {
 public:
  CDUIButton() = default;
  CDUIButton(const CDUIButton&) = default;
  CDUIButton& operator=(const CDUIButton&) = default;
  virtual ~CDUIButton() = default;

  // Draws into the frame's caption picture; returns how much wider the button became (0 with noAdvance).
  virtual int Draw(Gdiplus::Graphics& graphics, HDC dc, const std::wstring& fontFace, int xOffset, int yOffset);

  void Init(const std::wstring& text, ImageSlot stripImage, int stateCount, const RECT& rect, CSkinFrameWnd* owner,
            int id, bool rightAnchored, bool inFlow);
  void SetStateImage(int state, ImageSlot image);
  void SetIcon(ImageSlot image, bool redraw, int width, int height, int left = 5, int top = -1);
  void SetText(const std::wstring& value);
  void SetSecondText(const std::wstring& value);
  void ApplyWideLayout(bool wide);
  // 3 disabled, 2 pressed, 1 hovered, 2 a checked toggle, else 0.
  int StateIndex() const;

  void OnMouseEnter(POINT screen);
  void OnMouseMove(POINT screen);
  void OnMouseLeave();
  void Invalidate();

  // identity
  int id = -1;
  CSkinFrameWnd* owner = nullptr;
  std::wstring name;
  std::wstring badgeName;
  // geometry
  RECT rect;
  RECT anchorRect;
  bool rightAnchored = false;
  bool inFlow = false;
  // state
  bool hover = false;
  bool pressed = false;
  bool disabled = false;
  bool checked = false;
  bool toggle = false;
  bool visible = true;
  bool hitTestable = true;
  bool fixedWidth = false;
  bool noAdvance = false;
  // background
  ImageSlot stripImage = nullptr;
  std::array<SStateImage, 4> stateImages{};
  bool nineGrid = false;
  RECT gridMargins{4, 4, 4, 4};
  // icon
  std::array<SStateImage, 4> iconImages{};
  RECT iconBox{5, -1, 0, 0};  // left, top (-1: centred), width, height
  bool iconShown = true;
  // badge
  std::array<SStateImage, 4> badgeImages{};
  RECT badgeBox{};  // left, top, width, height relative to the button
  // text
  std::wstring text;
  std::wstring secondText;
  bool drawText = true;
  std::array<Gdiplus::ARGB, 4> textColours{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF808080};
  int maxTextWidth = 250;
  int textPadding = 14;
  int alignment = 3;
  // tooltip
  std::wstring tooltipText;
  HWND tooltipWindow = nullptr;
  TOOLINFO tool;
  POINT lastCursor{-1, -1};

 private:
  bool HasIcon() const;
  int TextWidthFor(Gdiplus::Graphics& graphics, const Gdiplus::Font& font) const;
  void DrawImage(Gdiplus::Graphics& graphics, const SStateImage& image, const RECT& box) const;
  void DrawNineGrid(Gdiplus::Graphics& graphics, const SStateImage& image) const;
  void DrawPlainText(HDC dc, const std::wstring& fontFace, const std::wstring& line, RECT box, int state) const;
  void ShowTooltip(POINT screen);
  void HideTooltip();
};

// Four state image slots taken from the cache as name + suffix + ".png".
void LoadStateImages(CDUIButton& button, const std::wstring& name, int count);
