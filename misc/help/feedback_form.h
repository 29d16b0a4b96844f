// What the feedback dialog sends, apart from its window: the six problem
// kinds with their letters and detail edits, the contact's kind, the picture
// slots and their refusals, and the posted document.
#pragma once

#include <json/json.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SProblemKind {
  const wchar_t* checkBox;
  char letter;
  const wchar_t* detailEdit;  // null when the kind takes no detail
  const wchar_t* layout;      // the layout holding the check box of a kind with a detail
};

inline constexpr std::array<SProblemKind, 6> kProblemKinds{{
    {L"chkResource", 'A', nullptr, nullptr},
    {L"chkOperation", 'B', L"editOperation", L"chkOperationLayout"},
    {L"chkStyle", 'C', L"editStyle", L"chkStyleLayout"},
    {L"chkFunction", 'D', L"editFunction", L"chkFunctionLayout"},
    {L"chkFluency", 'E', nullptr, nullptr},
    {L"chkOther", 'F', nullptr, nullptr},
}};

bool IsEmailAddress(const std::wstring& contact);
bool IsMobileNumber(const std::wstring& contact);
// 1 an e-mail address, 2 a mobile number, 0 anything else.
int ContactType(const std::wstring& contact);

struct SFeedbackForm {
  std::string letters;                    // the ticked kinds, A to F
  std::map<char, std::wstring> details;   // the shown detail edits that hold text
  std::wstring description;
  std::wstring contact;
  uint32_t userId = 0;
  std::wstring userName;
  std::wstring version;
  std::vector<std::wstring> pictures;     // the uploads' addresses, in slot order
};

// Every text the teacher or the account gave travels with its "%" written "%25".
Json::Value FeedbackDocument(const SFeedbackForm& form);

// Up to five attached pictures, always from the first slot on without gaps.
class CFeedbackPictureSlots {
 public:
  static constexpr size_t kSlots = 5;
  static constexpr uintmax_t kLargest = 5242880;

  // The language texts of a choice's refusals and notices; 0 when there is none.
  static constexpr int kTooManyText = 114001;
  static constexpr int kFreeBeforeText = 114002;
  static constexpr int kFreeAfterText = 114003;
  static constexpr int kTooLargeText = 114004;
  static constexpr int kDuplicateText = 114005;
  static constexpr int kEmptyText = 114008;

  // The refusal of a whole choice: more than five, or more than the free slots. Nothing is added then.
  int RefusalOf(size_t chosen) const;
  // Adds the files that exist, are not empty, not larger than 5 MiB and not attached yet;
  // answers the one notice the choice earned.
  int Add(const std::vector<std::wstring>& paths);
  void Remove(size_t slot);

  size_t Filled() const;
  size_t Free() const { return kSlots - Filled(); }
  const std::wstring& At(size_t slot) const { return m_slots[slot]; }

 private:
  std::array<std::wstring, kSlots> m_slots;
};
