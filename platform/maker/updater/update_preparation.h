// The updater's download run (" selfupdate", " qaupdate", " localnetupdate"):
// fetch the channel's signed manifest, check it against the key, download
// every file that differs from the installed one into Temp (resuming parts
// left by an earlier run), check each file's size and digest, and only then
// leave the signed manifest and the hash list in Temp and report the update
// ready. Nothing in the program folder outside Temp changes here; any fault
// reports failure and leaves no hash list, so start-up never applies a half
// prepared update.
#pragma once

#include <string>

#include "platform/maker/updater/status_board.h"
#include "platform/maker/updater/update_transfer.h"

// The Temp files both runs share.
inline constexpr wchar_t kStagedManifest[] = L"Temp\\UpdateManifest.dat";
inline constexpr wchar_t kStagedSignature[] = L"Temp\\UpdateManifest.sig";
inline constexpr wchar_t kHashList[] = L"Temp\\UpdateHashList.dat";

// 0 when the update is ready, 1 when it failed (the board says which state).
int PrepareUpdate(const CUpdateTransfer& channel, const std::wstring& channelFolder, const std::wstring& publicKey,
                  CStatusBoard& board);
