// One paragraph of text laid out in a box: the one text handler
// behind both the GDI text calls and the object model's strings, so that
// measuring and drawing agree everywhere.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

// Kept out of sight so that users of the drawing API do not see the text library's macros.
struct _PangoContext;
struct _PangoLayout;

namespace orva::gfx {

struct TextFont {
  std::string family = "Sans";  // UTF-8, as fontconfig spells it
  double pixelSize = 12;        // em size
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool operator==(const TextFont&) const = default;
};

enum class TextAlign { Near, Center, Far };
enum class TextEllipsis { None, End, Path };

struct TextOptions {
  double width = 0;   // the box; 0 or less: unbounded
  double height = 0;
  bool wrap = false;           // break lines at the box width
  bool singleLine = false;     // line breaks in the text do not start new lines
  bool wholeLinesOnly = false; // a line the box cuts off at the bottom is not shown
  TextEllipsis ellipsis = TextEllipsis::None;
  TextAlign align = TextAlign::Near;
  TextAlign lineAlign = TextAlign::Near;  // vertical place in the box
  bool antialias = true;
  bool operator==(const TextOptions&) const = default;
};

struct FontMetrics {
  double ascent = 0;
  double descent = 0;
  double averageCharWidth = 0;
};

FontMetrics MeasureFont(const TextFont& font);
// The font's em size for each pixel of line height (ascent plus descent).
double EmPerCellHeight(const TextFont& font);

class CTextLayout {
 public:
  CTextLayout(std::wstring_view text, const TextFont& font, const TextOptions& options);
  ~CTextLayout();
  CTextLayout(const CTextLayout&) = delete;
  CTextLayout& operator=(const CTextLayout&) = delete;

  // Extent of the lines shown, in pixels.
  double Width() const { return m_width; }
  double Height() const { return m_height; }
  int LinesShown() const { return m_linesShown; }
  // Characters of the text that the lines shown hold.
  int CharactersFitted() const { return m_charactersFitted; }
  // Where the text's extent starts inside the box, after both alignments.
  double OffsetX() const;
  double OffsetY() const;

  // Draws with the context's current source, the box's top-left at (x, y).
  void Draw(cairo_t* cr, double x, double y) const;

 private:
  void MeasureShownLines();

  _PangoContext* m_context;
  _PangoLayout* m_layout;
  TextOptions m_options;
  bool m_boxedWidth = false;
  double m_left = 0;
  double m_width = 0;
  double m_height = 0;
  int m_linesShown = 0;
  int m_charactersFitted = 0;
  // The target the layout was last drawn onto: its transform and font options.
  mutable struct {
    cairo_matrix_t matrix{};
    cairo_font_options_t* targetOptions = nullptr;
  } m_drawnOn;
};

// The layout of one piece of text kept by what draws it again and again (a
// label at each paint): laid out anew only when the text, the font, the box or
// the thread drawing it change. Laying out is most of what drawing text costs.
class CKeptTextLayout {
 public:
  const CTextLayout& For(std::wstring_view text, const TextFont& font, const TextOptions& options);

 private:
  std::wstring m_text;
  TextFont m_font;
  TextOptions m_options;
  const void* m_fontMap = nullptr;  // the drawing thread's: a layout belongs to the thread that made it
  std::unique_ptr<CTextLayout> m_layout;
};

}  // namespace orva::gfx
