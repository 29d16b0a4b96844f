/*
 * Draws and measures text with the font selected in a device context, and registers and lists font
 * families. Text and DT_ flags become a TextOptions, CTextLayout lays the text out from them, and
 * its sizes come back as whole pixels through Ceil. DrawTextW either measures into the caller's
 * rectangle or draws through CDeviceContext::Paint; GetTextExtentPoint32W and GetTextMetricsW read
 * sizes without drawing.
 */
#include <cmath>
#include <cwchar>
#include <string>

#include "platform/gfx/font_registry.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/gdi_objects.h"
#include "platform/gfx/text_layout.h"
#include "platform/gfx/wide_text.h"
#include "platform/win/last_error.h"

using namespace orva::gfx;

namespace {

// "&x" marks a mnemonic and "&&" is a literal ampersand, unless the caller asked for no prefixes.
std::wstring WithoutPrefixes(std::wstring_view text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Steps over the ampersand and keeps what follows: "&File" gives "File" and "A&&B" gives
    // "A&B". An ampersand at the very end has nothing after it and stays.
    if (text[i] == L'&' && i + 1 < text.size()) {
      ++i;
    }
    out.push_back(text[i]);
  }
  return out;
}

// Where flags conflict, DT_SINGLELINE beats DT_WORDBREAK, DT_CENTER beats DT_RIGHT and DT_VCENTER
// beats DT_BOTTOM.
TextOptions OptionsFor(UINT format, const RECT& rect) {
  TextOptions options;
  options.width = rect.right - rect.left;
  options.height = rect.bottom - rect.top;
  options.singleLine = format & DT_SINGLELINE;
  options.wrap = (format & DT_WORDBREAK) && !options.singleLine;
  options.wholeLinesOnly = format & DT_EDITCONTROL;
  options.ellipsis = format & DT_END_ELLIPSIS ? TextEllipsis::End : TextEllipsis::None;
  options.align = format & DT_CENTER ? TextAlign::Center : format & DT_RIGHT ? TextAlign::Far : TextAlign::Near;
  // Vertical placement is a single-line matter, as in GDI.
  if (options.singleLine) {
    options.lineAlign = format & DT_VCENTER  ? TextAlign::Center
                        : format & DT_BOTTOM ? TextAlign::Far
                                             : TextAlign::Near;
  }
  return options;
}

LONG Ceil(double value) { return static_cast<LONG>(std::ceil(value - 0.001)); }

}  // namespace

int DrawTextW(HDC dc, const WCHAR* text, int length, RECT* rect, UINT format) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr || text == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative length means the text ends at its null character.
  std::wstring_view view = length < 0 ? std::wstring_view(text) : std::wstring_view(text, static_cast<size_t>(length));
  std::wstring shown = format & DT_NOPREFIX ? std::wstring(view) : WithoutPrefixes(view);
  TextOptions options = OptionsFor(format, *rect);

  if (format & DT_CALCRECT) {
    // Measuring ignores the box's height and, without word breaks, its width.
    options.height = 0;
    options.wholeLinesOnly = false;
    // With word breaks the box's width stays in force as the wrapping limit.
    if (!options.wrap) {
      options.ellipsis = TextEllipsis::None;
    }
    CTextLayout layout(shown, context->font->ToTextFont(), options);
    rect->right = rect->left + Ceil(layout.Width());
    rect->bottom = rect->top + Ceil(layout.Height());
    return Ceil(layout.Height());
  }

  CTextLayout layout(shown, context->font->ToTextFont(), options);
  const RECT box = *rect;
  context->Paint([&](cairo_t* cr) {
    // Paint turns smoothing off, so text switches it back on for this step alone.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    if (!(format & DT_NOCLIP)) {
      cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
      cairo_clip(cr);
    }
    // The background covers the laid-out text, not the whole box, and goes down before the glyphs
    // so they stay visible.
    if (context->backgroundMode == OPAQUE) {
      cairo_set_source_rgb(cr, GetRValue(context->backgroundColor) / 255.0, GetGValue(context->backgroundColor) / 255.0,
                           GetBValue(context->backgroundColor) / 255.0);
      cairo_rectangle(cr, box.left + layout.OffsetX(), box.top + layout.OffsetY(), layout.Width(), layout.Height());
      cairo_fill(cr);
    }
    const COLORREF color = context->textColor;
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
    layout.Draw(cr, box.left, box.top);
  });
  const double offset = layout.OffsetY();
  // For centred or bottom text the answer runs from the box's top to the text's bottom: an offset
  // of 7 and a height of 16 give 23.
  return Ceil(options.lineAlign == TextAlign::Near ? layout.Height() : offset + layout.Height());
}

BOOL GetTextExtentPoint32W(HDC dc, const WCHAR* text, int length, SIZE* size) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr || text == nullptr || size == nullptr || length < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TextOptions options;
  options.singleLine = true;
  CTextLayout layout(std::wstring_view(text, static_cast<size_t>(length)), context->font->ToTextFont(), options);
  size->cx = Ceil(layout.Width());
  size->cy = Ceil(layout.Height());
  return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr || metrics == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const TextFont font = context->font->ToTextFont();
  const FontMetrics measured = MeasureFont(font);
  metrics->tmAscent = Ceil(measured.ascent);
  metrics->tmDescent = Ceil(measured.descent);
  // Summed after rounding so that the parts add up: 11.2 and 2.3 give 12 + 3 = 15, where rounding
  // the sum 13.5 would give 14.
  metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
  metrics->tmAveCharWidth = Ceil(measured.averageCharWidth);
  metrics->tmWeight = font.bold ? FW_BOLD : FW_NORMAL;
  return TRUE;
}

int AddFontResourceW(const WCHAR* file) {
  if (file == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::filesystem::path path = PathFromWide(file);
  std::error_code error;
  // The error_code overload makes a failed lookup come back as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  return RegisterFontFile(path);
}

int EnumFontFamiliesExW(HDC /*dc*/, const LOGFONTW* filter, FONTENUMPROCW callback, LPARAM lParam, DWORD /*flags*/) {
  if (callback == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring wanted = filter ? std::wstring(filter->lfFaceName, wcsnlen(filter->lfFaceName, LF_FACESIZE)) : L"";
  // Stays 1 when no family matches. Otherwise it is the last callback's answer, and a 0 from the
  // callback ends the listing.
  int answer = 1;
  for (const std::wstring& family : InstalledFamilies()) {
    if (!wanted.empty() && family != wanted) {
      continue;
    }
    LOGFONTW font;
    std::wcsncpy(font.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    TEXTMETRICW metrics;
    answer = callback(&font, &metrics, TRUETYPE_FONTTYPE, lParam);
    if (answer == 0) {
      break;
    }
  }
  return answer;
}
