// The sides of a cloud handler that the download manager and the cards reach
// by cast: the handler's running download (its id in the download registry),
// taking over a download another object restarted, and the resource's last
// update.
#pragma once

#include <string>

class CResourceDownloader;

class IDownloaderVisitor {
 public:
  virtual ~IDownloaderVisitor() = default;
  virtual CResourceDownloader* GetDownloadId() const = 0;
  // Makes the downloader the current one and registers it with the download registry.
  virtual void SetDownloadId(CResourceDownloader* downloader) = 0;
};

class IDownloaderRefresher {
 public:
  virtual ~IDownloaderRefresher() = default;
  // Adopts a download restarted elsewhere: it becomes current and every holder follows it.
  virtual void Refresh(CResourceDownloader* downloader) = 0;
};

class ILifeCycleVisitor {
 public:
  virtual ~ILifeCycleVisitor() = default;
  virtual std::wstring ParseLifeCycle() = 0;
};
