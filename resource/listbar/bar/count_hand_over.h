// How a row's count query reports. The engine may complete a count on one of
// its worker threads, and it may complete one whose task could no longer be
// cancelled (CancelTask answers 0 then), even after the row is gone. So the
// completion never touches the row: it reads the answer into an SCountAnswer
// where it runs, and a worker hands that record to the UI thread by sending
// message 10031 to the row's owner window (the main frame runs the event
// source it carries). There, and only there, the row is looked up by its
// listener reference (address and serial): a row that is gone gets nothing.
// The answer carries the task and round it belongs to, so the row can tell a
// late answer of an older round from the one it awaits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "resource/card/listener.h"
#include "platform/win/win_types.h"

inline constexpr UINT kRunCountHandOverMessage = 10031;

struct SCountAnswer {
  uint32_t task = 0;
  int which = 0;  // which of the row's counts
  int round = 0;
  bool ok = false;
  int count = 0;
};

// What a row implements to receive its answers, on the UI thread.
class ICountTaker {
 public:
  virtual ~ICountTaker() = default;
  virtual void TakeCount(const SCountAnswer& answer) = 0;
};

using CountReader = std::optional<int> (*)(const char* reply, int length);

struct SCountQuery {
  std::wstring url;
  int which = 0;
  int round = 0;
  CountReader read = nullptr;
  bool onWorker = false;  // completed on an engine worker and handed over by 10031
  bool contentSource = false;  // asked of the outside content source's host
};

// Queues the query for `row` (an IListener that is an ICountTaker); the task id, 0 when not queued.
uint32_t QueueCount(IListener* row, HWND owner, const SCountQuery& query);
// Cancels a pending task; nothing for 0.
void CancelCountTask(uint32_t task);
