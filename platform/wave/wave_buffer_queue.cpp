#include "platform/wave/wave_buffer_queue.h"

#include <algorithm>
#include <cstring>

namespace orva::wave {

CWaveBufferQueue::CWaveBufferQueue(DoneHandler onDone)
    : m_onDone(std::move(onDone)), m_completer([this] { DeliverDone(); }) {}

CWaveBufferQueue::~CWaveBufferQueue() {
  {
    std::lock_guard lock(m_mutex);
    m_ending = true;
  }
  m_changed.notify_all();
  m_completer.join();
}

void CWaveBufferQueue::Add(WAVEHDR* header) {
  {
    std::lock_guard lock(m_mutex);
    header->dwFlags = (header->dwFlags | WHDR_INQUEUE) & ~WHDR_DONE;
    header->dwBytesRecorded = 0;
    m_queued.push_back(header);
  }
  NotifyChange();
}

void CWaveBufferQueue::Reset() {
  {
    std::lock_guard lock(m_mutex);
    while (!m_queued.empty()) {
      FinishFront();
    }
    ++m_resets;
  }
  m_changed.notify_all();
  NotifyChange();
}

void CWaveBufferQueue::SetChangeHandler(ChangeHandler onChange) {
  std::lock_guard lock(m_mutex);
  m_onChange = std::move(onChange);
}

void CWaveBufferQueue::NotifyChange() {
  ChangeHandler onChange;
  {
    std::lock_guard lock(m_mutex);
    onChange = m_onChange;
  }
  if (onChange) {
    onChange();
  }
}

size_t CWaveBufferQueue::QueuedBytes() {
  std::lock_guard lock(m_mutex);
  size_t bytes = 0;
  for (const WAVEHDR* header : m_queued) {
    bytes += header->dwBufferLength;
  }
  return bytes - (m_queued.empty() ? 0 : m_frontOffset);
}

uint64_t CWaveBufferQueue::Resets() {
  std::lock_guard lock(m_mutex);
  return m_resets;
}

void CWaveBufferQueue::Flush() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_done.empty() && !m_delivering; });
}

void CWaveBufferQueue::Capture(const uint8_t* pcm, size_t bytes) {
  bool finished = false;
  {
    std::lock_guard lock(m_mutex);
    while (bytes > 0 && !m_queued.empty()) {
      WAVEHDR* front = m_queued.front();
      size_t room = front->dwBufferLength - m_frontOffset;
      size_t take = std::min(room, bytes);
      std::memcpy(front->lpData + m_frontOffset, pcm, take);
      m_frontOffset += take;
      front->dwBytesRecorded = static_cast<DWORD>(m_frontOffset);
      pcm += take;
      bytes -= take;
      if (m_frontOffset == front->dwBufferLength) {
        FinishFront();
        finished = true;
      }
    }
  }
  if (finished) {
    m_changed.notify_all();
  }
}

void CWaveBufferQueue::Play(uint8_t* pcm, size_t bytes) {
  bool finished = false;
  {
    std::lock_guard lock(m_mutex);
    while (bytes > 0 && !m_queued.empty()) {
      WAVEHDR* front = m_queued.front();
      size_t left = front->dwBufferLength - m_frontOffset;
      size_t take = std::min(left, bytes);
      std::memcpy(pcm, front->lpData + m_frontOffset, take);
      m_frontOffset += take;
      pcm += take;
      bytes -= take;
      if (m_frontOffset == front->dwBufferLength) {
        FinishFront();
        finished = true;
      }
    }
  }
  std::memset(pcm, 0, bytes);
  if (finished) {
    m_changed.notify_all();
  }
}

void CWaveBufferQueue::FinishFront() {
  WAVEHDR* front = m_queued.front();
  m_queued.pop_front();
  m_frontOffset = 0;
  front->dwFlags = (front->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
  m_done.push_back(front);
}

void CWaveBufferQueue::DeliverDone() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_ending || !m_done.empty(); });
    if (m_done.empty()) {
      return;  // ending, and everything finished has been reported
    }
    WAVEHDR* header = m_done.front();
    m_done.pop_front();
    m_delivering = true;
    lock.unlock();
    m_onDone(header);
    lock.lock();
    m_delivering = false;
    m_changed.notify_all();
  }
}

}  // namespace orva::wave
