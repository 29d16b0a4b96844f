#include "resource/download/resource_downloader_manager.h"

#include <algorithm>

#include "platform/win/ui_thread.h"

CResourceDownloaderManager* CResourceDownloaderManager::GetInstance() {
  static CResourceDownloaderManager registry;
  return &registry;
}

void CResourceDownloaderManager::AddListener(IDownloaderListener* listener) {
  if (listener != nullptr && std::ranges::find(m_listeners, listener) == m_listeners.end()) {
    m_listeners.push_back(listener);
  }
}

void CResourceDownloaderManager::RemoveListener(IDownloaderListener* listener) { std::erase(m_listeners, listener); }

std::vector<IDownloaderListener*> CResourceDownloaderManager::Listeners() const { return m_listeners; }

void CResourceDownloaderManager::SetState(void* downloadId, void* owner, bool notify) {
  orva::win::AssertOnUiThread();
  m_states[downloadId] = owner;
  if (!notify) return;
  for (IDownloaderListener* listener : Listeners()) {
    if (std::ranges::find(m_listeners, listener) != m_listeners.end()) listener->OnStateChanged(downloadId, owner);
  }
}

void CResourceDownloaderManager::EndDownload(void* downloadId, int code) {
  orva::win::AssertOnUiThread();
  if (downloadId != nullptr) m_states.erase(downloadId);
  if (code == kDownloadQuietly) return;
  for (IDownloaderListener* listener : Listeners()) {
    if (std::ranges::find(m_listeners, listener) != m_listeners.end()) listener->OnProgress(downloadId, code);
  }
}

void* CResourceDownloaderManager::OwnerOf(void* downloadId) const {
  const auto found = m_states.find(downloadId);
  return found != m_states.end() ? found->second : nullptr;
}
