// The start-up password that guards the program on a shared classroom
// computer. It is stored in Config.ini as Option/password, scrambled into
// pairs of capital letters by a 16-bit key, multiplier and addend; those three
// are settings (Option/passwordKey, passwordMultiplier, passwordAddend) with
// the program's defaults, since a stored password can only be read with the
// values that wrote it. The settings store keeps the scrambled value
// protected for the current user, so the clear text never reaches the disk.
//
// Passwords are ASCII letters and digits, at most 129 characters: the stored
// value is read into 260 characters, two per password character.
#pragma once

#include <cstdint>
#include <string>

inline constexpr size_t kMaxStartupPasswordLength = 129;

struct SScramblerConstants {
  uint16_t key;
  uint16_t multiplier;
  uint16_t addend;
};

// The constants from the settings, each its default when missing or not a 16-bit number.
SScramblerConstants ReadScramblerConstants();

std::wstring ScrambleStartupPassword(const std::wstring& text, uint16_t key, const SScramblerConstants& constants);
// A last unpaired letter is ignored.
std::wstring UnscrambleStartupPassword(const std::wstring& scrambled, uint16_t key,
                                       const SScramblerConstants& constants);

std::wstring ReadStartupPassword();
// An empty text removes the password.
bool WriteStartupPassword(const std::wstring& text);

bool IsStartupPasswordText(const std::wstring& text);  // letters and digits only
// Compares in time that does not depend on where the texts differ.
bool SameStartupPassword(const std::wstring& typed, const std::wstring& stored);
