// The accounts that logged in on this computer, most recent first, in
// Setting\Account.dat: a format marker, then up to five saved-login records.
//
// Every operation reads and rewrites the whole file; a rewrite goes to a
// temporary file that replaces the old one, so a failed write never leaves
// less than was there. A damaged record is skipped and not written again. The
// password is kept only for an account whose save-password switch is set.
#pragma once

#include <string>
#include <vector>

inline constexpr size_t kMaxSavedAccounts = 5;
// What a login name may hold in the system code page.
inline constexpr size_t kMaxSavedNameBytes = 130;
// The form of firstName and firstPassword: at most 258 characters and a NUL.
inline constexpr size_t kSavedTextBuffer = 259;

struct SavedAccount {
  std::wstring name;
  std::wstring password;
  bool savePassword = false;
  bool autoLogin = false;
};

std::wstring AccountFilePath();

// Appends the accounts read to `accounts`; firstName and firstPassword (buffers
// of kSavedTextBuffer characters) receive the first one, NUL-terminated. False
// when there is no file or it holds no readable account. A file of the older
// single-record layout is rewritten in the current one.
bool ReadAccountFile(wchar_t* firstName, wchar_t* firstPassword, std::vector<SavedAccount>& accounts);
// Puts the account first (a known name moves to the front); false, with the
// file unchanged, when the record cannot hold the name or password or the
// file cannot be written.
bool WriteAccountFile(const std::wstring& name, const std::wstring& password, bool savePassword, bool autoLogin);
// keep false: the account leaves the file (the file goes with its last one);
// keep true: it is written first with the given password and switches. False
// when the file holds no readable account.
bool RemoveSavedAccount(const std::wstring& name, const std::wstring& password, bool savePassword, bool autoLogin,
                        bool keep);
void UpdateSavedPassword(const std::wstring& name, const std::wstring& newPassword);
