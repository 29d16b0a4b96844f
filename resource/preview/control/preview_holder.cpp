/*
 * Takes the preview's holder out of a handler and nulls the caller's pointer, after cancelling the
 * running transfer when asked.
 */
#include "resource/preview/control/preview_holder.h"

#include "resource/download/resource_downloader.h"
#include "resource/handler/handler_visitors.h"
#include "resource/handler/item_handler.h"

void CPreviewHolder::Leave(IItemHandler*& handler) {
  // A null handler just fails the cast, so Leave may be called with nothing on show.
  if (auto* holders = dynamic_cast<CItemHandler*>(handler)) holders->Remove(this);
  handler = nullptr;
}

void CPreviewHolder::LeaveCancelling(IItemHandler*& handler) {
  if (auto* downloads = dynamic_cast<IDownloaderVisitor*>(handler)) {
    if (CResourceDownloader* running = downloads->GetDownloadId()) running->Cancel();
  }
  Leave(handler);
}
