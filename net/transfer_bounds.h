// The bounds every libcurl transfer of the program keeps, whichever engine
// runs it: at most ten redirects (a loop would otherwise hold a worker for
// ever), and from an https address only https redirects, so that the
// credentials and answers of a secure request never travel in the clear.
// Answers held in memory are bounded too; the transfer engine's bound is a
// setting with this default.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>

inline constexpr long kMaxRedirects = 10;
inline constexpr uint64_t kDefaultReplyLimit = 64ull << 20;
// Header lines of one answer, redirect answers included.
inline constexpr size_t kHeaderLimit = 256 << 10;

// Follows redirects within the bounds above for the transfer of the URL.
void FollowRedirectsBounded(CURL* easy, const std::string& url);
