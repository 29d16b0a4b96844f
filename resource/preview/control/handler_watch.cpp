/*
 * Moves one holder from handler to handler as the watched one changes; watching null only stops
 * the current watch.
 */
#include "resource/preview/control/handler_watch.h"

#include "resource/preview/control/preview_holder.h"

CHandlerWatch::CHandlerWatch(IDownloadListener& twin, std::function<bool()> contentLives)
    : m_holder(std::make_unique<CPreviewHolder>(twin, std::move(contentLives))) {}

CHandlerWatch::~CHandlerWatch() = default;

void CHandlerWatch::Watch(IItemHandler* handler) {
  if (handler == m_watched) return;
  // Must come before the assignment, because Clear works on the handler still in m_watched.
  Clear();
  m_watched = handler;
  if (m_watched != nullptr) m_watched->Add(m_holder.get());
}

void CHandlerWatch::Unwatch(IItemHandler* handler) {
  if (handler == nullptr || handler != m_watched) return;
  m_holder->Leave(m_watched);
}
