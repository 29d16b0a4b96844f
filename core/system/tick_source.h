// The millisecond tick that animations and toasts step by. It is the system's
// tick count; tests put a counter of their own in its place for their lifetime,
// so fades and slides advance exactly as far as the test drives them.
// UI thread only, like everything that reads it.
#pragma once

#include <functional>

#include "platform/win/win_types.h"

namespace orva {

DWORD CurrentTick();

// Replaces the tick for its lifetime; the one replaced comes back afterwards.
class CScopedTickSource {
 public:
  explicit CScopedTickSource(std::function<DWORD()> tick);
  ~CScopedTickSource();
  CScopedTickSource(const CScopedTickSource&) = delete;
  CScopedTickSource& operator=(const CScopedTickSource&) = delete;

 private:
  std::function<DWORD()> m_previous;
};

}  // namespace orva
