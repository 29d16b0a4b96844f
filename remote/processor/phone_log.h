// The phone link's log lines go to the program's dated local log.
#pragma once

#include "core/log/log.h"

template <typename... Values>
void PhoneLog(const wchar_t* format, Values... values) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, values...);
}
