// One resource on its way from the cloud into the local cache, and everyone
// who follows it: the handler that started it, the cards of the resource,
// the download manager's entry. The downloader keeps its listeners (each at
// most once, by address and serial, so a listener that died unannounced is
// skipped), the parameters its creator gave it (not owned, passed on in every
// record), the last progress record (replayed to a listener that joins late)
// and, after a failure, a clone of the parameters for a retry.
//
// A downloader deletes itself when its final record has been delivered
// (OnFinished); after that nobody may use it. Every delivery walks a snapshot
// of the listeners and checks each is still alive just before its call, so a
// listener may leave, or take others with it, while it is being called.
// UI thread only: the engine delivers its progress and completion there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/download_result.h"
#include "resource/card/item_handler.h"
#include "resource/handler/invoke_paramer.h"

class ITransfer {
 public:
  virtual ~ITransfer() = default;
  virtual bool Start() = 0;
  virtual void Cancel() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // A new, unstarted downloader of the same resource; its parameters are a
  // clone of the kept clone (none when nothing failed).
  virtual ITransfer* Clone() = 0;
};

class IResourceDescriber {
 public:
  virtual ~IResourceDescriber() = default;
  virtual int GetKind() const = 0;
  virtual std::wstring GetTitle() const = 0;
  virtual std::wstring GetIdentifier() const = 0;
};

// The state codes of state records.
inline constexpr int kTransferPaused = 1;
inline constexpr int kTransferResumed = 2;
inline constexpr int kTransferStopped = 3;

class CResourceDownloader : public ITransfer, public IResourceDescriber {
 public:
  CResourceDownloader() = default;
  ~CResourceDownloader() override;
  CResourceDownloader(const CResourceDownloader&) = delete;
  CResourceDownloader& operator=(const CResourceDownloader&) = delete;

  // A restricted download (access level 1 or more) needs a signed-in teacher with rights.
  virtual bool CheckAccess();
  // Delivers the final record, keeps a clone of the parameters when it failed,
  // and deletes the downloader; always true.
  virtual bool OnFinished(const CDownloadResult& final);
  // Whether a listener that joins late hears the last progress record at once.
  virtual bool ReplaysResult() const { return true; }

  // Null listeners are ignored; a late listener hears the last progress record.
  void AddListener(IDownloadListener* listener);
  void AddListeners(const std::vector<IDownloadListener*>& listeners);
  void RemoveListener(IDownloadListener* listener);
  bool HasListener(const IDownloadListener* listener) const;

  // The engine's progress delegate: keeps a copy and tells every live listener.
  bool OnHttpDone(void* progress);
  // The engine's completion delegate.
  bool OnHttpFinished(void* final);
  // A state record (paused, resumed, stopped) to every live listener.
  void NotifyState(int code);

  IBaseParamer* GetParameters() const { return m_parameters; }
  void SetParameters(IBaseParamer* parameters) { m_parameters = parameters; }
  // The clone kept after a failure, for Clone.
  const IBaseParamer* KeptClone() const { return m_keptClone.get(); }
  void SetAccessLevel(int level) { m_accessLevel = level; }
  int GetAccessLevel() const { return m_accessLevel; }
  const CDownloadResult* LastProgress() const { return m_lastProgress.get(); }

  // True while this address is a downloader that has not finished.
  static bool IsLive(const void* downloader);

 protected:
  // A clone of the kept clone, for the parameters of a Clone.
  IBaseParamer* CloneKeptParameters() const;

 private:
  std::vector<IDownloadListener*> LiveListeners() const;

  IBaseParamer* m_parameters = nullptr;
  std::unique_ptr<IBaseParamer> m_keptClone;
  std::unique_ptr<CDownloadResult> m_lastProgress;
  int m_accessLevel = 0;
  std::vector<SListenerRef> m_listeners;
  bool m_registeredLive = Enter(this);

  static bool Enter(const CResourceDownloader* downloader);
};
