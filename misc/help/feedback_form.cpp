/*
 * Checks and shapes what the dialog collects, without touching any control. ContactType classifies
 * the contact, FeedbackDocument turns a filled form into the JSON to post, and the picture slots
 * decide which files are accepted. RefusalOf is meant to be asked before Add, because Add drops
 * files without a notice once the slots are full.
 */
#include "misc/help/feedback_form.h"

#include <filesystem>
#include <regex>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "misc/help/form_post_body.h"

bool IsEmailAddress(const std::wstring& contact) {
  static const std::wregex pattern(LR"(^[a-zA-Z0-9_-]+@[a-zA-Z0-9_-]+(\.[a-zA-Z0-9_-]+)+$)");
  return std::regex_match(contact, pattern);
}

bool IsMobileNumber(const std::wstring& contact) {
  // Eleven digits, the first 1 and the second 3, 4, 5, 7 or 8; a country prefix or spaces make it
  // fail.
  static const std::wregex pattern(LR"(^1[34578]\d{9}$)");
  return std::regex_match(contact, pattern);
}

int ContactType(const std::wstring& contact) {
  if (IsEmailAddress(contact)) return 1;
  return IsMobileNumber(contact) ? 2 : 0;
}

Json::Value FeedbackDocument(const SFeedbackForm& form) {
  Json::Value document(Json::objectValue);
  std::string letters;
  // Ticked kinds A and C become "A|C"; no separator leads or trails.
  for (char letter : form.letters) letters += letters.empty() ? std::string(1, letter) : std::string("|") + letter;
  document["prbType"] = letters;
  std::wstring pictures;
  for (const std::wstring& address : form.pictures) pictures += (pictures.empty() ? L"" : L"|") + address;
  document["pic"] = EscapedText(pictures);
  document["contacContent"] = EscapedText(form.contact);
  // An empty contact still sends its content field but no type.
  if (!form.contact.empty()) document["contactType"] = ContactType(form.contact);
  // Made as an object up front, so a form without details sends {} and not null.
  Json::Value details(Json::objectValue);
  for (const auto& [letter, text] : form.details) details[std::string(1, letter)] = EscapedText(text);
  document["op"] = details;
  if (!form.description.empty()) document["prbDescript"] = EscapedText(form.description);
  document["userId"] = std::to_string(form.userId);
  document["userName"] = EscapedText(form.userName);
  document["versionCode"] = EscapedText(form.version);
  document["fro"] = 1;
  return document;
}

int CFeedbackPictureSlots::RefusalOf(size_t chosen) const {
  if (chosen > kSlots) return kTooManyText;
  return chosen > Free() ? kFreeBeforeText : 0;
}

int CFeedbackPictureSlots::Add(const std::vector<std::wstring>& paths) {
  bool empty = false;
  bool tooLarge = false;
  bool duplicate = false;
  for (const std::wstring& path : paths) {
    std::error_code error;
    const std::filesystem::path file = ToFsPath(path);
    // A missing file or a folder is passed over without a notice.
    if (!std::filesystem::is_regular_file(file, error)) continue;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error) continue;
    if (size == 0) {
      empty = true;
      continue;
    }
    // Exactly 5242880 bytes are accepted, one more is not.
    if (size > kLargest) {
      tooLarge = true;
      continue;
    }
    // Filled slots come first, so the path has been compared with all of them by the time an empty
    // slot is reached.
    for (std::wstring& slot : m_slots) {
      if (slot == path) {
        duplicate = true;
        break;
      }
      if (slot.empty()) {
        slot = path;
        break;
      }
    }
  }
  // Several problems yield one notice: empty goes before too large, and that before duplicate.
  if (empty) return kEmptyText;
  if (tooLarge) return kTooLargeText;
  return duplicate ? kDuplicateText : 0;
}

void CFeedbackPictureSlots::Remove(size_t slot) {
  if (slot >= kSlots) return;
  // Closes the gap: removing slot 1 from a, b, c leaves a, c.
  for (size_t i = slot; i + 1 < kSlots; ++i) m_slots[i] = m_slots[i + 1];
  m_slots[kSlots - 1].clear();
}

// Stops at the first empty slot, which is the full count only because Add and Remove leave no
// gaps.
size_t CFeedbackPictureSlots::Filled() const {
  size_t filled = 0;
  while (filled < kSlots && !m_slots[filled].empty()) ++filled;
  return filled;
}
