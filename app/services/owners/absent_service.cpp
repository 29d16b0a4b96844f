#include "app/services/owners/absent_service.h"

#include "core/log/log.h"

void LogAbsentService(const wchar_t* owner, const wchar_t* member) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Service absent: %s.%s", owner, member);
}
