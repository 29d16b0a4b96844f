// Drawing for controls: colours, borders, image descriptions (with source
// part, nine-grid corners, fade, dest box and tiling) and text, plain or in
// the "{f id}{c #RRGGBB}" markup. All drawing goes into the paint manager's
// device context; colours are ARGB.
#pragma once

#include "platform/dui/device_context.h"
#include "platform/dui/text_effect.h"
#include "platform/win/win_types.h"

namespace orva::gfx {
class CKeptTextLayout;
}

namespace DuiLib {

class CPaintManagerUI;

// Text styles (the DT_ flags of the drawing layer).
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_EDITCONTROL = 0x2000;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;

class CRenderEngine {
 public:
  static void DrawColor(HDC hDC, const RECT& rc, DWORD color);
  // The rectangle filled with corners rounded as GDI rounds them: `round` is the corner ellipse's width and height.
  static void DrawRoundColor(HDC hDC, const RECT& rc, SIZE round, DWORD color);
  static void DrawBorder(HDC hDC, const RECT& rc, int size, DWORD color);
  // A GDI line from the rectangle's top-left to its bottom-right corner in an ARGB colour (its alpha is
  // dropped); a line of no length with a pen wider than 1 leaves a round dot of the pen's width.
  static void DrawLine(HDC hDC, const RECT& rc, int size, DWORD color, int style = 0);
  // False when the description is malformed or its image cannot be loaded.
  static bool DrawImageString(HDC hDC, CPaintManagerUI* manager, const RECT& rcItem, const wchar_t* description);
  // With DT_CALCRECT nothing is drawn and rc becomes the box the text needs.
  // `kept`, when given, keeps the text's layout for the next draw of the same text in the same box.
  static void DrawText(HDC hDC, CPaintManagerUI* manager, RECT& rc, const wchar_t* text, DWORD color, int font,
                       UINT style, orva::gfx::CKeptTextLayout* kept = nullptr);
  // Effect text in the text's box: the stroke, then the shadow, then the gradient fill, with the effect's
  // rendering hint; color is the gradient's first end.
  static void DrawEffectText(HDC hDC, CPaintManagerUI* manager, const RECT& rc, const wchar_t* text, DWORD color,
                             int font, UINT style, const TTextEffect& effect);
  // The box the text needs on one unbounded line (or its own lines with DT_WORDBREAK).
  static SIZE GetTextSize(HDC hDC, CPaintManagerUI* manager, const wchar_t* text, int font, UINT style);
  // The pixel size of a picture file; zero when it cannot be read.
  static SIZE GetImageSize(const wchar_t* file);
  // Markup: {f id}...{/f} picks a skin font, {c #RRGGBB}...{/c} a colour, {u}...{/u}
  // underlines, "{{" is a "{" that opens no tag (markup_text.h); one line, or
  // with DT_WORDBREAK lines broken at spaces, between ideographs, at "\n" and
  // inside a word wider than the box, each aligned as the style says.
  static void DrawHtmlText(HDC hDC, CPaintManagerUI* manager, RECT& rc, const wchar_t* text, DWORD color,
                           UINT style);

 private:
  static void DrawWrappedHtmlText(HDC hDC, CPaintManagerUI* manager, RECT& rc, const wchar_t* text, DWORD color,
                                  UINT style);
};

}  // namespace DuiLib
