// The language-table ids and colours both halves of the school selection pane use.
#pragma once

#include "platform/win/win_types.h"

namespace school_selection {

inline constexpr int kSearchPlaceholder = 151001;
inline constexpr int kPickerPlaceholders[] = {151002, 151003, 151004};
inline constexpr int kNoResultWithKeyword = 151012;
inline constexpr int kNoResultWithoutKeyword = 151013;
inline constexpr int kResultHint = 151014;
inline constexpr int kSchoolHeld = 151015;
inline constexpr int kApplicationAccepted = 151016;
inline constexpr int kRequestFailed = 151018;
inline constexpr int kUserRole = 1;

}  // namespace school_selection
