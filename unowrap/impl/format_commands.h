// The office commands and arguments of the formatting and editing operations,
// built from their tables; the document sends them to its frame. An id or kind
// without a row gives no command where the operation's table has no default.
#pragma once

#include <optional>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Sequence.hxx>

namespace UNO {

namespace css = com::sun::star;

struct FormatCommand {
  const char* url;
  css::uno::Sequence<css::beans::PropertyValue> arguments;
};

class CFormatCommands {
 public:
  static FormatCommand FontHeight(float points);
  // Sent before FontName so that the office ends its font preview.
  static FormatCommand EndFontPreview();
  static FormatCommand FontName(const rtl::OUString& family);
  static std::optional<FormatCommand> FontStyle(int id);
  static FormatCommand FontColor(uint32_t color, bool background);
  static FormatCommand CharacterSpacing(int kind, float points);
  static FormatCommand Clipboard(const char* url);
  static FormatCommand Paintbrush();
  static std::optional<FormatCommand> Shape(int id);
  static std::optional<FormatCommand> Paragraph(int id);
  static FormatCommand TextDirection(bool leftToRight);
  static FormatCommand Bullets(int kind, uint32_t value);
  static FormatCommand LineSpacing(int kind, int value);
  static FormatCommand SelectObject();
  static FormatCommand Symbol(const rtl::OUString& fontName, const rtl::OUString& characters);
  static FormatCommand Table(int rows, int columns);

  // The paragraph property a margin id names; null without row.
  static const char* ParagraphMarginProperty(int id);
  // The spacing in 1/100 mm a character spacing kind sends.
  static int16_t SpacingValue(int kind, float points);
  // The commands whose state the format listeners follow, in registration order.
  static const char* const* StatusUrls(int& count);
};

}  // namespace UNO
