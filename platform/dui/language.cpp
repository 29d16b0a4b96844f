#include "platform/dui/language.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/native_path.h"
#include "platform/win/utf8.h"

namespace DuiLib {

namespace {

constexpr const wchar_t* kCodes[] = {L"zh_CN", L"en_US", L"bo_CN", L"ja_JP"};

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
  std::ifstream in(orva::win::NativePath(base + std::wstring(wanted) + L".lang"), std::ios::binary);
  if (!in) return false;
  std::map<int, std::wstring> texts;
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
  Table& table = Current();
  std::lock_guard lock(table.mutex);
  auto it = table.texts.find(id);
  return it == table.texts.end() ? CDuiString() : CDuiString(it->second);
}

}  // namespace DuiLib
