// The "pavlet:" course link that web pages start the program with, in its
// three forms: the class link (a courseware with the teacher's credentials),
// the Orvane link (a courseware for the teacher already signed in) and the
// Pedagon link (credentials alone). Each parse fills what it read so far and
// logs, to the local channel, the check that failed; no log line shows the
// credentials. Stateless; any thread.
#pragma once

#include <string>

struct SCourseLink {
  std::wstring courseId;
  std::wstring secondValue;
  std::wstring mode;
  std::wstring authText;
  std::wstring accessToken;
  std::wstring nonce;
  std::wstring mac;
};

// The decoded credentials hold at most this many bytes; a longer text fails as undecodable.
inline constexpr size_t kCourseLinkAuthLimit = 259;

bool ParseClassLink(const std::wstring& text, SCourseLink& link);
bool ParseOrvaneLink(const std::wstring& text, SCourseLink& link);
bool ParsePedagonLink(const std::wstring& text, SCourseLink& link);
