#include "platform/maker/kyrinternational/kyr_international.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <string_view>

#include "platform/maker/kyrinternational/shipped_texts.h"
#include "platform/maker/utilan/utilan.h"

namespace {

using TextTable = std::map<std::string, std::wstring, std::less<>>;

bool IsChinese() {
  if (const char* chosen = std::getenv("ORVASHOW_LANGUAGE"); chosen != nullptr && *chosen != '\0') {
    return std::string_view(chosen) == "zh_CN";
  }
  const char* lang = std::getenv("LANG");
  return lang != nullptr && std::string_view(lang).starts_with("zh");
}

struct Language {
  TextTable shipped;
  TextTable texts;
};

TextTable ReadLanguageData(const std::wstring& code) {
  TextTable table;
  std::ifstream in(Charset::UnicodeToUTF8(CommonUtils::getProgramPath() + L"resource/Language/" + code + L".lang"));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    table[line.substr(0, eq)] = Charset::UTF8ToUnicode(line.substr(eq + 1));
  }
  return table;
}

const Language& Current() {
  static const Language language = [] {
    Language loaded;
    bool chinese = IsChinese();
    for (const ShippedText& text : kShippedTexts) {
      loaded.shipped[text.key] = chinese ? text.zhCN : text.enUS;
    }
    loaded.texts = loaded.shipped;
    for (auto& [key, text] : ReadLanguageData(chinese ? L"zh_CN" : L"en_US")) {
      loaded.texts[key] = text;
    }
    return loaded;
  }();
  return language;
}

std::wstring Lookup(const TextTable& table, const char* key) {
  if (key == nullptr) return {};
  auto found = table.find(std::string_view(key));
  return found != table.end() ? found->second : Charset::UTF8ToUnicode(key);
}

}  // namespace

std::wstring InternationalGetString(const char* key) { return Lookup(Current().texts, key); }

std::wstring InternationalGetShippedString(const char* key) { return Lookup(Current().shipped, key); }
