#include "resource/explorer/explorer_pages.h"

#include <map>
#include <string>

namespace {

std::map<std::wstring, ExplorerPageMaker>& Pages() {
  static std::map<std::wstring, ExplorerPageMaker> pages;
  return pages;
}

}  // namespace

void RegisterExplorerPage(const wchar_t* className, ExplorerPageMaker make) { Pages()[className] = make; }

DuiLib::CControlUI* CreateExplorerPage(const wchar_t* className) {
  auto found = Pages().find(className);
  return found == Pages().end() ? nullptr : found->second();
}
