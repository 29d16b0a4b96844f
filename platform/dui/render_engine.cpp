/*
 * Draws into a device context with GDI+, except DrawLine, which uses a GDI pen. An image goes from
 * its parsed description through DrawNineGrid to DrawPart, one call per cell. Markup is first
 * split by ParseMarkup into runs of one font and colour; DrawHtmlText sets the runs on one line or
 * hands over to DrawWrappedHtmlText, which cuts them into pieces, collects lines and only then
 * draws. Both measure and draw text through DrawText, whose DT_CALCRECT mode overwrites the
 * rectangle it is given, so they pass it copies.
 */
#include "platform/dui/render_engine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/dui/attribute_values.h"
#include "platform/dui/image_description.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/paint_surface.h"
#include "platform/gfx/color.h"
#include "platform/gfx/decoded_image.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/gdiplus.h"
#include "platform/gfx/wide_text.h"

namespace DuiLib {

namespace {

Gdiplus::Rect ToRect(const RECT& rc) {
  return Gdiplus::Rect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

Gdiplus::RectF ToRectF(const RECT& rc) {
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rc.left), static_cast<Gdiplus::REAL>(rc.top),
                        static_cast<Gdiplus::REAL>(rc.right - rc.left), static_cast<Gdiplus::REAL>(rc.bottom - rc.top));
}

// Scales the colour's own alpha by a factor held to 0 to 255: alpha 128 with transparency 128
// gives 128 * 128 / 255 = 64, and 255 leaves the alpha as it is.
Gdiplus::Color Faded(DWORD argb, int transparency) {
  const Gdiplus::Color color(argb);
  const int alpha = color.GetA() * std::clamp(transparency, 0, 255) / 255;
  return Gdiplus::Color(static_cast<BYTE>(alpha), color.GetR(), color.GetG(), color.GetB());
}

// Centre wins over right and vertical centre over bottom when both flags are set. DT_WORDBREAK
// needs no case of its own, as GDI+ wraps text unless the no-wrap flag is given.
Gdiplus::StringFormat FormatFor(UINT style) {
  Gdiplus::StringFormat format(style & DT_SINGLELINE ? Gdiplus::StringFormatFlagsNoWrap : 0);
  format.SetAlignment(style & DT_CENTER  ? Gdiplus::StringAlignmentCenter
                      : style & DT_RIGHT ? Gdiplus::StringAlignmentFar
                                         : Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(style & DT_VCENTER  ? Gdiplus::StringAlignmentCenter
                          : style & DT_BOTTOM ? Gdiplus::StringAlignmentFar
                                              : Gdiplus::StringAlignmentNear);
  if (style & DT_END_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  return format;
}

struct TextRun {
  std::wstring text;
  int font;
  DWORD color;
  bool underline;
  bool bold;
};

// Splits markup into runs; an unknown or unclosed tag is kept as text.
std::vector<TextRun> ParseMarkup(std::wstring_view text, int font, DWORD color) {
  std::vector<TextRun> runs;
  // Both stacks start with the caller's value, which no closing tag can pop, so back() is valid
  // throughout.
  std::vector<int> fonts{font};
  std::vector<DWORD> colors{color};
  // Counters let tags nest: after {u}{u}{/u} the text is still underlined.
  int underlines = 0;
  int bolds = 0;
  std::wstring current;
  // Has to run before a style changes, because it closes the run with the styles still in force.
  auto flush = [&] {
    if (!current.empty()) runs.push_back({current, fonts.back(), colors.back(), underlines > 0, bolds > 0});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    // Tested before any tag, so "{{b}" comes out as the text "{b}" and does not turn bold on.
    if (text.substr(i, 2) == L"{{") {
      current += L'{';
      i += 2;
      continue;
    }
    // Away from a brace, or without a closing one, the tag stays empty, matches nothing below and
    // ends in the plain character case.
    size_t close = text[i] == L'{' ? text.find(L'}', i) : std::wstring_view::npos;
    std::wstring_view tag = close == std::wstring_view::npos ? std::wstring_view() : text.substr(i + 1, close - i - 1);
    if (tag.starts_with(L"f ") && ParseInt(tag.substr(2))) {
      flush();
      fonts.push_back(static_cast<int>(*ParseInt(tag.substr(2))));
    } else if (tag.starts_with(L"c ") && ParseColor(tag.substr(2))) {
      flush();
      colors.push_back(*ParseColor(tag.substr(2)));
    } else if ((tag == L"/f" && fonts.size() > 1) || (tag == L"/c" && colors.size() > 1)) {
      flush();
      tag == L"/f" ? fonts.pop_back() : colors.pop_back();
    } else if (tag == L"u" || (tag == L"/u" && underlines > 0)) {
      flush();
      underlines += tag == L"u" ? 1 : -1;
    } else if (tag == L"b" || (tag == L"/b" && bolds > 0)) {
      flush();
      bolds += tag == L"b" ? 1 : -1;
    } else {
      // Takes one character and not the whole unknown tag, so a tag inside it still counts:
      // "{x{b}" keeps "{x" as text and then turns bold on.
      current += text[i++];
      continue;
    }
    i = close + 1;
  }
  flush();
  return runs;
}

// One piece of the picture into one piece of the box, stretched, or repeated
// along the tiled directions at its own size. A stretched piece is drawn from
// the window's stretched copy of it, the same pixels for far less work.
void DrawPart(Gdiplus::Graphics& graphics, CStretchedParts& stretched, Gdiplus::Image* image, const RECT& dest,
              const RECT& source, bool tiledX, bool tiledY) {
  LONG sw = source.right - source.left;
  LONG sh = source.bottom - source.top;
  // Cells without area are normal, such as the outer ones of a picture without corners. Leaving
  // here also keeps both steps above zero, without which the loops below would not end.
  if (dest.right <= dest.left || dest.bottom <= dest.top || sw <= 0 || sh <= 0) return;
  // A tiled direction advances by the source's size, a stretched one by the whole box, so its loop
  // runs once.
  LONG stepX = tiledX ? sw : dest.right - dest.left;
  LONG stepY = tiledY ? sh : dest.bottom - dest.top;
  // The clip cuts the last tile: a source 10 wide over a box 25 wide is drawn at 0, 10 and 20, and
  // the third is cut at 25. ResetClip afterwards removes every clip on graphics, so a caller
  // cannot keep its own across this call.
  graphics.SetClip(ToRect(dest), Gdiplus::CombineModeIntersect);
  // A copy is asked for only when the size really changes. On null the loop below does the
  // stretching itself.
  Gdiplus::Image* copy = !tiledX && !tiledY && (stepX != sw || stepY != sh)
                             ? stretched.Get(image, source, SIZE{stepX, stepY})
                             : nullptr;
  if (copy != nullptr) {
    graphics.DrawImage(copy, dest.left, dest.top);
    graphics.ResetClip();
    return;
  }
  for (LONG y = dest.top; y < dest.bottom; y += stepY) {
    for (LONG x = dest.left; x < dest.right; x += stepX) {
      graphics.DrawImage(image, Gdiplus::Rect(x, y, stepX, stepY), source.left, source.top, sw, sh,
                         Gdiplus::UnitPixel);
    }
  }
  graphics.ResetClip();
}

// Corners stay at their size, edges stretch along themselves, the middle
// fills the rest; without corners the whole picture is one piece.
void DrawNineGrid(Gdiplus::Graphics& graphics, CStretchedParts& stretched, Gdiplus::Image* image, const RECT& dest,
                  const RECT& source, const RECT& corner, bool tiledX, bool tiledY) {
  // Four cuts in each direction bound three cells: a box from 0 to 100 with corners 10 and 20 is
  // cut at 0, 10, 80 and 100, leaving a middle of 70. Box and source use the same corner sizes,
  // which is why corners are not scaled.
  const LONG dx[4] = {dest.left, dest.left + corner.left, dest.right - corner.right, dest.right};
  const LONG dy[4] = {dest.top, dest.top + corner.top, dest.bottom - corner.bottom, dest.bottom};
  const LONG sx[4] = {source.left, source.left + corner.left, source.right - corner.right, source.right};
  const LONG sy[4] = {source.top, source.top + corner.top, source.bottom - corner.bottom, source.bottom};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Tiling applies to the middle cell alone; the edges stretch even when it is on.
      bool middle = row == 1 && column == 1;
      DrawPart(graphics, stretched, image, RECT{dx[column], dy[row], dx[column + 1], dy[row + 1]},
               RECT{sx[column], sy[row], sx[column + 1], sy[row + 1]}, middle && tiledX, middle && tiledY);
    }
  }
}

}  // namespace

void CRenderEngine::DrawColor(HDC hDC, const RECT& rc, DWORD color) {
  Gdiplus::Graphics graphics(hDC);
  Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
  graphics.FillRectangle(&brush, ToRect(rc));
}

void CRenderEngine::DrawRoundColor(HDC hDC, const RECT& rc, SIZE round, DWORD color) {
  // The corner ellipse may not exceed the box, or opposite arcs would overlap: a round of 40 in a
  // box 20 high becomes 20.
  const auto width = static_cast<Gdiplus::REAL>(std::min<LONG>(round.cx, rc.right - rc.left));
  const auto height = static_cast<Gdiplus::REAL>(std::min<LONG>(round.cy, rc.bottom - rc.top));
  const Gdiplus::RectF box = ToRectF(rc);
  const Gdiplus::REAL right = box.X + box.Width - width;
  const Gdiplus::REAL bottom = box.Y + box.Height - height;
  Gdiplus::GraphicsPath path;
  // Each arc takes the box of its ellipse, a start angle and a clockwise sweep. Going round from
  // the top left, the path joins one arc to the next with a straight edge.
  path.AddArc(box.X, box.Y, width, height, 180, 90);
  path.AddArc(right, box.Y, width, height, 270, 90);
  path.AddArc(right, bottom, width, height, 0, 90);
  path.AddArc(box.X, bottom, width, height, 90, 90);
  path.CloseFigure();
  Gdiplus::Graphics graphics(hDC);
  Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
  graphics.FillPath(&brush, &path);
}

void CRenderEngine::DrawBorder(HDC hDC, const RECT& rc, int size, DWORD color) {
  Gdiplus::Graphics graphics(hDC);
  Gdiplus::Pen pen(Gdiplus::Color(color), static_cast<Gdiplus::REAL>(size));
  // A pen is centred on its path, so the path moves in by half the width to keep the border inside
  // rc: size 3 in a box from 0 to 100 runs from 1.5 to 98.5.
  float half = size / 2.0f;
  graphics.DrawRectangle(&pen, rc.left + half, rc.top + half, rc.right - rc.left - 2 * half,
                         rc.bottom - rc.top - 2 * half);
}

void CRenderEngine::DrawLine(HDC hDC, const RECT& rc, int size, DWORD color, int style) {
  HPEN pen = CreatePen(style, size, orva::gfx::ColorRefFromArgb(color));
  HGDIOBJ previous = SelectObject(hDC, pen);
  MoveToEx(hDC, rc.left, rc.top, nullptr);
  LineTo(hDC, rc.right, rc.bottom);
  // The previous pen goes back first, since a pen must not be deleted while it is selected.
  SelectObject(hDC, previous);
  DeleteObject(pen);
}

bool CRenderEngine::DrawImageString(HDC hDC, CPaintManagerUI* manager, const RECT& rcItem,
                                    const wchar_t* description) {
  std::optional<TDrawInfo> info = ParseImageDescription(description ? description : L"");
  if (!info) return false;
  Gdiplus::Image* image = manager->GetImage(info->sFile.c_str());
  if (!image) return false;
  RECT dest = rcItem;
  // The description's box counts from the item's top-left corner: left 5 in an item at 100 lands
  // at 105.
  if (info->rcDest) {
    dest = {rcItem.left + info->rcDest->left, rcItem.top + info->rcDest->top, rcItem.left + info->rcDest->right,
            rcItem.top + info->rcDest->bottom};
  }
  RECT source = info->rcSource.value_or(
      RECT{0, 0, static_cast<LONG>(image->GetWidth()), static_cast<LONG>(image->GetHeight())});
  Gdiplus::Graphics graphics(hDC);
  DrawNineGrid(graphics, manager->GetStretchedParts(), image, dest, source, info->rcCorner, info->bTiledX,
               info->bTiledY);
  return true;
}

void CRenderEngine::DrawText(HDC hDC, CPaintManagerUI* manager, RECT& rc, const wchar_t* text, DWORD color,
                             int font, UINT style, orva::gfx::CKeptTextLayout* kept) {
  if (!text) return;
  Gdiplus::Graphics graphics(hDC);
  Gdiplus::StringFormat format = FormatFor(style);
  const Gdiplus::Font* drawFont = manager->GetFont(font);
  const Gdiplus::RectF box = ToRectF(rc);
  // The incoming rc limits the measurement, so text that wraps is measured at the width of rc.
  if (style & DT_CALCRECT) {
    Gdiplus::RectF needed;
    graphics.MeasureString(text, -1, drawFont, box, &format, &needed);
    // Adding 0.999 before the cut rounds up, so a width of 12.2 becomes 13 and the box is not too
    // small for the text.
    rc.right = rc.left + static_cast<LONG>(needed.Width + 0.999f);
    rc.bottom = rc.top + static_cast<LONG>(needed.Height + 0.999f);
    return;
  }
  Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
  if (kept) {
    graphics.DrawString(text, -1, drawFont, box, &format, &brush, kept);
  } else {
    graphics.DrawString(text, -1, drawFont, box, &format, &brush);
  }
}

void CRenderEngine::DrawEffectText(HDC hDC, CPaintManagerUI* manager, const RECT& rc, const wchar_t* text,
                                   DWORD color, int font, UINT style, const TTextEffect& effect) {
  if (!text || !*text) return;
  Gdiplus::Graphics graphics(hDC);
  graphics.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(effect.renderingHint));
  const Gdiplus::StringFormat format = FormatFor(style);
  const Gdiplus::Font* drawFont = manager->GetFont(font);
  const Gdiplus::RectF box = ToRectF(rc);
  Gdiplus::RectF drawn;
  graphics.MeasureString(text, -1, drawFont, box, &format, &drawn);
  // The gradient starts where the text does, so its ends fall on the glyphs and not on the empty box.
  const Gdiplus::REAL length =
      std::max<Gdiplus::REAL>(1, effect.gradientLength > 0 ? static_cast<Gdiplus::REAL>(effect.gradientLength)
                                                            : drawn.Height);
  const auto angle = static_cast<Gdiplus::REAL>(effect.gradientAngle);
  auto drawAt = [&](const Gdiplus::Brush& brush, POINT offset) {
    const Gdiplus::RectF moved(box.X + offset.x, box.Y + offset.y, box.Width, box.Height);
    graphics.DrawString(text, -1, drawFont, moved, &format, &brush);
  };
  // The brush spans a square at the measured text, moved by the same offset as the glyphs, so a
  // shadow carries its gradient along. Its side is at least 1, as a gradient cannot span an empty
  // box. A second colour of 0 means the first is used at both ends.
  auto gradient = [&](DWORD from, int fromTrans, DWORD to, int toTrans, POINT offset) {
    const Gdiplus::RectF span(drawn.X + offset.x, drawn.Y + offset.y, length, length);
    Gdiplus::LinearGradientBrush brush(span, Faded(from, fromTrans), Faded(to ? to : from, toTrans), angle);
    // Glyphs may reach past the line box; mirrored, an end's colour runs on instead of restarting.
    brush.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    return brush;
  };
  if (effect.stroke && effect.strokeColor) {
    const Gdiplus::SolidBrush stroke{Gdiplus::Color(effect.strokeColor)};
    // Four copies, each one pixel off in one direction, make the outline. They come first so that
    // the shadow and the fill lie over them.
    for (POINT offset : {POINT{-1, 0}, POINT{1, 0}, POINT{0, -1}, POINT{0, 1}}) drawAt(stroke, offset);
  }
  if (effect.shadow && effect.shadowColorA) {
    // The factor 255 leaves the shadow colours with the alpha they already carry.
    drawAt(gradient(effect.shadowColorA, 255, effect.shadowColorB, 255, effect.shadowOffset), effect.shadowOffset);
  }
  drawAt(gradient(color, effect.transText, effect.color1, effect.transText1, POINT{}), POINT{});
}

SIZE CRenderEngine::GetTextSize(HDC hDC, CPaintManagerUI* manager, const wchar_t* text, int font, UINT style) {
  constexpr LONG kUnbounded = 100000;
  // Measuring needs a context even before the window first painted.
  thread_local CPaintSurface scratch;
  if (!hDC) {
    // The surface is kept per thread and its size stays the same, so later calls reuse the
    // section.
    scratch.Prepare({1, 1});
    hDC = scratch.GetDC();
  }
  // The box starts at 0,0, so its right and bottom edges after measuring are the size itself.
  RECT rc{0, 0, kUnbounded, kUnbounded};
  DrawText(hDC, manager, rc, text, 0, font, style | DT_CALCRECT);
  return SIZE{rc.right, rc.bottom};
}

// Read from the file's head: measuring a picture neither loads nor decodes it.
SIZE CRenderEngine::GetImageSize(const wchar_t* file) {
  int width = 0;
  int height = 0;
  if (file == nullptr || !orva::gfx::ReadImageFileSize(orva::gfx::PathFromWide(file), &width, &height)) return SIZE{};
  return SIZE{width, height};
}

namespace {

// A piece of a run that is placed whole: a word with the spaces behind it, one
// ideograph, or a line break.
struct SPiece {
  // Points into the vector of runs, which must outlive the pieces and not grow or move meanwhile.
  const TextRun* run;
  std::wstring text;
  bool lineBreak = false;
  SIZE size{};
};

// True for a character that forms a piece of its own, so a line may break on either side of it.
bool BreaksAnywhere(wchar_t c) { return c >= 0x2E80; }

std::vector<SPiece> SplitIntoPieces(const std::vector<TextRun>& runs) {
  std::vector<SPiece> pieces;
  for (const TextRun& run : runs) {
    std::wstring word;
    const auto flush = [&] {
      if (!word.empty()) pieces.push_back({&run, word});
      word.clear();
    };
    for (size_t i = 0; i < run.text.size(); ++i) {
      const wchar_t c = run.text[i];
      if (c == L'\n') {
        flush();
        // A break has no text but keeps its run, whose font later gives the new line its starting
        // height.
        pieces.push_back({&run, L"", true});
      } else if (BreaksAnywhere(c)) {
        flush();
        pieces.push_back({&run, std::wstring(1, c)});
      } else {
        word += c;
        // A word ends at the last of its spaces: "a  b" gives "a  " and "b", so a line does not
        // start with the spaces left over from the word before.
        if (c == L' ' && (i + 1 == run.text.size() || run.text[i + 1] != L' ')) flush();
      }
    }
    // The end of a run closes the word too, so a tag in the middle of a word allows a line break
    // there.
    flush();
  }
  return pieces;
}

}  // namespace

void CRenderEngine::DrawHtmlText(HDC hDC, CPaintManagerUI* manager, RECT& rc, const wchar_t* text, DWORD color,
                                 UINT style) {
  if (style & DT_WORDBREAK) {
    DrawWrappedHtmlText(hDC, manager, rc, text, color, style);
    return;
  }
  RECT line = rc;
  for (const TextRun& run : ParseMarkup(text ? text : L"", -1, color)) {
    // Starts as the space left on the line and shrinks to the run's box; its right edge is where
    // the next run begins.
    RECT need = line;
    // Centring is taken out because each run has to start exactly where the one before it ended.
    DrawText(hDC, manager, need, run.text.c_str(), run.color, run.font, (style | DT_CALCRECT | DT_SINGLELINE) & ~DT_CENTER);
    // A bold run is its text drawn twice, a pixel apart: the fonts of the table have no bold face of their own.
    if (run.bold) need.right += 1;
    if (!(style & DT_CALCRECT)) {
      RECT piece = line;
      // Keeps the run from reaching past the right edge of the box.
      piece.right = std::min(line.right, need.right);
      DrawText(hDC, manager, piece, run.text.c_str(), run.color, run.font, (style | DT_SINGLELINE) & ~DT_CENTER);
      if (run.bold) {
        RECT shifted = piece;
        ++shifted.left;
        DrawText(hDC, manager, shifted, run.text.c_str(), run.color, run.font, (style | DT_SINGLELINE) & ~DT_CENTER);
      }
      if (run.underline) {
        Gdiplus::Graphics graphics(hDC);
        Gdiplus::Pen pen(Gdiplus::Color(run.color), 1.0f);
        graphics.DrawLine(&pen, static_cast<INT>(piece.left), static_cast<INT>(need.bottom - 1),
                          static_cast<INT>(piece.right), static_cast<INT>(need.bottom - 1));
      }
    }
    line.left = need.right;
  }
  // Only the right edge is measured here; the bottom keeps the caller's value.
  if (style & DT_CALCRECT) rc.right = line.left;
}

// Markup laid out over lines: pieces go on a line while they fit, a word
// wider than the box alone is cut where it must, and each line is aligned as
// the style says; with DT_CALCRECT rc becomes the box the lines need.
void CRenderEngine::DrawWrappedHtmlText(HDC hDC, CPaintManagerUI* manager, RECT& rc, const wchar_t* text,
                                        DWORD color, UINT style) {
  // The pieces point into this vector until the last line is drawn, so it has to be a named local
  // and not a temporary.
  const std::vector<TextRun> runs = ParseMarkup(text ? text : L"", -1, color);
  std::vector<SPiece> pieces = SplitIntoPieces(runs);
  const LONG width = std::max<LONG>(1, rc.right - rc.left);
  const auto measure = [&](SPiece& piece) {
    RECT need{0, 0, width, rc.bottom - rc.top};
    const std::wstring shown = piece.text.empty() ? std::wstring(L" ") : piece.text;
    DrawText(hDC, manager, need, shown.c_str(), piece.run->color, piece.run->font, DT_CALCRECT | DT_SINGLELINE);
    // A line break is measured as a space to get a height but counts no width. Bold adds the pixel
    // its second drawing needs.
    piece.size = {piece.text.empty() ? 0 : need.right - need.left + (piece.run->bold ? 1 : 0), need.bottom - need.top};
  };
  // A word wider than the box is cut into pieces that fit, a character at a time.
  std::vector<SPiece> fitted;
  for (SPiece& piece : pieces) {
    measure(piece);
    // A single character cannot be cut further and is kept even when it is too wide.
    if (piece.lineBreak || piece.size.cx <= width || piece.text.size() < 2) {
      fitted.push_back(piece);
      continue;
    }
    SPiece part{piece.run, L""};
    for (wchar_t c : piece.text) {
      SPiece longer{piece.run, part.text + c};
      measure(longer);
      // With characters 10 wide and a box of 30, "abcdefg" becomes "abc", "def" and "g": "abcd"
      // would need 40, so "abc" is stored and "d" starts the next part. The test for empty text
      // avoids storing an empty piece when the first character alone is too wide.
      if (longer.size.cx > width && !part.text.empty()) {
        fitted.push_back(part);
        part = {piece.run, std::wstring(1, c)};
        // Without this a part of one character would be stored with a size of zero.
        measure(part);
      } else {
        part = longer;
      }
    }
    // The last part never overflowed, so the loop has not stored it.
    if (!part.text.empty()) fitted.push_back(part);
  }
  struct SLine {
    size_t first = 0, end = 0;
    LONG width = 0, height = 0;
  };
  // One empty line to begin with keeps back() valid, also when there are no pieces at all.
  std::vector<SLine> lines(1);
  for (size_t i = 0; i < fitted.size(); ++i) {
    SLine& line = lines.back();
    const SPiece& piece = fitted[i];
    // In a box of 100, pieces of 60, 30 and 20 give a line of 90 and a second one of 20. A piece
    // too wide for the box stays on a line that is still empty, since a new line would not help
    // it.
    if (piece.lineBreak || (line.end > line.first && line.width + piece.size.cx > width)) {
      // Growing the vector can move its elements, so the reference taken above must not be used
      // from here on.
      lines.push_back({i, i, 0, 0});
      if (piece.lineBreak) {
        lines.back().height = piece.size.cy;
        // The break itself stays outside the line's range, while its height remains, so a blank
        // line after it still takes up space.
        lines.back().first = lines.back().end = i + 1;
        continue;
      }
    }
    SLine& current = lines.back();
    current.end = i + 1;
    current.width += piece.size.cx;
    current.height = std::max(current.height, piece.size.cy);
  }
  LONG total = 0;
  LONG widest = 0;
  for (const SLine& line : lines) {
    total += line.height;
    widest = std::max(widest, line.width);
  }
  if (style & DT_CALCRECT) {
    // A single character can be wider than the box, so the result is held to the box's width.
    rc.right = rc.left + std::min(widest, width);
    rc.bottom = rc.top + total;
    return;
  }
  LONG y = rc.top;
  if (style & DT_VCENTER) y += std::max<LONG>(0, (rc.bottom - rc.top - total) / 2);
  if (style & DT_BOTTOM) y += std::max<LONG>(0, rc.bottom - rc.top - total);
  for (const SLine& line : lines) {
    LONG x = rc.left;
    if (style & DT_CENTER) x += std::max<LONG>(0, (width - line.width) / 2);
    if (style & DT_RIGHT) x += std::max<LONG>(0, width - line.width);
    for (size_t i = line.first; i < line.end; ++i) {
      const SPiece& piece = fitted[i];
      if (piece.lineBreak) continue;
      const TextRun& run = *piece.run;
      // The box has the full height of the line, so with DT_BOTTOM pieces in fonts of different
      // size share one bottom edge.
      RECT box{x, y, std::min(rc.right, x + piece.size.cx), y + line.height};
      // The caller's alignment flags are left out because x and y already contain them.
      const UINT pieceStyle = DT_SINGLELINE | DT_BOTTOM;
      DrawText(hDC, manager, box, piece.text.c_str(), run.color, run.font, pieceStyle);
      if (run.bold) {
        // The second drawing, one pixel to the right, makes the text bold; its right edge stays in
        // place.
        RECT shifted = box;
        ++shifted.left;
        DrawText(hDC, manager, shifted, piece.text.c_str(), run.color, run.font, pieceStyle);
      }
      if (run.underline) {
        Gdiplus::Graphics graphics(hDC);
        Gdiplus::Pen pen(Gdiplus::Color(run.color), 1.0f);
        graphics.DrawLine(&pen, static_cast<INT>(box.left), static_cast<INT>(box.bottom - 1),
                          static_cast<INT>(box.right), static_cast<INT>(box.bottom - 1));
      }
      // Moves on by the measured width and not by the box's, which may have been cut at the right
      // edge.
      x += piece.size.cx;
    }
    y += line.height;
  }
}

}  // namespace DuiLib
