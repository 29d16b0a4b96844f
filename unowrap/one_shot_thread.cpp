#include "unowrap/one_shot_thread.h"

#include <condition_variable>
#include <mutex>

namespace UNO {
namespace {

std::mutex g_lock;
std::condition_variable g_idle;
int g_running = 0;

void Finished() {
  std::lock_guard<std::mutex> hold(g_lock);
  if (--g_running == 0) {
    g_idle.notify_all();
  }
}

}  // namespace

void COneShotThread::Start(COneShotThread* thread) {
  {
    std::lock_guard<std::mutex> hold(g_lock);
    ++g_running;
  }
  if (!thread->createSuspended()) {
    delete thread;
    Finished();
    return;
  }
  thread->resume();
}

bool COneShotThread::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(g_lock);
  return g_idle.wait_for(hold, timeout, [] { return g_running == 0; });
}

void COneShotThread::run() { Work(); }

void COneShotThread::onTerminated() {
  delete this;
  Finished();
}

}  // namespace UNO
