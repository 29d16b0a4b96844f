// Version names of upgrade packages: "ver" and four non-empty components
// joined by three dots ("ver1.11.7.r4100_1702"); the package file is the name
// followed by ".exe". A package is taken, automatically or when the teacher
// picks one, only when its name is a version name with the built-in major and
// minor numbers, so a package the teacher picked is also found at the next start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const wchar_t* kBuiltInVersionName = L"ver1.11.0.r3862_1633";

bool IsAllDigits(const std::wstring& text);
// Exactly three dots, none first, none last, none next to another; the index
// of the second dot is written once it is found and accepted.
bool CheckVersionDots(const std::wstring& text, size_t* secondDot);
bool IsVersionName(const std::wstring& text);
// The first two dot-separated components as decimal numbers that fit int32.
bool ParseVersionNumbers(const std::wstring& text, std::vector<int32_t>* numbers);
bool SameMajorMinor(const std::vector<int32_t>& a, const std::vector<int32_t>& b);
bool MatchesBuiltInVersion(const std::wstring& versionName, const std::vector<int32_t>& builtIn);
// The rule for a package file's name, with or without its folder: a version
// name with the built-in major and minor numbers, then ".exe".
bool IsMatchingPackageName(const std::wstring& fileName);
// "1.11.0.r3862": the built-in name without "ver" and without "_" and what follows.
std::wstring GetProgramVersion();
// The first matching package file in the upgrade folder, in ascending name order; empty when none.
std::wstring FindUpgradePackage();
