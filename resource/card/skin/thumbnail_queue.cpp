#include "resource/card/skin/thumbnail_queue.h"

#include <unistd.h>

#include <filesystem>

#include "core/image/image_helpers.h"
#include "core/text/program_paths.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

constexpr UINT kThumbnailMadeMessage = WM_APP + 0x131;

// Made under a name of this process's own and renamed, so a card never shows half a thumbnail.
bool MakeThumbnail(const std::wstring& source, const std::wstring& target, int width, int height) {
  std::error_code error;
  if (std::filesystem::exists(ToFsPath(target), error)) return true;
  const std::wstring partial = target + L"." + std::to_wstring(getpid()) + L".part";
  if (!ResizeImageFile(source, partial, height, width, L"image/jpeg")) return false;
  std::filesystem::rename(ToFsPath(partial), ToFsPath(target), error);
  if (error) std::filesystem::remove(ToFsPath(partial), error);
  return std::filesystem::exists(ToFsPath(target), error);
}

}  // namespace

CThumbnailQueue& CThumbnailQueue::GetInstance() {
  static CThumbnailQueue queue;
  return queue;
}

CThumbnailQueue::~CThumbnailQueue() {
  {
    std::lock_guard held(m_lock);
    m_stopping = true;
    m_jobs.clear();
  }
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

bool CThumbnailQueue::Add(const std::wstring& source, const std::wstring& target, int width, int height, Done done) {
  if (m_window == nullptr) {
    WNDCLASSEX windowClass{};
    windowClass.lpfnWndProc = &CThumbnailQueue::Procedure;
    windowClass.lpszClassName = L"OrvaThumbnailQueue";
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, L"OrvaThumbnailQueue", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (m_window == nullptr) return false;
  }
  uint32_t id = 0;
  {
    std::lock_guard held(m_lock);
    if (m_jobs.size() >= kJobLimit) return false;
    id = ++m_lastId;
    m_jobs.push_back({id, source, target, width, height});
    if (!m_worker.joinable()) m_worker = std::thread(&CThumbnailQueue::Run, this);
  }
  m_waiting[id] = std::move(done);
  m_wake.notify_one();
  return true;
}

void CThumbnailQueue::Run() {
  std::unique_lock held(m_lock);
  while (true) {
    m_wake.wait(held, [this] { return m_stopping || !m_jobs.empty(); });
    if (m_stopping) return;
    const SJob job = std::move(m_jobs.front());
    m_jobs.pop_front();
    held.unlock();
    const bool made = MakeThumbnail(job.source, job.target, job.width, job.height);
    PostMessage(m_window, kThumbnailMadeMessage, job.id, made ? 1 : 0);
    held.lock();
  }
}

LRESULT CThumbnailQueue::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kThumbnailMadeMessage) return DefWindowProc(window, message, wParam, lParam);
  GetInstance().Finish(static_cast<uint32_t>(wParam), lParam != 0);
  return 0;
}

void CThumbnailQueue::Finish(uint32_t id, bool made) {
  const auto waiting = m_waiting.find(id);
  if (waiting == m_waiting.end()) return;
  Done done = std::move(waiting->second);
  m_waiting.erase(waiting);
  if (done) done(made);
}
