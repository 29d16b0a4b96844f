// The one resource handler a full-screen twin hears at a time, through a
// holder of the twin's own: the twin hears the transfers of what it has on
// show and no other's, and only while its content lives. Watching another
// handler stops hearing the one before; nothing is cancelled, since the
// transfer is the small preview's. UI thread only.
#pragma once

#include <functional>
#include <memory>

class CPreviewHolder;
class IDownloadListener;
class IItemHandler;

class CHandlerWatch {
 public:
  CHandlerWatch(IDownloadListener& twin, std::function<bool()> contentLives);
  CHandlerWatch(const CHandlerWatch&) = delete;
  CHandlerWatch& operator=(const CHandlerWatch&) = delete;
  ~CHandlerWatch();

  void Watch(IItemHandler* handler);
  // Stops hearing handler, when it is the one heard.
  void Unwatch(IItemHandler* handler);
  void Clear() { Unwatch(m_watched); }

 private:
  std::unique_ptr<CPreviewHolder> m_holder;
  IItemHandler* m_watched = nullptr;
};
