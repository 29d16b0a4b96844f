// CCefIpcQueue: pages in the embedded browser call the classroom plug-in's
// native method; the frame posts each call here with the page's window, and
// one worker hands the calls to the plug-in strictly one at a time, in posting
// order, answering each page through the browser library ("{}" when the
// plug-in gives nothing). A plug-in call may take long, so it runs off the UI
// thread.
//
// Threads: Post on the UI thread, the worker is the only consumer; the lock is
// never held during a plug-in or browser call. The frame starts the worker when
// its window is made and stops it at its close, the worker ending after the
// call under way (joined at exit); calls still queued then are never answered.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/services/frame_services.h"

class IKyrPlayer;

struct CefIpcMessage {
  static constexpr int kForwardedCall = 10;
  HWND page = nullptr;
  int kind = kForwardedCall;
  std::string request;  // UTF-8
};

class CCefIpcQueue : public ICefIpcQueue {
 public:
  // The page's answer: its window, the method name, the answer text.
  using Answer = std::function<void(HWND, const std::wstring&, const std::wstring&)>;

  // The program's queue: the installed plug-in host, answers through the browser library.
  static CCefIpcQueue* GetInstance();
  CCefIpcQueue(std::function<IKyrPlayer&()> plugin, Answer answer);
  ~CCefIpcQueue() override;

  void Start() override;
  void SignalStop() override;
  void Post(const std::string& json, HWND page) override;

 private:
  void CefIpcThreadProc();
  bool TakeMessage(CefIpcMessage& message);
  void Forward(const CefIpcMessage& message);

  std::function<IKyrPlayer&()> m_plugin;
  Answer m_answer;
  HANDLE m_queued = nullptr;
  HANDLE m_stop = nullptr;
  std::mutex m_queueLock;
  std::deque<CefIpcMessage> m_messages;
  std::thread m_worker;
};
