// Text conversion, number formatting and path helpers of the content-service
// transfers. Paths are taken in the Windows form the callers build (either
// separator accepted); none of these throws: bad input gives an empty result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::wstring Utf8CStringToWide(const char* text);
std::string WideCStringToUtf8(const wchar_t* text);
std::string IntToDecimalString(int32_t value);
std::string UInt64ToDecimalString(uint64_t value);
// The running program's folder with its closing separator.
std::wstring GetModuleFolder();
std::string GetModuleFolderUtf8();
// "C:\a/b" gives C:, a and b; a closing separator adds no component.
void SplitFolderComponents(const std::wstring& path, std::vector<std::wstring>& components);
void CreateFolderTree(const std::wstring& folder);
std::wstring GetFileNameOfPath(const std::wstring& path);
std::wstring GetParentFolderPath(const std::wstring& path);
