// The one queue on which local picture cards have their thumbnails made:
// decoding and scaling a large photo takes far too long for the UI thread,
// and a thread per card would start hundreds at once for a full folder. One
// worker takes the jobs in order; a full queue refuses more (the card keeps
// its skin's picture). Each job's answer runs on the UI thread that first
// used the queue, through a window of the queue's own, so the caller checks
// there whether its card still lives. The worker is joined when the process
// ends.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win/win_types.h"

class CThumbnailQueue {
 public:
  using Done = std::function<void(bool made)>;
  static constexpr size_t kJobLimit = 512;

  static CThumbnailQueue& GetInstance();
  ~CThumbnailQueue();
  CThumbnailQueue(const CThumbnailQueue&) = delete;
  CThumbnailQueue& operator=(const CThumbnailQueue&) = delete;

  // Makes target from source (at most width x height, JPEG) unless target exists;
  // false when the queue is full. UI thread.
  bool Add(const std::wstring& source, const std::wstring& target, int width, int height, Done done);

 private:
  struct SJob {
    uint32_t id;
    std::wstring source;
    std::wstring target;
    int width;
    int height;
  };
  CThumbnailQueue() = default;
  void Run();
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Finish(uint32_t id, bool made);

  std::mutex m_lock;
  std::condition_variable m_wake;
  std::deque<SJob> m_jobs;
  std::map<uint32_t, Done> m_waiting;  // UI thread only
  uint32_t m_lastId = 0;
  bool m_stopping = false;
  HWND m_window = nullptr;
  std::thread m_worker;
};
