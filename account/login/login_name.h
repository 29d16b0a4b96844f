// How the name a teacher types on the login pane becomes the user centre's
// login name and organisation: "name@school" logs in to that organisation,
// while an e-mail address ("name@example.org"), a plain name or a name with
// two "@" logs in whole.
#pragma once

#include <string>

struct SLoginName {
  std::wstring loginName;
  std::wstring orgName;
};

SLoginName SplitLoginName(const std::wstring& typed);

// The name saved for the next login: the login name, and "@" and the
// organisation when there is one, so that it splits back the same way.
std::wstring SavedLoginName(const std::wstring& loginName, const std::wstring& orgName);
