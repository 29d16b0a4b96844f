/*
 * Builds the line of script that adds a tool: the tool text goes through the escaper, the options
 * go in as they are.
 */
#include "resource/preview/control/add_tool_script.h"

#include <cwchar>

std::wstring EscapeScriptString(const std::wstring& text) {
  std::wstring escaped;
  escaped.reserve(text.size());
  for (const wchar_t c : text) {
    switch (c) {
      // Doubled so that a backslash cannot pair with the quote or letter after it.
      case L'\\': escaped += L"\\\\"; break;
      case L'\'': escaped += L"\\'"; break;
      case L'"': escaped += L"\\\""; break;
      case L'\n': escaped += L"\\n"; break;
      case L'\r': escaped += L"\\r"; break;
      // Keeps a closing script tag in the text from ending an inline script block.
      case L'<': escaped += L"\\u003c"; break;
      default:
        // Other controls and the two line separators script treats as line ends.
        if (c < 0x20 || c == 0x2028 || c == 0x2029) {
          wchar_t code[8];
          swprintf(code, 8, L"\\u%04x", static_cast<unsigned>(c));
          escaped += code;
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

std::wstring BuildAddToolScript(const std::wstring& tool, const std::wstring& optionsJson) {
  return L"player.addTool('" + EscapeScriptString(tool) + L"'," + optionsJson +
         L").done(function(tool){console.log(tool);});";
}
