// CStartupWatch: the start-up watch thread. Once the frame shows, it runs the
// classroom plug-in's presence check again, waits, then asks the plug-in host
// once a second, at most 200 times, whether the plug-in's components are
// unpacked; the first "finished" that also asks for notice raises event 1045
// on the event bus (sent through the main window) and ends the watch. A
// "finished" without that flag is asked again at once, any other answer waits
// one more pause first.
//
// The Part lets the thread run on by itself; here its owner (the application
// object) stops and joins it at exit, and every pause ends early then, so an
// exiting program never waits out the watch nor meets it raising an event on
// a bus that is going away.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct SStartupWatchTiming {
  std::chrono::milliseconds firstPause{3000};
  std::chrono::milliseconds pause{1000};
  int attempts = 200;
};

class CStartupWatch {
 public:
  explicit CStartupWatch(SStartupWatchTiming timing = {}) : m_timing(timing) {}
  ~CStartupWatch() { Stop(); }
  CStartupWatch(const CStartupWatch&) = delete;
  CStartupWatch& operator=(const CStartupWatch&) = delete;

  void Start();
  // Ends the watch at its next pause, or at once when it is pausing, and joins it.
  void Stop();

 private:
  void Run();
  // False when the watch was stopped meanwhile.
  bool Pause(std::chrono::milliseconds length);

  SStartupWatchTiming m_timing;
  std::mutex m_lock;
  std::condition_variable m_wake;
  bool m_stopping = false;
  std::thread m_thread;
};
