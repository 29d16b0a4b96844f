#include "platform/win/thread_queue.h"

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <unordered_map>

#include "platform/win/clock.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window_directory.h"
#include "platform/win/window_table.h"

namespace orva::win {

namespace {

// A thread that has not looked at its queue for this long counts as hung.
constexpr uint64_t kHungAfterMs = 5000;

// How long a waiting thread looks for a wake before it sleeps in poll; a yield
// that took a time slice's length, and how long the thread then only sleeps.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(50);
constexpr auto kLongYield = std::chrono::milliseconds(1);
constexpr auto kNoSpinAfterLongYield = std::chrono::milliseconds(20);

class CQueueRegistry {
 public:
  static CQueueRegistry& Instance() {
    static auto* registry = new CQueueRegistry;  // outlives every thread's queue
    return *registry;
  }
  void Add(const std::shared_ptr<CThreadQueue>& queue) {
    std::lock_guard guard(m_lock);
    m_queues[queue->ThreadId()] = queue;
  }
  void Remove(DWORD threadId) {
    std::lock_guard guard(m_lock);
    m_queues.erase(threadId);
  }
  std::shared_ptr<CThreadQueue> Find(DWORD threadId) {
    std::lock_guard guard(m_lock);
    auto found = m_queues.find(threadId);
    return found == m_queues.end() ? nullptr : found->second.lock();
  }

 private:
  std::mutex m_lock;
  std::unordered_map<DWORD, std::weak_ptr<CThreadQueue>> m_queues;
};

// Set once the thread's queue is gone. A plain flag has no destructor, so it
// still answers after the thread's other thread-local objects went: the main
// thread's go before the process's exit routines run, and those still pump.
thread_local bool t_queueEnded = false;

// Closes the thread's queue and removes its windows when the thread ends.
struct SQueueHolder {
  std::shared_ptr<CThreadQueue> queue;
  ~SQueueHolder() {
    if (!queue) {
      return;
    }
    CQueueRegistry::Instance().Remove(queue->ThreadId());
    queue->Close();
    CWindowTable& table = CWindowTable::Instance();
    for (HWND window : table.WindowsOfThread(queue->ThreadId())) {
      CWindowDirectory::Withdraw(window);
      table.Remove(window);
    }
    queue.reset();
    t_queueEnded = true;
  }
};

thread_local SQueueHolder t_holder;

// What a thread whose queue is gone finds: closed, so it takes nothing and
// holds nothing; kept for the whole process, since exit routines reach it.
const std::shared_ptr<CThreadQueue>& EndedQueue() {
  static const auto* ended = new std::shared_ptr<CThreadQueue>([] {
    auto queue = std::make_shared<CThreadQueue>(0);
    queue->Close();
    return queue;
  }());
  return *ended;
}

}  // namespace

CThreadQueue::CThreadQueue(DWORD threadId)
    : m_threadId(threadId), m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), m_lastActive(GetTickCount64()) {}

CThreadQueue::~CThreadQueue() {
  Close();
  if (m_wakeFd >= 0) {
    ::close(m_wakeFd);
  }
}

const std::shared_ptr<CThreadQueue>& CThreadQueue::Current() {
  if (t_queueEnded) {
    return EndedQueue();
  }
  if (!t_holder.queue) {
    t_holder.queue = std::make_shared<CThreadQueue>(GetCurrentThreadId());
    CQueueRegistry::Instance().Add(t_holder.queue);
  }
  return t_holder.queue;
}

std::shared_ptr<CThreadQueue> CThreadQueue::OfThread(DWORD threadId) {
  return CQueueRegistry::Instance().Find(threadId);
}

bool CThreadQueue::Post(const MSG& msg) {
  {
    std::lock_guard guard(m_lock);
    if (m_closed) {
      return false;
    }
    m_posted.push_back(msg);
  }
  Wake();
  return true;
}

bool CThreadQueue::Send(std::shared_ptr<CSentMessage> message) {
  {
    std::lock_guard guard(m_lock);
    if (m_closed) {
      return false;
    }
    m_sent.push_back(std::move(message));
  }
  Wake();
  return true;
}

bool CThreadQueue::SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  uint64_t due = GetTickCount64() + elapse;
  {
    std::lock_guard guard(m_lock);
    if (m_closed) {
      return false;
    }
    auto same = std::find_if(m_timers.begin(), m_timers.end(),
                             [&](const STimer& timer) { return timer.window == window && timer.id == id; });
    if (same != m_timers.end()) {
      *same = STimer{window, id, elapse, procedure, due};
    } else {
      m_timers.push_back(STimer{window, id, elapse, procedure, due});
    }
  }
  Wake();  // the owning thread may be waiting for a later deadline
  return true;
}

bool CThreadQueue::KillTimer(HWND window, UINT_PTR id) {
  std::lock_guard guard(m_lock);
  auto erased = std::erase_if(m_timers, [&](const STimer& timer) { return timer.window == window && timer.id == id; });
  return erased > 0;
}

void CThreadQueue::ForgetWindow(HWND window) {
  std::lock_guard guard(m_lock);
  std::erase_if(m_timers, [&](const STimer& timer) { return timer.window == window; });
  std::erase_if(m_posted, [&](const MSG& msg) { return msg.hwnd == window; });
}

bool CThreadQueue::IsHung() const {
  if (m_waiting.load()) {
    return false;
  }
  return GetTickCount64() - m_lastActive.load() > kHungAfterMs;
}

// The eventfd is written only while the owner is in poll: a wake that finds it
// busy leaves the flag, which the owner sees before it would sleep. Both sides
// store their own flag before loading the other's (sequentially consistent), so
// at least one of them sees the other: no wake is lost between them.
void CThreadQueue::Wake() {
  m_signalled.store(true);
  if (m_waiting.load()) {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof(one));
  }
}

void CThreadQueue::ClearWake() {
  m_signalled.store(false);
  NoteActive();
}

void CThreadQueue::PostQuit(int exitCode) {
  {
    std::lock_guard guard(m_lock);
    m_quitCode = exitCode;
  }
  Wake();
}

bool CThreadQueue::ServeSentMessages() {
  bool served = false;
  for (;;) {
    std::shared_ptr<CSentMessage> next;
    {
      std::lock_guard guard(m_lock);
      if (m_sent.empty()) {
        return served;
      }
      next = std::move(m_sent.front());
      m_sent.pop_front();
    }
    next->Run();
    served = true;
  }
}

bool CThreadQueue::Take(MSG* msg, const SMessageFilter& filter, bool remove) {
  if (TakePosted(msg, filter, remove)) {
    return true;
  }
  {
    std::lock_guard guard(m_lock);
    if (m_quitCode) {
      *msg = MSG{};
      msg->message = WM_QUIT;
      msg->wParam = static_cast<WPARAM>(*m_quitCode);
      msg->time = GetTickCount();
      if (remove) {
        m_quitCode.reset();
      }
      return true;
    }
  }
  return TakeTimer(msg, filter, remove);
}

bool CThreadQueue::TakePosted(MSG* msg, const SMessageFilter& filter, bool remove) {
  std::lock_guard guard(m_lock);
  auto found = std::find_if(m_posted.begin(), m_posted.end(),
                            [&](const MSG& candidate) { return MatchesFilter(candidate, filter); });
  if (found == m_posted.end()) {
    return false;
  }
  *msg = *found;
  if (remove) {
    m_posted.erase(found);
  }
  return true;
}

bool CThreadQueue::TakeTimer(MSG* msg, const SMessageFilter& filter, bool remove) {
  uint64_t now = GetTickCount64();
  std::lock_guard guard(m_lock);
  for (STimer& timer : m_timers) {
    MSG candidate{};
    candidate.hwnd = timer.window;
    candidate.message = WM_TIMER;
    candidate.wParam = timer.id;
    candidate.lParam = reinterpret_cast<LPARAM>(timer.procedure);
    candidate.time = static_cast<DWORD>(now);
    if (timer.due > now || !MatchesFilter(candidate, filter)) {
      continue;
    }
    *msg = candidate;
    if (remove) {
      timer.due = now + timer.elapse;
    }
    return true;
  }
  return false;
}

std::optional<uint64_t> CThreadQueue::NextTimerDue() const {
  std::lock_guard guard(m_lock);
  std::optional<uint64_t> next;
  for (const STimer& timer : m_timers) {
    if (!next || timer.due < *next) {
      next = timer.due;
    }
  }
  return next;
}

// A wake often follows within microseconds: an answer to a send, or the next
// send of a busy sender. Looking for it a little while, giving the processor
// to others between looks, spares both sides a sleep in poll and a wake-up
// through the kernel. On a loaded machine a yield hands the processor away for
// a whole time slice, while a thread asleep in poll would run as soon as it is
// woken: so a yield that kept the thread off the processor for a time slice
// stops spinning for a while. Shorter yields are common even on a quiet
// machine once a program's busy threads outnumber its processors; those keep
// the spin, which still pays there.
bool CThreadQueue::SpinUntilSignalled() {
  auto now = std::chrono::steady_clock::now();
  if (now < m_spinAgainAt) {
    return false;
  }
  const auto until = now + kSpinBeforeSleep;
  while (!m_signalled.load()) {
    ::sched_yield();
    const auto before = now;
    now = std::chrono::steady_clock::now();
    if (now - before > kLongYield) {
      m_spinAgainAt = now + kNoSpinAfterLongYield;
      return m_signalled.load();
    }
    if (now >= until) {
      return m_signalled.load();
    }
  }
  return true;
}

void CThreadQueue::Wait(std::optional<uint64_t> deadline, bool withTimers, int fd) {
  // A wait on another process's socket has no flag to look at.
  if (fd < 0 && SpinUntilSignalled()) {
    NoteActive();
    return;
  }
  if (withTimers) {
    std::optional<uint64_t> timerDue = NextTimerDue();
    if (timerDue && (!deadline || *timerDue < *deadline)) {
      deadline = timerDue;
    }
  }
  int timeoutMs = -1;
  if (deadline) {
    uint64_t now = GetTickCount64();
    timeoutMs = *deadline <= now ? 0 : static_cast<int>(std::min<uint64_t>(*deadline - now, 1u << 30));
  }
  m_waiting.store(true);
  if (!m_signalled.load()) {
    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {fd, POLLIN, 0}};
    ::poll(fds, fd >= 0 ? 2 : 1, timeoutMs);
    if (fds[0].revents & POLLIN) {
      uint64_t count = 0;
      [[maybe_unused]] ssize_t got = ::read(m_wakeFd, &count, sizeof(count));
    }
  }
  m_waiting.store(false);
  NoteActive();
}

void CThreadQueue::NoteActive() { m_lastActive = GetTickCount64(); }

void CThreadQueue::Close() {
  std::deque<std::shared_ptr<CSentMessage>> pending;
  {
    std::lock_guard guard(m_lock);
    m_closed = true;
    pending.swap(m_sent);
    m_posted.clear();
    m_timers.clear();
  }
  for (auto& message : pending) {
    message->Abandon();
  }
}

bool MatchesFilter(const MSG& msg, const SMessageFilter& filter) {
  if (filter.min != 0 || filter.max != 0) {
    if (msg.message < filter.min || msg.message > filter.max) {
      return false;
    }
  }
  if (filter.window == nullptr) {
    return true;
  }
  if (filter.window == reinterpret_cast<HWND>(-1)) {
    return msg.hwnd == nullptr;
  }
  return msg.hwnd != nullptr && CWindowTable::Instance().IsSelfOrDescendant(msg.hwnd, filter.window);
}

}  // namespace orva::win
