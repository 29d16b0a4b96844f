// The lock every use of the layer's X connection takes, requests and event
// reads alike, so that no thread ever waits for events inside Xlib.
//
// Xlib lets one thread wait for events while others make requests, but a
// request whose reply comes after an X error hands the error to the error
// handler with the connection unlocked; the waiting thread can take the
// connection meanwhile and Xlib then aborts on its own bookkeeping. So the
// reader waits on the connection's socket outside Xlib, and reads events only
// under this lock.
//
// A request made on another thread may pull events off the socket while it
// waits for its reply; they then sit in Xlib's queue with the socket quiet.
// Letting go of the lock after such a request wakes the reader.
#pragma once

#include <X11/Xlib.h>

#include <mutex>

namespace orva::win {

class CX11RequestLock {
 public:
  CX11RequestLock();
  ~CX11RequestLock();
  CX11RequestLock(const CX11RequestLock&) = delete;
  CX11RequestLock& operator=(const CX11RequestLock&) = delete;

  // Before the first lock that makes requests on `display`.
  void Attach(Display* display);

  void lock();
  void unlock();

  // Reader thread, without the lock: returns once the socket has something to
  // read or a thread left events queued.
  void AwaitEvents();

 private:
  std::mutex m_mutex;
  Display* m_display = nullptr;
  int m_wake = -1;  // an event counter the reader polls beside the socket
};

}  // namespace orva::win
