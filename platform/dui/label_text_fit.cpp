#include "platform/dui/label_text_fit.h"

#include <algorithm>
#include <string_view>

#include "platform/dui/render_engine.h"

namespace DuiLib {

namespace {

// Where a line may break without breaking a word: after spaces and hyphens, and around every ideograph.
bool StandsAlone(wchar_t c) { return c >= 0x2E80; }
bool EndsWord(wchar_t c) { return c == L' ' || c == L'\n' || c == L'\t' || c == L'-'; }

LONG WidestWord(HDC hDC, CPaintManagerUI* manager, std::wstring_view text, int font, UINT oneLine) {
  LONG widest = 0;
  std::wstring word;
  const auto measure = [&] {
    if (word.empty()) return;
    widest = std::max(widest, CRenderEngine::GetTextSize(hDC, manager, word.c_str(), font, oneLine).cx);
    word.clear();
  };
  for (wchar_t c : text) {
    if (StandsAlone(c)) {
      measure();
      word = c;
      measure();
    } else if (EndsWord(c)) {
      if (c == L'-') word += c;
      measure();
    } else {
      word += c;
    }
  }
  measure();
  return widest;
}

}  // namespace

const CLabelTextFit::SAnswer& CLabelTextFit::Fit(HDC hDC, CPaintManagerUI* manager, const RECT& box,
                                                  const wchar_t* text, int font, UINT style) {
  const SIZE size{box.right - box.left, box.bottom - box.top};
  if (m_measured && m_text == text && m_box.cx == size.cx && m_box.cy == size.cy && m_font == font &&
      m_style == style && m_manager == manager) {
    return m_answer;
  }
  m_answer = Measure(hDC, manager, box, text, font, style);
  m_text = text;
  m_box = size;
  m_font = font;
  m_style = style;
  m_manager = manager;
  m_measured = true;
  return m_answer;
}

CLabelTextFit::SAnswer CLabelTextFit::Measure(HDC hDC, CPaintManagerUI* manager, const RECT& box,
                                              const wchar_t* text, int font, UINT style) const {
  const LONG width = box.right - box.left;
  const LONG height = box.bottom - box.top;
  if (width <= 0 || height <= 0 || !text || !*text) return {style, false};
  const UINT oneLine = (style & ~(DT_WORDBREAK | DT_END_ELLIPSIS)) | DT_SINGLELINE;
  if (!(style & DT_WORDBREAK)) {
    if (CRenderEngine::GetTextSize(hDC, manager, text, font, oneLine).cx <= width) return {style, false};
    return {oneLine | DT_END_ELLIPSIS, true};
  }
  // An edit control's breaking may break a word wider than the box; plain word breaking never does.
  const bool breaksWords = (style & DT_EDITCONTROL) != 0;
  if (breaksWords || WidestWord(hDC, manager, text, font, oneLine) <= width) {
    RECT needed{0, 0, width, 100000};
    CRenderEngine::DrawText(hDC, manager, needed, text, 0, font, style | DT_CALCRECT);
    if (needed.bottom - needed.top <= height) return {style, false};
    return {style | DT_END_ELLIPSIS, true};
  }
  return {oneLine | DT_END_ELLIPSIS, true};
}

}  // namespace DuiLib
