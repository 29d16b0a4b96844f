// Diagnostics of the in-house HTTP library and the content-service SDK go to
// the debugger output only, as "<text>\t[<source>:<line>]\n". The source
// names and line numbers are fixed per message, the same in every build, so
// that a developer's tools can match them.
#pragma once

#include <string>

namespace httplib {

inline constexpr char kRequestSource[] = "utilities\\httplib\\src\\httprequest";
inline constexpr char kSessionSource[] = "utilities\\httplib\\src\\httpsession";
inline constexpr char kConnectionSource[] = "utilities\\httplib\\src\\connection";
inline constexpr char kFileDownloadSource[] = "utilities\\cssdk\\src\\file\\file_download";

void WriteDebugLine(const std::string& text, const char* source, int line);

// The address without its query, which may carry sessions and access keys.
std::string WithoutQuery(const std::string& url);

}  // namespace httplib
