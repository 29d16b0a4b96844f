// CLuaJobThread: the receiving side's runner. Jobs from the peer computer
// queue here on the UI thread; one worker thread runs them one at a time, in
// arrival order, and exists only while jobs are queued. Between jobs it keeps
// minimum gaps (a show is not restarted the instant it ended) and waits for
// the UI to report that an action finished (the course is open, the show
// runs) before the next job acts on it.
//
// The worker blocks while a host function delivers on the UI thread, so the
// UI thread never waits for it plainly: Stop ends every wait and joins the
// worker while serving the messages it sends.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <deque>
#include <string>
#include <thread>
#include <utility>

#include "classroom/lua/lua_sync_messages.h"
#include "platform/win/win_types.h"

// Time and waiting as the worker sees them; tests give their own clock.
class ILuaJobPacing {
 public:
  virtual ~ILuaJobPacing() = default;
  virtual DWORD TickCount() = 0;
  // Waits for any of the handles: WAIT_OBJECT_0 + i, or WAIT_TIMEOUT.
  virtual DWORD Wait(DWORD count, const HANDLE* handles, DWORD milliseconds) = 0;
};

class CSystemLuaJobPacing : public ILuaJobPacing {
 public:
  DWORD TickCount() override;
  DWORD Wait(DWORD count, const HANDLE* handles, DWORD milliseconds) override;
};

class CLuaJobThread {
 public:
  using RunJob = std::function<void(const LuaJob&)>;

  CLuaJobThread(RunJob run, ILuaJobPacing& pacing);
  ~CLuaJobThread();
  CLuaJobThread(const CLuaJobThread&) = delete;
  CLuaJobThread& operator=(const CLuaJobThread&) = delete;

  // The events the worker waits for after a job of their name, and the gaps.
  void CreateWaitEvents();
  // UI thread. Starts the worker when none runs; ignored once stopped.
  void Enqueue(LuaJob job);
  // Any thread: the action of that name finished. Nothing when no wait has that name.
  void WakeWaiter(const std::wstring& name);
  // UI thread: queued jobs are dropped, a wait or gap under way ends, the worker is joined.
  void Stop();

 private:
  void LuaThreadProc();
  bool TakeJob(LuaJob& job);
  void KeepGap(const std::wstring& name);
  void WaitForEvent(const std::wstring& name);
  HANDLE WaitEventOf(const std::wstring& name) const;

  RunJob m_run;
  ILuaJobPacing& m_pacing;
  std::mutex m_queueLock;
  std::deque<LuaJob> m_jobs;
  bool m_running = false;
  bool m_stopped = false;
  std::thread m_thread;
  HANDLE m_stop;
  HANDLE m_finished;
  // Built before the first job, read by the worker only afterwards.
  std::map<std::wstring, HANDLE> m_waitEvents;
  std::map<std::pair<std::wstring, std::wstring>, DWORD> m_minimumGaps;
  // The worker's own.
  DWORD m_lastJobEnd = 0;
  std::wstring m_previousJob;
};
