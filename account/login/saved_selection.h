// The course selection a teacher last worked in, as the chapter service keeps
// it for the account: one "chapter" string of seven fields separated by "/".
// After a login the pane restores it; anything the service answers that is
// not exactly such a string restores nothing and leaves the login as it is.
#pragma once

#include <array>
#include <optional>
#include <string>

inline constexpr size_t kSavedSelectionFields = 7;
// The longest field the selection's buffers hold.
inline constexpr size_t kMaxSelectionField = 259;

struct SSavedSelection {
  std::wstring phaseCode;
  std::wstring gradeCode;
  std::wstring subjectCode;
  std::wstring editionCode;
  std::wstring subEditionCode;
  std::wstring chapterGuid;
  std::wstring gradeText;
};

// The body of the chapter service's answer, as received.
std::optional<SSavedSelection> ParseSavedSelection(const std::string& body);
