// The user-centre error names the account requests may get back, with the ids
// of their messages in the language tables.
#pragma once

#include <optional>
#include <string>

// First entry whose name equals the given one exactly (case-sensitive).
std::optional<int> FindUCErrorCode(const std::wstring& name);
