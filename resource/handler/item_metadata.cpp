#include "resource/handler/item_metadata.h"

#include <algorithm>
#include <cctype>

#include "core/text/string_convert.h"

namespace {

// Items of the platform nest a few levels; far deeper input is not an item.
constexpr int kDeepestItem = 64;
constexpr const char* kHighSchoolPhase = "$ON040000";
constexpr const char* kChapterParts[] = {"chapter", "section", "sub_section", "sub_sub_section"};

const Json::Value& Member(const Json::Value& value, const char* name) {
  static const Json::Value kNull;
  return value.isObject() && value.isMember(name) ? value[name] : kNull;
}

std::string Text(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const Json::Value& FirstOf(const Json::Value& array) {
  static const Json::Value kNull;
  return array.isArray() && !array.empty() ? array[0] : kNull;
}

}  // namespace

void CItemMetadata::SetItemText(std::wstring text) {
  m_itemText = std::move(text);
  m_parsedOnce = false;
  m_item.reset();
  m_category.reset();
}

const Json::Value* CItemMetadata::Parsed() {
  if (!m_parsedOnce) {
    m_parsedOnce = true;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["stackLimit"] = kDeepestItem;
    const std::string utf8 = WideToUtf8(m_itemText);
    auto item = std::make_unique<Json::Value>();
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
      if (reader->parse(utf8.data(), utf8.data() + utf8.size(), item.get(), &errors) && item->isObject()) {
        m_item = std::move(item);
      }
    } catch (const Json::Exception&) {
      // Too deep: not an item.
    }
  }
  return m_item.get();
}

std::wstring CItemMetadata::CategoryText() {
  if (m_category) return *m_category;
  const Json::Value* item = Parsed();
  std::string text = " ";
  if (item != nullptr) {
    const Json::Value& categories = Member(*item, "categories");
    const Json::Value& phase = FirstOf(Member(categories, "phase"));
    const Json::Value& code = Member(phase, "taxoncode");
    if (code.isString()) {
      std::string base;
      bool known = true;
      if (SameIgnoringCase(code.asString(), kHighSchoolPhase)) {
        base = Text(Member(phase, "taxonname"));
      } else {
        const Json::Value& grade = FirstOf(Member(categories, "grade"));
        known = !grade.isNull();
        base = Text(Member(grade, "taxonname"));
      }
      if (known) {
        text = base;
        const Json::Value& chapter = Member(Member(*item, "custom_properties"), "chapter_info");
        if (!base.empty() && !chapter.isNull()) {
          for (const char* part : kChapterParts) {
            if (chapter.isObject() && chapter.isMember(part)) text += "-" + Text(chapter[part]);
          }
        }
      }
    }
  }
  m_category = Utf8ToWide(text);
  return *m_category;
}

std::wstring CItemMetadata::ChapterId() {
  const Json::Value* item = Parsed();
  if (item == nullptr) return {};
  return Utf8ToWide(Text(Member(Member(Member(*item, "custom_properties"), "chapter_info"), "chapter_id")));
}

std::wstring CItemMetadata::Provider() {
  const Json::Value* item = Parsed();
  return item == nullptr ? std::wstring() : Utf8ToWide(Text(Member(Member(*item, "life_cycle"), "provider")));
}

std::wstring CItemMetadata::LastUpdate() {
  const Json::Value* item = Parsed();
  return item == nullptr ? std::wstring() : Utf8ToWide(Text(Member(Member(*item, "life_cycle"), "last_update")));
}
