#include "net/httplib/debug_line.h"

#include "platform/win/debug_output.h"

namespace httplib {

void WriteDebugLine(const std::string& text, const char* source, int line) {
  const std::string whole = text + "\t[" + source + ":" + std::to_string(line) + "]\n";
  OutputDebugStringA(whole.c_str());
}

std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

}  // namespace httplib
