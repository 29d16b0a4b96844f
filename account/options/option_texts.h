// The language-table ids of the option windows and the start-up password,
// and how long their toasts stay.
#pragma once

#include <string>

#include "platform/win/win_types.h"

inline constexpr DWORD kOptionToastMs = 2000;

inline constexpr int kTextNetworkQuerying = 4836;
inline constexpr int kTextNetworkUnknown = 4837;
inline constexpr int kTextNetworkOpen = 4838;
inline constexpr int kTextNetworkRestricted = 4839;
inline constexpr int kTextLanguageBoxTitle = 121005;
inline constexpr int kTextPasswordStored = 126000;
inline constexpr int kTextFileTypeDescription = 126001;
inline constexpr int kTextFolderBrowserTitle = 126002;
inline constexpr int kTextBadDataFolder = 126003;
inline constexpr int kTextCacheCleared = 126004;
inline constexpr int kTextPasswordSet = 126005;
inline constexpr int kTextPasswordsDiffer = 126006;
inline constexpr int kTextPasswordCharacters = 126007;
inline constexpr int kTextTurnOffPrompt = 126008;
inline constexpr int kTextLanguageBoxContent = 126009;
inline constexpr int kTextWrongCurrentPassword = 126010;
inline constexpr int kTextNewPasswordEmpty = 126011;
inline constexpr int kTextRepetitionDiffers = 126012;
inline constexpr int kTextRepetitionEmpty = 126013;
inline constexpr int kTextPasswordTooLong = 126014;
inline constexpr int kTextLanguageBoxButtons = 127008;
inline constexpr int kTextStartupPrompt = 139000;

std::wstring OptionText(int id);
