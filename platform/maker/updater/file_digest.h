// SHA-256 of bytes and of files, as lower-case hexadecimal text.
#pragma once

#include <optional>
#include <string>

std::string Sha256Hex(const std::string& bytes);
// Empty when the file cannot be read.
std::optional<std::string> Sha256HexOfFile(const std::wstring& path);
