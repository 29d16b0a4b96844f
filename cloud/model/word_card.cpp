/*
 * Builds the two texts that describe a word card: the key=value event text and the JSON event for
 * the page. The event text has no escaping, so its values are checked first and a bad one yields
 * no text at all; the JSON writer escapes strings itself and takes them unchecked.
 */
#include "cloud/model/word_card.h"

#include <algorithm>

#include <json/json.h>

#include "cloud/model/new_word_model.h"
#include "core/text/string_convert.h"

namespace {

bool SafeEventValue(const std::wstring& value) {
  return std::none_of(value.begin(), value.end(), [](wchar_t c) {
    return c == L'&' || c == L'=' || c == L'#' || c < 0x20 || c == 0x7F;
  });
}

// The root as the page's address wants it: forward slashes after "file:///".
std::string FileAddress(std::wstring folder) {
  std::replace(folder.begin(), folder.end(), L'\\', L'/');
  folder.erase(0, folder.find_first_not_of(L'/'));
  return "file:///" + WideToUtf8(folder);
}

}  // namespace

std::wstring WordCardGradeWord(const std::wstring& gradeCode) {
  return gradeCode == L"$ON020100" || gradeCode == L"$ON020200" ? L"JuniorGrade" : L"HighGrade";
}

std::optional<std::wstring> BuildWordCardEventText(const CNewWordModel& word, const std::wstring& folder) {
  // The grade word needs no check, being one of two fixed words.
  for (const std::wstring* value : {&word.identifier, &word.phonetic, &folder}) {
    if (!SafeEventValue(*value)) return std::nullopt;
  }
  return L"eventName=ShowWordCard&identify=" + word.identifier + L"&phonetic=" + word.phonetic +
         L"&resourceRoot=" + folder + L"&content=" + WordCardGradeWord(word.gradeCode);
}

std::string WriteWordCardJson(const SWordCardPage& page, const std::string& eventName) {
  Json::Value data(Json::objectValue);
  data["identify"] = WideToUtf8(page.identify);
  data["phonetic"] = WideToUtf8(page.phonetic);
  data["resourceRoot"] = FileAddress(page.folder);
  data["scene"] = WideToUtf8(page.scene);
  data["content"] = WideToUtf8(page.content);
  Json::Value event(Json::objectValue);
  event["eventName"] = eventName;
  event["eventData"] = data;
  Json::StreamWriterBuilder compact;
  compact["indentation"] = "";
  compact["emitUTF8"] = true;
  return Json::writeString(compact, event);
}
