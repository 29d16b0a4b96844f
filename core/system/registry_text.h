// Text values of the registry as the program writes and reads them: a value is
// stored with exactly its characters (no terminator counted), keys are made
// with the "REG_SZ" class when they do not open, and reads are bounded by the
// byte sizes the callers give. Failures are answered, never thrown.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "platform/win/registry.h"

// Sets a text value (REG_SZ or REG_EXPAND_SZ) on an open key; false when setting failed.
bool SetRegistryText(HKEY key, const wchar_t* name, const std::wstring& value, DWORD type = REG_SZ);

// Opens the key, or makes it when it does not open, and sets each value; false
// when the key could not be had (values that fail are skipped).
bool WriteRegistryKey(HKEY root, const std::wstring& path,
                      std::initializer_list<std::pair<const wchar_t*, std::wstring>> values);

// The text value of a key, read with at most maxBytes of the caller's memory
// (terminator included); nothing when the key does not open or the value
// cannot be read as text.
std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& path, const wchar_t* name,
                                             DWORD maxBytes, REGSAM access = KEY_READ);
