#include "platform/win/wait.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/futex.h"
#include "platform/win/handle_table.h"
#include "platform/win/kernel_object.h"

namespace orva::win {

namespace {

using Clock = CWaitableObject::Clock;
using Objects = std::vector<std::shared_ptr<CWaitableObject>>;

std::atomic<uint32_t> g_processWord{0};
// Keeps two waits for all objects from taking halves of the same set.
std::mutex g_takeAllLock;

constexpr auto kFirstPollSlice = std::chrono::milliseconds(1);
constexpr auto kLongestPollSlice = std::chrono::milliseconds(16);

DWORD Result(DWORD base, size_t index) { return base + static_cast<DWORD>(index); }

std::optional<DWORD> TakeAny(const Objects& objects, const std::vector<uint32_t>& tokens) {
  for (size_t i = 0; i < objects.size(); ++i) {
    switch (objects[i]->TryTake(tokens[i])) {
      case CWaitableObject::Taken::Yes:
        return Result(WAIT_OBJECT_0, i);
      case CWaitableObject::Taken::Abandoned:
        return Result(WAIT_ABANDONED_0, i);
      case CWaitableObject::Taken::No:
        break;
    }
  }
  return std::nullopt;
}

std::optional<DWORD> TakeAll(const Objects& objects, const std::vector<uint32_t>& tokens) {
  std::lock_guard guard(g_takeAllLock);
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]->IsSignaled(tokens[i])) {
      return std::nullopt;
    }
  }
  std::optional<size_t> abandoned;
  for (size_t i = 0; i < objects.size(); ++i) {
    CWaitableObject::Taken taken = objects[i]->TryTake(tokens[i]);
    if (taken == CWaitableObject::Taken::No) {
      // Another process took it between the check and the take: give the rest back.
      for (size_t j = 0; j < i; ++j) {
        objects[j]->GiveBack();
      }
      return std::nullopt;
    }
    if (taken == CWaitableObject::Taken::Abandoned && !abandoned) {
      abandoned = i;
    }
  }
  return abandoned ? Result(WAIT_ABANDONED_0, *abandoned) : WAIT_OBJECT_0;
}

class CWaitPlan {
 public:
  CWaitPlan(const Objects& objects, DWORD milliseconds) : m_objects(objects) {
    if (milliseconds != INFINITE) {
      m_deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    }
    bool single = objects.size() == 1;
    m_word = single ? &objects[0]->ChangeWord() : &g_processWord;
    m_polls = std::any_of(objects.begin(), objects.end(), [single](const auto& object) {
      return object->NeedsPolling() || (!single && object->ChangesFromOutside());
    });
  }

  uint32_t Seen() const { return m_word->load(); }
  bool Expired() const { return m_deadline != Clock::time_point::max() && Clock::now() >= m_deadline; }

  void Sleep(uint32_t seen) {
    Clock::time_point until = m_deadline;
    for (const auto& object : m_objects) {
      if (auto due = object->DueTime()) {
        until = std::min(until, *due);
      }
    }
    Clock::time_point now = Clock::now();
    if (m_polls) {
      until = std::min(until, now + m_slice);
      m_slice = std::min(m_slice * 2, std::chrono::duration_cast<std::chrono::nanoseconds>(kLongestPollSlice));
    }
    auto timeout = until == Clock::time_point::max() ? std::chrono::nanoseconds(std::chrono::hours(1)) : until - now;
    FutexWait(*m_word, seen, std::chrono::duration_cast<std::chrono::nanoseconds>(timeout));
  }

 private:
  const Objects& m_objects;
  Clock::time_point m_deadline = Clock::time_point::max();  // max: no time-out
  std::atomic<uint32_t>* m_word = nullptr;
  bool m_polls = false;
  std::chrono::nanoseconds m_slice = kFirstPollSlice;
};

DWORD WaitForObjects(const Objects& objects, bool waitAll, DWORD milliseconds) {
  std::vector<uint32_t> tokens;
  for (const auto& object : objects) {
    tokens.push_back(object->WaitToken());
  }
  CWaitPlan plan(objects, milliseconds);
  for (;;) {
    uint32_t seen = plan.Seen();
    std::optional<DWORD> result = waitAll ? TakeAll(objects, tokens) : TakeAny(objects, tokens);
    if (result) {
      return *result;
    }
    if (plan.Expired()) {
      return WAIT_TIMEOUT;
    }
    plan.Sleep(seen);
  }
}

}  // namespace

void NotifyChanged(std::atomic<uint32_t>& word) {
  word.fetch_add(1);
  FutexWakeAll(word);
  g_processWord.fetch_add(1);
  FutexWakeAll(g_processWord);
}

}  // namespace orva::win

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  using namespace orva::win;
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  Objects objects;
  for (DWORD i = 0; i < count; ++i) {
    auto object = CHandleTable::GetInstance().FindAs<CWaitableObject>(handles[i]);
    if (!object) {
      return WAIT_FAILED;
    }
    objects.push_back(std::move(object));
  }
  return WaitForObjects(objects, waitAll != FALSE, milliseconds);
}
