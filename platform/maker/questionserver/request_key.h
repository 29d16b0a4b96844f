// The per-start key that admits a request: only the program that started the
// server reads it, from the port file its own user alone can open, so another
// local user's process cannot use the pages, the copy route or /close. The
// program sends it as a header; a page it opens carries it once in the query
// ("key"), and the answer sets it as a cookie of the server's own origin, so
// the page's own requests carry it from then on.
#pragma once

#include <httplib.h>

#include <string>

namespace questionserver {

inline constexpr const char* kKeyHeader = "X-Question-Key";

// A fresh key of random hex digits; empty when no randomness could be read.
std::string MakeRequestKey();

// True when the request carries the key; a key taken from the query is set
// as the cookie on the answer.
bool AdmitRequest(const std::string& key, const httplib::Request& request, httplib::Response& response);

}  // namespace questionserver
