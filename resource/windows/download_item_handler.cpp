#include "resource/windows/download_item_handler.h"

#include <stdexcept>
#include <utility>

#include "resource/download/resource_downloader.h"
#include "resource/download/resource_downloader_manager.h"

namespace {

CResourceDownloader* LiveOrNull(CResourceDownloader* downloader) {
  return CResourceDownloader::IsLive(downloader) ? downloader : nullptr;
}

}  // namespace

CDownloadItemHandler::~CDownloadItemHandler() {
  // A kept clone would otherwise stay in the registry, counted in the header, for ever.
  DiscardRetry();
  if (CResourceDownloader* download = LiveOrNull(m_download)) download->RemoveListener(this);
}

void CDownloadItemHandler::SetOwner(CItemHandler* owner) {
  m_owner = SListenerRef::Of(dynamic_cast<IDownloadListener*>(owner));
}

CItemHandler* CDownloadItemHandler::GetOwner() const {
  if (!m_owner.IsLive()) return nullptr;
  return dynamic_cast<CItemHandler*>(static_cast<IDownloadListener*>(m_owner.listener));
}

void CDownloadItemHandler::DiscardRetry() {
  if (m_retry == nullptr) return;
  CResourceDownloaderManager::GetInstance()->EndDownload(m_retry, kDownloadRemoved);
  // A downloader never deletes its parameters; a run's end hands them to their completion, which does. The
  // clone never ran, so its cloned parameters are ours to free with it.
  delete m_retry->GetParameters();
  delete std::exchange(m_retry, nullptr);
}

void CDownloadItemHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  CResourceDownloader* download = LiveOrNull(m_download);
  switch (request.wParam) {
    case kEntryResume:
      if (download != nullptr) download->Resume();
      break;
    case kEntryPause:
      if (download != nullptr) download->Pause();
      break;
    case kEntryRetry:
      Retry();
      break;
    case kEntryClose:
      Close();
      break;
    default:
      break;
  }
}

void CDownloadItemHandler::Retry() {
  if (LiveOrNull(m_download) != nullptr || m_retry == nullptr) return;
  CResourceDownloader* restarted = std::exchange(m_retry, nullptr);
  restarted->AddListener(this);
  m_download = restarted;
  if (auto* refresher = dynamic_cast<IDownloaderRefresher*>(GetOwner())) refresher->Refresh(restarted);
  // The entry hears the owner's download as its holder; with the owner gone it must hear this one itself.
  for (IDownloadListener* entry : HolderSides<IDownloadListener>()) {
    if (!restarted->HasListener(entry)) restarted->AddListener(entry);
  }
  // It deletes itself when it ends, a failed start included.
  restarted->Start();
}

void CDownloadItemHandler::Close() {
  if (CResourceDownloader* download = LiveOrNull(m_download)) {
    download->Cancel();
    return;
  }
  DiscardRetry();
  CStyleItemUI* entry = GetTrigger();
  if (entry == nullptr || entry->GetManager() == nullptr || entry->GetParent() == nullptr) return;
  // Queued: the entry, with this handler and the button being clicked, goes when the list takes it out,
  // and the click is still on its way to the window.
  entry->GetManager()->SendNotify(entry->GetParent(), L"itemremove", reinterpret_cast<WPARAM>(entry), 0, true);
}

void CDownloadItemHandler::OnDetach(CStyleItemUI* card) {
  Remove(card);
  delete this;
}

void CDownloadItemHandler::Add(CStyleItemUI* card) {
  CItemHandler::Add(card);
  if (CItemHandler* owner = GetOwner()) owner->Add(card);
  if (CResourceDownloader* download = LiveOrNull(m_download)) download->AddListener(this);
}

int CDownloadItemHandler::Remove(CStyleItemUI* card) {
  const int index = CItemHandler::Remove(card);
  if (CItemHandler* owner = GetOwner()) owner->Remove(card);
  if (CResourceDownloader* download = LiveOrNull(m_download)) download->RemoveListener(this);
  return index;
}

void CDownloadItemHandler::LeaveOwner() {
  if (CItemHandler* owner = GetOwner()) owner->Remove(GetAt(0));
  m_owner = {};
}

void CDownloadItemHandler::LeaveOwnerTelling(CResourceDownloader* ending, const CDownloadResult& record, bool final) {
  LeaveOwner();
  // Leaving the owner takes the entry off the owner's download, possibly before
  // it heard this record, and the entry removes itself only on hearing it.
  auto* entry = dynamic_cast<IDownloadListener*>(GetAt(0));
  if (entry == nullptr || ending == nullptr || ending->HasListener(entry)) return;
  if (final) entry->OnCompleted(record);
  else entry->OnStateChanged(record);
}

void CDownloadItemHandler::OnCompleted(const CDownloadResult& result) {
  auto* finished = static_cast<CResourceDownloader*>(result.downloader);
  if (finished == nullptr || finished != m_download) return;
  auto* registry = CResourceDownloaderManager::GetInstance();
  // A retried download whose owner has gone is ours to take out of the registry.
  if (registry->OwnerOf(finished) == static_cast<CItemHandler*>(this)) {
    registry->EndDownload(finished, result.code == 0 ? kDownloadFinished : kDownloadQuietly);
  }
  if (result.code != 0) {
    DiscardRetry();
    m_retry = dynamic_cast<CResourceDownloader*>(finished->Clone());
    if (m_retry != nullptr) registry->SetState(m_retry, static_cast<CItemHandler*>(this), false);
  } else {
    LeaveOwnerTelling(finished, result, true);
  }
  m_download = nullptr;
}

void CDownloadItemHandler::OnStateChanged(const CDownloadResult& state) {
  if (state.code == kTransferStopped) LeaveOwnerTelling(static_cast<CResourceDownloader*>(state.downloader), state, false);
}

void CDownloadItemHandler::ReadFrom(CByteStream&) { throw std::logic_error(kNotImplemented); }
std::wstring CDownloadItemHandler::GetUrl() const { throw std::logic_error(kNotImplemented); }
std::wstring CDownloadItemHandler::GetMd5() const { throw std::logic_error(kNotImplemented); }
std::wstring CDownloadItemHandler::GetUrlSuffix() const { throw std::logic_error(kNotImplemented); }
int CDownloadItemHandler::GetMode() const { throw std::logic_error(kNotImplemented); }
std::wstring CDownloadItemHandler::GetTitle() const { throw std::logic_error(kNotImplemented); }
std::wstring CDownloadItemHandler::GetIdentifier() const { throw std::logic_error(kNotImplemented); }
void CDownloadItemHandler::LoadThumbnail(const std::wstring&) { throw std::logic_error(kNotImplemented); }
void CDownloadItemHandler::InsertAt(DuiLib::TNotifyUI&) { throw std::logic_error(kNotImplemented); }
