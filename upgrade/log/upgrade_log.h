// The assistant's log lines, written through the maker's default logger with
// the source unit's name and line. Levels: 7 progress and trace, 3 rejected input.
#pragma once

#include "platform/maker/tallylog/tallylog.h"

inline constexpr int kLogTrace = 7;
inline constexpr int kLogRejected = 3;

#define UPGRADE_LOG(source, level, className, ...) \
  GetDefaultLog()->Write(source, __LINE__, level, className, __VA_ARGS__)
