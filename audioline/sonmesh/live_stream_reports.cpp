#include "audioline/sonmesh/live_stream_reports.h"

#include <json/json.h>

namespace ZVLineWin {

namespace {

std::string Styled(const std::string& messageName, const std::string& eventName, const std::string& eventData) {
  Json::Value report(Json::objectValue);
  report["messageName"] = messageName;
  report["eventName"] = eventName;
  report["eventData"] = eventData;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "   ";
  writer["commentStyle"] = "None";
  return Json::writeString(writer, report) + "\n";
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string NotifyReport(const std::string& notification) {
  return Styled("SetNotifyCallback", "SetNotifyCallback", notification);
}

std::string StreamErrorReport(int code, const std::string& utf8Text) {
  return Styled("StreamError", std::to_string(code), utf8Text);
}

std::string WideToUtf8(const std::wstring& text) {
  std::string out;
  for (wchar_t ch : text) {
    auto code = static_cast<char32_t>(ch);
    bool valid = code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    AppendUtf8(out, valid ? code : U'\uFFFD');
  }
  return out;
}

}  // namespace ZVLineWin
