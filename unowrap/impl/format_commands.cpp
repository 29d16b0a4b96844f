/*
 * Builds the office commands for formatting and inserting: each result pairs a .uno: URL with its
 * arguments, and nothing is dispatched here. Numeric ids from the caller are looked up in constant
 * tables, and an unknown id yields an empty optional or a null pointer. Numbered kinds of spacing,
 * bullets and line spacing fall back to a default instead. No state is kept between calls, so they
 * can come in any order.
 */
#include "unowrap/impl/format_commands.h"

#include <com/sun/star/awt/FontDescriptor.hpp>
#include <com/sun/star/style/LineSpacing.hpp>

#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

// Pairs a caller's number with a constant text. In the margin table that text is a property name,
// not a command URL.
struct CommandRow {
  int id;
  const char* url;
};

// Rows are found by id, not by position: they may be reordered, but changing an id changes what
// existing callers get.
constexpr CommandRow kFontStyleCommands[] = {
    {0, ".uno:Bold"},   {1, ".uno:Italic"},      {2, ".uno:Underline"}, {3, ".uno:Strikeout"}, {4, ".uno:Shadowed"},
    {5, ".uno:Grow"},   {6, ".uno:Shrink"},      {7, ".uno:SuperScript"}, {8, ".uno:SubScript"},
};

constexpr CommandRow kParagraphCommands[] = {
    {0, ".uno:LeftPara"},       {1, ".uno:CenterPara"},     {2, ".uno:RightPara"},
    {3, ".uno:JustifyPara"},    {4, ".uno:CellVertTop"},    {5, ".uno:CellVertCenter"},
    {6, ".uno:CellVertBottom"}, {7, ".uno:ParaspaceIncrease"}, {8, ".uno:ParaspaceDecrease"},
};

// These margins are set as paragraph properties, so the names go out through
// ParagraphMarginProperty and never into a FormatCommand.
constexpr CommandRow kParagraphMarginProperties[] = {
    {0, "ParaLeftMargin"}, {1, "ParaRightMargin"}, {2, "ParaFirstLineIndent"}, {3, "ParaTopMargin"},
    {4, "ParaBottomMargin"},
};

constexpr CommandRow kDrawShapeCommands[] = {
    {0, ".uno:Line"},
    {1, ".uno:Freeline_Unfilled"},
    {2, ".uno:FreeLine"},
    {3, ".uno:BezierFil"},
    {4, ".uno:Bezier_Unfilled"},
    {5, ".uno:Polygon_Unfilled"},
    {6, ".uno:Polygon_Diagonal_Unfilled"},
    {7, ".uno:Polygon_Diagonal"},
    {8, ".uno:BasicShapes.rectangle"},
    {9, ".uno:BasicShapes.round-rectangle"},
    {10, ".uno:BasicShapes.quadrat"},
    {11, ".uno:BasicShapes.round-quadrat"},
    {12, ".uno:BasicShapes.parallelogram"},
    {13, ".uno:BasicShapes.trapezoid"},
    {14, ".uno:BasicShapes.ellipse"},
    {15, ".uno:BasicShapes.circle"},
    {16, ".uno:BasicShapes.circle-pie"},
    {17, ".uno:CircleCut"},
    {18, ".uno:Arc"},
    {19, ".uno:BasicShapes.block-arc"},
    {20, ".uno:BasicShapes.isosceles-triangle"},
    {21, ".uno:BasicShapes.right-triangle"},
    {22, ".uno:BasicShapes.diamond"},
    {23, ".uno:BasicShapes.pentagon"},
    {24, ".uno:BasicShapes.hexagon"},
    {25, ".uno:BasicShapes.octagon"},
    {26, ".uno:BasicShapes.can"},
    {27, ".uno:BasicShapes.cube"},
    {28, ".uno:BasicShapes.paper"},
    {29, ".uno:BasicShapes.cross"},
    {30, ".uno:BasicShapes.frame"},
    {31, ".uno:BasicShapes.ring"},
    {32, ".uno:SymbolShapes.smiley"},
    {33, ".uno:SymbolShapes.heart"},
    {34, ".uno:SymbolShapes.sun"},
    {35, ".uno:SymbolShapes.moon"},
    {36, ".uno:SymbolShapes.cloud"},
    {37, ".uno:SymbolShapes.lightning"},
    {38, ".uno:SymbolShapes.flower"},
    {39, ".uno:SymbolShapes.forbidden"},
    {40, ".uno:SymbolShapes.puzzle"},
    {41, ".uno:SymbolShapes.quad-bevel"},
    {42, ".uno:SymbolShapes.octagon-bevel"},
    {43, ".uno:SymbolShapes.diamond-bevel"},
    {44, ".uno:SymbolShapes.bracket-pair"},
    {45, ".uno:SymbolShapes.left-bracket"},
    {46, ".uno:SymbolShapes.right-bracket"},
    {47, ".uno:SymbolShapes.brace-pair"},
    {48, ".uno:SymbolShapes.left-brace"},
    {49, ".uno:SymbolShapes.right-brace"},
};

// Has no ids and no closing null; StatusUrls hands it out together with its length.
constexpr const char* kStatusUrls[] = {
    ".uno:FontHeight",    ".uno:CharFontName",    ".uno:Grow",           ".uno:Shrink",
    ".uno:Bold",          ".uno:Italic",          ".uno:Underline",      ".uno:Strikeout",
    ".uno:Shadowed",      ".uno:Color",           ".uno:CharBackColor",  ".uno:SuperScript",
    ".uno:SubScript",     ".uno:Spacing",         ".uno:Cut",            ".uno:Copy",
    ".uno:Paste",         ".uno:FormatPaintbrush", ".uno:SymbolShapes",  ".uno:ClipboardFormatItems",
    ".uno:LeftPara",      ".uno:CenterPara",      ".uno:RightPara",      ".uno:JustifyPara",
    ".uno:CellVertTop",   ".uno:CellVertCenter",  ".uno:CellVertBottom", ".uno:ParaspaceIncrease",
    ".uno:ParaspaceDecrease", ".uno:ParaLeftToRight", ".uno:ParaRightToLeft", ".uno:SetBullet",
    ".uno:SetNumber",     ".uno:OutlineBullet",   ".uno:ULSpacing",      ".uno:LeftRightParaMargin",
    ".uno:LineSpacing",
};

// One point is 1/72 inch, about 35.28 hundredths of a millimetre.
constexpr double kHundredthMmPerPoint = 35.275;
// Indexed directly by kind 0 to 4, so here the order matters, and a sixth entry would take kind 5
// away from the computed values in SpacingValue. In 1/100 mm: 106 is about 3 points.
constexpr int16_t kSpacingPresets[] = {-106, -53, 0, 106, 212};

// The mode numbers are those of the office's LineSpacingMode: 0 proportional, 1 minimum, 2
// leading, 3 fixed. Height is a percentage for mode 0 and 1/100 mm for the others.
struct LineSpacingRow {
  int kind;
  int16_t mode;
  int16_t height;  // -1: the caller's value
};
// Kinds 0 to 2 are fixed percentages and ignore the caller's value. Kind 3 is proportional too,
// but takes the percentage from the caller.
constexpr LineSpacingRow kLineSpacings[] = {{0, 0, 100}, {1, 0, 150}, {2, 0, 200}, {3, 0, -1},
                                            {4, 1, -1},  {5, 2, -1},  {6, 3, -1}};

// The table's length is deduced from the array, so new rows need no other change. The result
// points to constant text and stays valid; null means no such id.
template <size_t N>
const char* FindRow(const CommandRow (&table)[N], int id) {
  for (const auto& row : table) {
    if (row.id == id) {
      return row.url;
    }
  }
  return nullptr;
}

// The name must be plain ASCII, as createFromAscii requires.
css::beans::PropertyValue Argument(const char* name, const Any& value) {
  return css::beans::PropertyValue(OUString::createFromAscii(name), 0, value, css::beans::PropertyState_DIRECT_VALUE);
}

// The arguments are copied into the sequence, so the temporary list in the call may end with the
// statement.
FormatCommand With(const char* url, std::initializer_list<css::beans::PropertyValue> arguments) {
  return FormatCommand{url, css::uno::Sequence<css::beans::PropertyValue>(
                                arguments.begin(), static_cast<sal_Int32>(arguments.size()))};
}

// Takes the result of FindRow as it comes: a null URL becomes an empty optional, so FontStyle and
// Paragraph need no check of their own.
std::optional<FormatCommand> Plain(const char* url) {
  if (!url) {
    return std::nullopt;
  }
  return FormatCommand{url, {}};
}

}  // namespace

// The dotted name addresses the Height member of the command's FontHeight value; points go in
// unconverted.
FormatCommand CFormatCommands::FontHeight(float points) {
  return With(".uno:FontHeight", {Argument("FontHeight.Height", Any(points))});
}

FormatCommand CFormatCommands::EndFontPreview() { return FormatCommand{".uno:CharEndPreviewFontName", {}}; }

// The command takes a whole font descriptor. Only the name comes from the caller; family,
// character set and pitch are the same for each font, and the remaining fields keep their
// defaults.
FormatCommand CFormatCommands::FontName(const OUString& family) {
  css::awt::FontDescriptor font;
  font.Name = family;
  font.Family = 3;
  font.CharSet = -1;
  font.Pitch = 2;
  return With(".uno:CharFontName", {Argument("CharFontName", Any(font))});
}

std::optional<FormatCommand> CFormatCommands::FontStyle(int id) { return Plain(FindRow(kFontStyleCommands, id)); }

// The command and its argument name change together: the office matches arguments by name.
FormatCommand CFormatCommands::FontColor(uint32_t color, bool background) {
  if (background) {
    return With(".uno:CharBackColor", {Argument("CharBackColor", Any(sal_uInt32(color)))});
  }
  return With(".uno:Color", {Argument("Color", Any(sal_uInt32(color)))});
}

// Kinds 0 to 4 take a preset and ignore points; 5 condenses and 6 expands by points, which are
// given as a positive number in both cases. The cast cuts the fraction off: 2 points give 70.55,
// so kind 5 returns -70 and kind 6 returns 70. Another kind gives 0, normal spacing. Points up to
// 928 fit the 16-bit result.
int16_t CFormatCommands::SpacingValue(int kind, float points) {
  if (kind >= 0 && kind < static_cast<int>(std::size(kSpacingPresets))) {
    return kSpacingPresets[kind];
  }
  if (kind == 5) {
    return static_cast<int16_t>(points * -1.0 * kHundredthMmPerPoint);
  }
  if (kind == 6) {
    return static_cast<int16_t>(points * static_cast<float>(kHundredthMmPerPoint));
  }
  return 0;
}

FormatCommand CFormatCommands::CharacterSpacing(int kind, float points) {
  return With(".uno:Spacing", {Argument("Spacing", Any(SpacingValue(kind, points)))});
}

// The URL comes from the caller and isn't looked up in a table. KeyModifier goes along without a
// value, where TextDirection sends a 16-bit zero.
FormatCommand CFormatCommands::Clipboard(const char* url) { return With(url, {Argument("KeyModifier", Any())}); }

// False asks for a brush that ends after one use instead of staying on.
FormatCommand CFormatCommands::Paintbrush() {
  return With(".uno:FormatPaintbrush", {Argument("PersistentCopy", Any(false))});
}

// Doesn't go through Plain because a shape command carries one argument, with neither name nor
// value, and Plain sends none.
std::optional<FormatCommand> CFormatCommands::Shape(int id) {
  const char* url = FindRow(kDrawShapeCommands, id);
  if (!url) {
    return std::nullopt;
  }
  return With(url, {Argument("", Any())});
}

std::optional<FormatCommand> CFormatCommands::Paragraph(int id) { return Plain(FindRow(kParagraphCommands, id)); }

FormatCommand CFormatCommands::TextDirection(bool leftToRight) {
  return With(leftToRight ? ".uno:ParaLeftToRight" : ".uno:ParaRightToLeft",
              {Argument("KeyModifier", Any(sal_Int16(0)))});
}

// Only kinds 0 to 2 use value: kind 1 with value 4 sends SetNumber 4. Kinds 3 to 5 have fixed
// arguments, and an unknown kind sets bullet 1.
FormatCommand CFormatCommands::Bullets(int kind, uint32_t value) {
  switch (kind) {
    case 0: return With(".uno:SetBullet", {Argument("SetBullet", Any(sal_uInt32(value)))});
    case 1: return With(".uno:SetNumber", {Argument("SetNumber", Any(sal_uInt32(value)))});
    case 2: return With(".uno:SetOutline", {Argument("SetOutline", Any(sal_uInt32(value)))});
    case 3: return With(".uno:OutlineBullet", {Argument("Page", Any(OUString("customize")))});
    case 4: return With(".uno:DefaultBullet", {Argument("KeyModifier", Any(sal_Int16(0)))});
    case 5: return With(".uno:DefaultNumbering", {Argument("KeyModifier", Any(sal_Int16(0)))});
    default: return With(".uno:SetBullet", {Argument("SetBullet", Any(sal_Int16(1)))});
  }
}

FormatCommand CFormatCommands::LineSpacing(int kind, int value) {
  // Proportional at 100 percent, which is single spacing, and what an unknown kind keeps.
  css::style::LineSpacing spacing(0, 100);
  for (const auto& row : kLineSpacings) {
    if (row.kind == kind) {
      spacing.Mode = row.mode;
      // A negative table height stands for the caller's value: kind 6 with 500 gives a fixed line
      // height of 5 mm, while kind 1 gives 150 percent whatever the value. A value taken from the
      // caller must fit 16 bits.
      spacing.Height = row.height < 0 ? static_cast<sal_Int16>(value) : row.height;
    }
  }
  return With(".uno:LineSpacing", {Argument("LineSpacing", Any(spacing))});
}

FormatCommand CFormatCommands::SelectObject() { return FormatCommand{".uno:SelectObject", {}}; }

FormatCommand CFormatCommands::Symbol(const OUString& fontName, const OUString& characters) {
  return With(".uno:InsertSymbol", {Argument("Symbols", Any(characters)), Argument("FontName", Any(fontName))});
}

// Both counts are sent as 16-bit numbers, so they must not exceed 32767.
FormatCommand CFormatCommands::Table(int rows, int columns) {
  return With(".uno:InsertTable",
              {Argument("Rows", Any(static_cast<sal_Int16>(rows))), Argument("Columns", Any(static_cast<sal_Int16>(columns)))});
}

// Null for an id outside 0 to 4, so check before using it as a property name.
const char* CFormatCommands::ParagraphMarginProperty(int id) { return FindRow(kParagraphMarginProperties, id); }

// The array is constant and belongs to this code: the caller reads count entries and frees
// nothing.
const char* const* CFormatCommands::StatusUrls(int& count) {
  count = static_cast<int>(std::size(kStatusUrls));
  return kStatusUrls;
}

}  // namespace UNO
