/*
 * Cuts the page path out of an address, then returns it only if it is neither rooted nor climbing.
 */
#include "ppt/controller/tool_page_path.h"

#include <algorithm>

namespace {

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

}  // namespace

std::wstring ToolPagePath(const std::wstring& address) {
  const size_t main = address.find(L"main=/");
  const size_t sys = address.rfind(L"sys=");
  if (main == std::wstring::npos || sys == std::wstring::npos || main + 6 >= sys) return {};
  std::wstring path = address.substr(main + 6, sys - 1 - (main + 6));
  std::replace(path.begin(), path.end(), L'/', L'\\');
  const bool rooted = !path.empty() && (path[0] == L'\\' || (path.size() > 1 && path[1] == L':'));
  const bool climbs = path == L".." || path.rfind(L"..\\", 0) == 0 || Contains(path, L"\\..\\") ||
                      (path.size() >= 3 && path.compare(path.size() - 3, 3, L"\\..") == 0);
  return rooted || climbs ? std::wstring() : path;
}

