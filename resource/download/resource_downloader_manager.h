// The process-wide registry of the downloads that handlers registered: the
// download id (the downloader's address) and the owner that registered it
// (the handler that started it, or the download manager's entry that
// restarted it). Its listeners, chiefly the download manager window, hear
// when a download is registered and when one leaves the registry. A download
// leaves it when it finishes, fails, is stopped or the teacher removes it;
// the registry never outlives a download's entry. UI thread only.
#pragma once

#include <map>
#include <vector>

class IDownloaderListener {
 public:
  virtual ~IDownloaderListener() = default;
  // A download of that owner runs.
  virtual void OnStateChanged(void* downloadId, void* owner) = 0;
  // A download left the registry: 0 finished, 1 stopped, 2 removed by the teacher.
  virtual void OnProgress(void* downloadId, int code) = 0;
};

inline constexpr int kDownloadFinished = 0;
inline constexpr int kDownloadStopped = 1;
inline constexpr int kDownloadRemoved = 2;
// Ends an entry without telling the listeners.
inline constexpr int kDownloadQuietly = -1;

class CResourceDownloaderManager {
 public:
  static CResourceDownloaderManager* GetInstance();
  virtual ~CResourceDownloaderManager() = default;

  void AddListener(IDownloaderListener* listener);
  void RemoveListener(IDownloaderListener* listener);
  // Stores (or replaces) the owner of the download; tells the listeners when asked to.
  void SetState(void* downloadId, void* owner, bool notify);
  // Erases a non-null id; unless the code is kDownloadQuietly, tells the listeners.
  void EndDownload(void* downloadId, int code);

  int GetCount() const { return static_cast<int>(m_states.size()); }
  void* OwnerOf(void* downloadId) const;

 private:
  // A snapshot: a listener may leave while it is being told.
  std::vector<IDownloaderListener*> Listeners() const;

  std::vector<IDownloaderListener*> m_listeners;
  std::map<void*, void*> m_states;
};
