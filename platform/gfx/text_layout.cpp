/*
 * Lays out text with Pango and draws it through cairo, with sizes in pixels at its edges and Pango
 * units inside. Constructing a CTextLayout puts text, font and box on a PangoLayout and ends in
 * MeasureShownLines, whose stored results the offsets and Draw read without measuring again. Draw
 * remembers the last target's matrix and font options so that a repeated paint can skip updating
 * the context. CKeptTextLayout reuses a whole layout as long as its inputs and the thread's font
 * map stay the same.
 */
#include "platform/gfx/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include <cmath>

#include "platform/gfx/font_registry.h"
#include "platform/gfx/wide_text.h"

namespace orva::gfx {
namespace {

double Pixels(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
// Rounds to the nearest unit. PANGO_SCALE is 1024, so 10.3 pixels become 10547 units.
int PangoUnits(double pixels) { return static_cast<int>(std::lround(pixels * PANGO_SCALE)); }

// Measuring does not depend on where text is drawn: no hinting, no subpixel colour.
void SetFontOptions(PangoContext* context, bool antialias) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

// The caller frees the description. The size is absolute, so no screen resolution scales it as it
// would scale points, and a size below one pixel, zero and negative ones included, is raised to 1.
PangoFontDescription* Describe(const TextFont& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.family.c_str());
  pango_font_description_set_absolute_size(description, std::max(1.0, font.pixelSize) * PANGO_SCALE);
  pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return description;
}

// A word broken across lines is broken as the text stands: the text library would add a hyphen of its own.
void SetDecorations(PangoLayout* layout, const TextFont& font) {
  // Attributes made without a range cover the whole text. The list takes over each attribute
  // inserted, and the layout holds its own reference to the list, so dropping ours at the end is
  // enough.
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
  if (font.underline) {
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  }
  if (font.strikeout) {
    pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
  }
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
}

PangoAlignment PangoAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Center:
      return PANGO_ALIGN_CENTER;
    case TextAlign::Far:
      return PANGO_ALIGN_RIGHT;
    default:
      return PANGO_ALIGN_LEFT;
  }
}

// The part of the spare room that goes before the text: of 30 pixels, Near leaves 0, Center 15 and
// Far 30. Room may be negative when the text is larger than its box; centred text then sticks out
// equally on both sides.
double Share(TextAlign align, double room) {
  switch (align) {
    case TextAlign::Center:
      return room / 2;
    case TextAlign::Far:
      return room;
    default:
      return 0;
  }
}

// Compares exactly: a difference from rounding merely costs one more layout in Draw.
bool SameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0;
}

}  // namespace

FontMetrics MeasureFont(const TextFont& font) {
  PangoContext* context = pango_font_map_create_context(ThreadFontMap());
  SetFontOptions(context, true);
  PangoFontDescription* description = Describe(font);
  PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
  FontMetrics out;
  out.ascent = Pixels(pango_font_metrics_get_ascent(metrics));
  out.descent = Pixels(pango_font_metrics_get_descent(metrics));
  out.averageCharWidth = Pixels(pango_font_metrics_get_approximate_char_width(metrics));
  pango_font_metrics_unref(metrics);
  pango_font_description_free(description);
  g_object_unref(context);
  return out;
}

double EmPerCellHeight(const TextFont& font) {
  constexpr double kProbeSize = 100;
  TextFont probe = font;
  probe.pixelSize = kProbeSize;
  FontMetrics metrics = MeasureFont(probe);
  const double cell = metrics.ascent + metrics.descent;
  return cell > 0 ? kProbeSize / cell : 1.0;
}

CTextLayout::CTextLayout(std::wstring_view text, const TextFont& font, const TextOptions& options)
    : m_context(pango_font_map_create_context(ThreadFontMap())), m_layout(nullptr), m_options(options) {
  SetFontOptions(m_context, options.antialias);
  m_layout = pango_layout_new(m_context);

  std::string utf8 = Utf8FromWide(text);
  pango_layout_set_text(m_layout, utf8.c_str(), static_cast<int>(utf8.size()));
  PangoFontDescription* description = Describe(font);
  pango_layout_set_font_description(m_layout, description);
  pango_font_description_free(description);
  SetDecorations(m_layout, font);
  pango_layout_set_single_paragraph_mode(m_layout, options.singleLine);
  pango_layout_set_alignment(m_layout, PangoAlign(options.align));

  // Pango gets the width only when it must break or shorten lines. Otherwise lines keep their
  // natural length, may run past the box, and OffsetX does the horizontal placing; m_boxedWidth
  // records which of the two applies.
  const bool boxWidth = options.width > 0;
  if (boxWidth && (options.wrap || options.ellipsis != TextEllipsis::None)) {
    m_boxedWidth = true;
    pango_layout_set_width(m_layout, PangoUnits(options.width));
    // Breaks between words, and inside a word only when it does not fit a line by itself.
    pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
  }
  if (m_boxedWidth && options.ellipsis != TextEllipsis::None) {
    pango_layout_set_ellipsize(m_layout,
                               options.ellipsis == TextEllipsis::Path ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END);
    // Without wrapping every paragraph is one line; with it, the last line that fits carries the ellipsis.
    pango_layout_set_height(m_layout, options.wrap && options.height > 0 ? PangoUnits(options.height) : 0);
  }
  MeasureShownLines();
}

CTextLayout::~CTextLayout() {
  if (m_drawnOn.targetOptions != nullptr) cairo_font_options_destroy(m_drawnOn.targetOptions);
  g_object_unref(m_layout);
  g_object_unref(m_context);
}

void CTextLayout::MeasureShownLines() {
  const bool limitLines = m_options.wholeLinesOnly && m_options.height > 0;
  PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
  double left = 0;
  double right = 0;
  int lastIndex = 0;
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    double bottom = Pixels(logical.y + logical.height);
    // The first line is kept even when it is taller than the box. The 0.01 absorbs the rounding
    // between pixels and Pango units.
    if (limitLines && m_linesShown > 0 && bottom > m_options.height + 0.01) {
      break;
    }
    double lineLeft = Pixels(logical.x);
    double lineRight = Pixels(logical.x + logical.width);
    left = m_linesShown == 0 ? lineLeft : std::min(left, lineLeft);
    right = m_linesShown == 0 ? lineRight : std::max(right, lineRight);
    m_height = bottom;
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    // This is a byte index into the UTF-8 text; it is turned into a character count after the
    // loop.
    lastIndex = line->start_index + line->length;
    ++m_linesShown;
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);

  m_left = left;
  m_width = std::max(0.0, right - left);
  const char* text = pango_layout_get_text(m_layout);
  m_charactersFitted = static_cast<int>(g_utf8_pointer_to_offset(text, text + lastIndex));
  // With no line dropped or ellipsized the whole text fits, and its characters are counted
  // directly. A surrogate pair that Utf8FromWide joined counts as one character here.
  if (m_linesShown == pango_layout_get_line_count(m_layout) && !pango_layout_is_ellipsized(m_layout)) {
    m_charactersFitted = static_cast<int>(g_utf8_strlen(text, -1));
  }
}

// An unbounded box is a point: the text is aligned around it.
double CTextLayout::OffsetX() const {
  if (m_boxedWidth) {
    return m_left;  // the text library placed the lines itself
  }
  // In a box 100 wide, centred text of 60 starts at 20. With no width it starts at -30 and so
  // spans -30 to 30 around the point.
  return Share(m_options.align, std::max(0.0, m_options.width) - m_width);
}

// Pango does not place text vertically, so this is computed for boxed and unboxed widths alike:
// text 20 high at Far in a box of 50 starts at 30.
double CTextLayout::OffsetY() const { return Share(m_options.lineAlign, std::max(0.0, m_options.height) - m_height); }

// Although const, this updates m_drawnOn and the Pango context, so one layout must not be drawn
// from two threads at once.
void CTextLayout::Draw(cairo_t* cr, double x, double y) const {
  cairo_save(cr);
  double top = y + OffsetY();
  // The layout still holds the lines that were not shown, so a clip hides them. The band is far
  // wider than any text, which leaves the cut purely vertical.
  if (m_linesShown < pango_layout_get_line_count(m_layout)) {
    cairo_rectangle(cr, x - (1 << 20), top, 2.0 * (1 << 20), m_height);
    cairo_clip(cr);
  }
  // Lines placed by Pango already carry their offset inside the box; adding OffsetX would apply it
  // twice.
  cairo_move_to(cr, x + (m_boxedWidth ? 0 : OffsetX()), top);
  // Taking the target's transform and font options marks the context changed, and the layout is laid out
  // again at the next draw, even when nothing differs; a layout drawn again onto a target like the last one
  // (a label at each paint) skips it.
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_font_options_t* targetOptions = cairo_font_options_create();
  cairo_surface_get_font_options(cairo_get_target(cr), targetOptions);
  // The stored options are null until the first draw, which therefore takes the update path.
  const bool sameTarget = m_drawnOn.targetOptions != nullptr &&
                          cairo_font_options_equal(targetOptions, m_drawnOn.targetOptions) &&
                          SameMatrix(matrix, m_drawnOn.matrix);
  if (sameTarget) {
    cairo_font_options_destroy(targetOptions);
  } else {
    pango_cairo_update_context(cr, m_context);
    SetFontOptions(m_context, m_options.antialias);
    if (m_drawnOn.targetOptions != nullptr) cairo_font_options_destroy(m_drawnOn.targetOptions);
    // Ownership of targetOptions passes to m_drawnOn here; the next differing target or the
    // destructor frees it.
    m_drawnOn.targetOptions = targetOptions;
    m_drawnOn.matrix = matrix;
  }
  pango_cairo_show_layout(cr, m_layout);
  cairo_restore(cr);
}

// The reference returned holds until a later call with different input, or until this object goes.
const CTextLayout& CKeptTextLayout::For(std::wstring_view text, const TextFont& font, const TextOptions& options) {
  const void* fontMap = ThreadFontMap();
  if (!m_layout || fontMap != m_fontMap || text != m_text || !(font == m_font) || !(options == m_options)) {
    // The old layout goes first: if making the new one throws, m_layout is null and the next call
    // builds again instead of trusting the old keys.
    m_layout.reset();
    m_layout = std::make_unique<CTextLayout>(text, font, options);
    m_text.assign(text);
    m_font = font;
    m_options = options;
    m_fontMap = fontMap;
  }
  return *m_layout;
}

}  // namespace orva::gfx
