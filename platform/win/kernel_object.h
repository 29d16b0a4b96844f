// The kernel objects behind HANDLE values: events, mutexes, waitable timers,
// threads, processes, file mappings, snapshots and open registry keys.
//
// Objects are shared: the handle table holds one reference per handle, a thread
// or a wait holds its own while it runs, so closing a handle never frees an
// object that is still in use. A waitable object says whether it is signalled
// and lets a wait take it (an auto-reset event resets, a mutex becomes owned);
// every change bumps a 32-bit change word that waits sleep on (a futex word, in
// shared memory for named objects, so another process's change wakes them).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/win/win_types.h"

namespace orva::win {

class CKernelObject {
 public:
  virtual ~CKernelObject() = default;
};

class CWaitableObject : public CKernelObject {
 public:
  enum class Taken { No, Yes, Abandoned };
  using Clock = std::chrono::steady_clock;

  // A token read when a wait begins; objects that can be set and reset again
  // before a waiter looks (a pulsed manual-reset event) compare it on TryTake.
  virtual uint32_t WaitToken() { return 0; }
  // Takes the object when it is signalled: the wait is satisfied by it.
  virtual Taken TryTake(uint32_t token) = 0;
  // Gives back what TryTake took, when a wait for all objects could not take the rest.
  virtual void GiveBack() {}
  // Whether TryTake would succeed now (a wait for all objects checks first).
  virtual bool IsSignaled(uint32_t token) = 0;

  virtual std::atomic<uint32_t>& ChangeWord() = 0;
  // True when another process can change the object: a wait on several objects
  // sleeps on this process's word, which sees only this process's changes, so it polls.
  virtual bool ChangesFromOutside() const { return false; }
  // True when a change can come without a bump of the object's own word (a
  // mutex whose holder died, a process that ended): even a wait on it alone polls.
  virtual bool NeedsPolling() const { return false; }
  // When the object will signal by itself (a timer's due time).
  virtual std::optional<Clock::time_point> DueTime() { return std::nullopt; }
};

// Bumps an object's change word and wakes every waiter of this process and, for
// a word in shared memory, of other processes.
void NotifyChanged(std::atomic<uint32_t>& word);

}  // namespace orva::win
