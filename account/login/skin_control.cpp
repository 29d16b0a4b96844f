#include "account/login/skin_control.h"

#include <string>

#include "core/log/log.h"

namespace account_login {

void ReportMissingControl(const wchar_t* name, const wchar_t* interfaceName) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"skin lacks control %s of class %s", name, interfaceName);
  std::wstring what = std::wstring(L"skin lacks ") + name;
  throw std::logic_error(std::string(what.begin(), what.end()));
}

}  // namespace account_login
