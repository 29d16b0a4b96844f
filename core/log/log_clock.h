// Where the log takes its time: local date and time for the stamps and file
// names, and the millisecond tick for the buffered channel's age. Tests give a
// clock of their own to cross midnight or ten minutes without waiting.
#pragma once

#include "platform/win/win_types.h"

struct SLogTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class ILogClock {
 public:
  virtual ~ILogClock() = default;
  virtual SLogTime LocalNow() const = 0;
  virtual DWORD Tick() const = 0;
};

// Local time of the machine and GetTickCount; one shared instance.
const ILogClock& SystemLogClock();
