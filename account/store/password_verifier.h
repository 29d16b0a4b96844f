// What the users-info cache keeps to recognise a password offline: a salted,
// slow PBKDF2-HMAC-SHA256 digest in a versioned text form
// ("pbkdf2-sha256$<rounds>$<salt>$<digest>", base64 parts). Older caches hold
// the bare MD5 of the password's UTF-16LE text; it is still accepted until the
// next online login replaces it. Comparisons take constant time.
#pragma once

#include <string>

std::wstring MakePasswordVerifier(const std::wstring& password);
bool MatchesPasswordVerifier(const std::wstring& verifier, const std::wstring& password);
// Wipes a secret held in memory before its storage is released.
void WipeSecret(std::wstring& secret);
void WipeSecret(std::string& secret);
