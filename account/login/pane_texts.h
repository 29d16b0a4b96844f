// What the account panes share in showing and checking what was typed: the
// language text of an id, an edit put back to its tip, the focus moved to an
// edit with all its text selected, and the password rules they hold in common.
#pragma once

#include <string>

#include "platform/dui/language.h"

class CEditClearUI;

namespace account_login {

inline std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).Str(); }

// The edit shows its tip again, which the panes read as empty.
void ShowTipText(CEditClearUI& edit);
void FocusWithAllSelected(CEditClearUI& edit);

// The passwords the user centre takes are at least this long.
inline constexpr size_t kMinPasswordLength = 6;

}  // namespace account_login
