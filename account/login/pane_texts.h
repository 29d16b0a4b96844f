// What the account panes share in showing and checking what was typed: the
// language text of an id, an edit put back to its tip, the focus moved to an
// edit with all its text selected, and the password rules they hold in common.
#pragma once

#include <span>
#include <string>

#include "platform/dui/language.h"

class CEditClearUI;
namespace DuiLib {
class CLabelUI;
}  // namespace DuiLib

namespace account_login {

inline std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).Str(); }
// The text with the number in place of its one "%d".
std::wstring TextWithNumber(int id, int number);

// The edit shows its tip again, which the panes read as empty.
void ShowTipText(CEditClearUI& edit);
void FocusWithAllSelected(CEditClearUI& edit);

// A transfer record (CDownloadResult) that reports no answer.
bool TransferFailed(const void* downloadResult);
// Hides each tip that shows.
void HideShownTips(std::span<DuiLib::CLabelUI* const> tips);

// The width the label's font gives the text, broken into lines no wider than maxWidth.
int MeasureTextWidth(DuiLib::CLabelUI& label, const std::wstring& text, int maxWidth);

// The passwords the user centre takes are at least this long.
inline constexpr size_t kMinPasswordLength = 6;

}  // namespace account_login
