// What a new-word card carries into a slide and into the word-card tool: the
// event text of the inserted card picture (its key=value pairs go into the
// picture's click link) and the compact JSON the word-card page is given.
// The side panel's card and a card clicked on a slide write the page's JSON
// through the one writer here.
#pragma once

#include <optional>
#include <string>

class CNewWordModel;

// "JuniorGrade" for the two junior grade codes, "HighGrade" for any other.
std::wstring WordCardGradeWord(const std::wstring& gradeCode);

// "eventName=ShowWordCard&identify=..&phonetic=..&resourceRoot=<folder>&content=<grade word>".
// Nothing when a value holds "&", "=", "#" or a control character: the link
// reader splits at those, so such a value would shift or cut the pairs.
std::optional<std::wstring> BuildWordCardEventText(const CNewWordModel& word, const std::wstring& folder);

struct SWordCardPage {
  std::wstring identify;
  std::wstring phonetic;
  std::wstring folder;  // the package folder; written as a file:/// address with forward slashes
  std::wstring scene;   // "Preview" or "InClass"
  std::wstring content;
};

// {"eventName":"ShowWordCard","eventData":{...}} on one line, texts in UTF-8.
std::string WriteWordCardJson(const SWordCardPage& page, const std::string& eventName = "ShowWordCard");
