#include "core/log/log_clock.h"

#include <ctime>

#include "platform/win/clock.h"

namespace {

class CSystemLogClock : public ILogClock {
 public:
  SLogTime LocalNow() const override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(now.tv_nsec / 1000000)};
  }
  DWORD Tick() const override { return GetTickCount(); }
};

}  // namespace

const ILogClock& SystemLogClock() {
  static const CSystemLogClock clock;
  return clock;
}
