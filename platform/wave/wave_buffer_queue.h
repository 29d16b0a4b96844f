// The buffers a program has handed to one open wave device, oldest first, and
// the thread that reports each finished buffer back to the program.
//
// A backend moves audio through Capture (input devices: fills buffers) or Play
// (output devices: drains them, silence where none is queued), from whatever
// context it runs in; both only copy bytes under a short lock. Finished buffers
// go to the completion thread, which calls the device's callback one at a time
// in the order they finished. Destruction delivers what has finished, then joins.
//
// A backend that keeps time by its program rather than by a clock can watch
// the queue: it is told, outside the queue's lock, whenever buffers are added
// or taken back by a reset, and can ask how much the queued buffers hold.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/wave/wave_types.h"

namespace orva::wave {

class CWaveBufferQueue {
 public:
  using DoneHandler = std::function<void(WAVEHDR*)>;
  using ChangeHandler = std::function<void()>;

  explicit CWaveBufferQueue(DoneHandler onDone);
  ~CWaveBufferQueue();
  CWaveBufferQueue(const CWaveBufferQueue&) = delete;
  CWaveBufferQueue& operator=(const CWaveBufferQueue&) = delete;

  void Add(WAVEHDR* header);
  // Returns every queued buffer as finished, with what it holds so far.
  void Reset();
  // Waits until every finished buffer has been reported.
  void Flush();

  void Capture(const uint8_t* pcm, size_t bytes);
  void Play(uint8_t* pcm, size_t bytes);

  // Set before the first buffer is added; called after each Add and Reset.
  void SetChangeHandler(ChangeHandler onChange);
  // Bytes the queued buffers have left: still to be played, or room to capture into.
  size_t QueuedBytes();
  // How many times Reset has taken the queued buffers back.
  uint64_t Resets();

 private:
  void FinishFront();  // queue lock held
  void DeliverDone();

  void NotifyChange();

  DoneHandler m_onDone;
  ChangeHandler m_onChange;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<WAVEHDR*> m_queued;
  std::deque<WAVEHDR*> m_done;
  size_t m_frontOffset = 0;
  uint64_t m_resets = 0;
  bool m_delivering = false;
  bool m_ending = false;
  std::thread m_completer;
};

}  // namespace orva::wave
