#include "platform/dui/language.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dui/markup_text.h"
#include "platform/dui/resource_misses.h"
#include "platform/win/native_path.h"
#include "platform/win/utf8.h"

namespace DuiLib {

namespace {

constexpr const wchar_t* kCodes[] = {L"zh_CN", L"en_US", L"bo_CN", L"ja_JP"};
constexpr std::wstring_view kEnglish = L"en_US";

struct Table {
  std::mutex mutex;
  std::wstring code;
  std::map<int, std::wstring> texts;
};

Table& Current() {
  static Table table;
  return table;
}

std::wstring Unescape(std::wstring_view text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') {
      out += L'\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Adds the texts of one table file, replacing those of the same ids; false when it cannot be read.
bool ReadTable(const std::wstring& path, std::map<int, std::wstring>& texts) {
  std::ifstream in(orva::win::NativePath(path), std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    char* end = nullptr;
    long id = std::strtol(line.c_str(), &end, 10);
    if (end != line.c_str() + eq) continue;  // not a number before '='
    texts[static_cast<int>(id)] = Unescape(orva::win::FromUtf8(std::string_view(line).substr(eq + 1)));
  }
  return true;
}

// The text with each directive replaced by its value; nothing when the
// directives and the values differ in number or kind.
std::optional<std::wstring> Fill(const std::wstring& text, std::span<const CLanguage::Value> values) {
  std::wstring out;
  auto value = values.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'%') {
      out += text[i];
      continue;
    }
    const wchar_t directive = i + 1 < text.size() ? text[++i] : L'\0';
    if (directive == L'%') {
      out += L'%';
    } else if (value == values.end()) {
      return std::nullopt;
    } else if (directive == L's' && std::holds_alternative<std::wstring>(*value)) {
      out += std::get<std::wstring>(*value++);
    } else if (directive == L'd' && std::holds_alternative<long long>(*value)) {
      out += std::to_wstring(std::get<long long>(*value++));
    } else {
      return std::nullopt;
    }
  }
  if (value != values.end()) return std::nullopt;
  return out;
}

CDuiString FormatValues(int id, std::span<const CLanguage::Value> values) {
  const CDuiString text = CLanguage::GetText(id);
  if (text.IsEmpty()) return text;
  std::optional<std::wstring> filled = Fill(text.Str(), values);
  if (filled) return *filled;
  CResourceMisses::Report(L"text " + std::to_wstring(id) + L" in " + CLanguage::GetLanguage().Str() +
                          L" with directives that differ from its " + std::to_wstring(values.size()) + L" value(s)");
  return CDuiString();
}

}  // namespace

const wchar_t* CLanguage::CodeOfIndex(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kCodes)) ? kCodes[index] : nullptr;
}

bool CLanguage::Load(const wchar_t* folder, const wchar_t* code) {
  std::wstring_view wanted = code ? code : L"";
  bool known = false;
  for (const wchar_t* c : kCodes) known = known || wanted == c;
  if (!known) return false;
  std::wstring base = folder ? folder : L"";
  if (!base.empty() && base.back() != L'\\' && base.back() != L'/') base += L'\\';
  std::map<int, std::wstring> texts;
  bool read = wanted != kEnglish && ReadTable(base + std::wstring(kEnglish) + L".lang", texts);
  read = ReadTable(base + std::wstring(wanted) + L".lang", texts) || read;
  if (!read) return false;
  Table& table = Current();
  std::lock_guard lock(table.mutex);
  table.code = wanted;
  table.texts = std::move(texts);
  return true;
}

CDuiString CLanguage::GetLanguage() {
  Table& table = Current();
  std::lock_guard lock(table.mutex);
  return table.code;
}

CDuiString CLanguage::GetText(int id) {
  std::wstring code;
  {
    Table& table = Current();
    std::lock_guard lock(table.mutex);
    auto it = table.texts.find(id);
    if (it != table.texts.end()) return it->second;
    code = table.code;
  }
  CResourceMisses::Report(L"text " + std::to_wstring(id) + L" in " + code);
  return CDuiString();
}

CDuiString CLanguage::Format(int id, std::initializer_list<Value> values) {
  return FormatValues(id, std::span<const Value>(values.begin(), values.size()));
}

CDuiString CLanguage::FormatMarkup(int id, std::initializer_list<Value> values) {
  std::vector<Value> escaped(values);
  for (Value& value : escaped) {
    if (const auto* text = std::get_if<std::wstring>(&value)) value = EscapeMarkup(*text);
  }
  return FormatValues(id, escaped);
}

CDuiString CLanguage::SkinValue(std::wstring_view value) {
  if (value.size() < 4 || !value.starts_with(L"%[") || !value.ends_with(L"]")) return std::wstring(value);
  const std::wstring_view digits = value.substr(2, value.size() - 3);
  int id = 0;
  for (const wchar_t digit : digits) {
    if (digit < L'0' || digit > L'9' || id > 99999999) return std::wstring(value);
    id = id * 10 + (digit - L'0');
  }
  return GetText(id);
}

}  // namespace DuiLib
