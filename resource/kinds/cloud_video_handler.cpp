#include "resource/kinds/cloud_video_handler.h"

#include "app/services/owners/explorer_services.h"
#include "app/services/resource_neighbours.h"
#include "cloud/content/zv_cloud_content_service.h"
#include "cloud/statistics/statistics.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/kinds/cloud_media_preview.h"

namespace {

constexpr int kInsertButton = 1;
constexpr int kPreviewButton = 2;
constexpr int kOpenButton = 3;
constexpr int kVideoInsertedEvent = 1102;
constexpr int kAudioInsertedEvent = 1103;
constexpr int kFlashInsertedEvent = 1104;
constexpr int kDriveVideos = 103;
constexpr int kDriveFlashes = 105;

void ReopenDriveCategoryOnSuccess(const CDownloadResult& result, int category) {
  const auto* service = static_cast<const CZVCloudContentService*>(result.listener);
  if (service != nullptr && service->Succeeded() != 0) ExplorerServicesSlot::Get().OpenKobbinCategory(category);
}

// A second drop while the file downloads: the one download replaces the
// first placeholder, so the second goes at once rather than wait for ever.
bool SecondDropRemoved(CCloudResourceHandler& handler, const SPlaceholderResult& placed) {
  if (handler.GetDownloadId() == nullptr) return false;
  RemovePlaceHolder(placed.slide, placed.placeholder);
  return true;
}

bool InsertMedia(void* argument, bool video) {
  auto* parameters = static_cast<CInsertParamer*>(static_cast<CInvokeParamer*>(argument));
  if (InsertableResult(*parameters)) {
    const std::wstring path = parameters->GetResult()->path;
    CStatistics::GetInstance()->ReportEvent(video ? kVideoInsertedEvent : kAudioInsertedEvent);
    if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
      const auto insert = video ? &CPPTControllerManager::InsertVideoByThread : &CPPTControllerManager::InsertAudioByThread;
      (manager->*insert)(path, parameters->X(), parameters->Y(), -1, -1, parameters->GetInsertData(),
                         parameters->GetPlaceHolder());
    }
  }
  parameters->ClearResult();
  delete parameters;
  return true;
}

}  // namespace

bool EnsurePlayerModule(int kind) {
  switch (kind) {
    case 2: case 5: case 10: case 21: case 22:
      return PlayerModulesSlot::Get().CheckPanovueModule();
    case 27:
      return PlayerModulesSlot::Get().CheckPanolessoModule();
    default:
      return false;
  }
}

void CCloudVideoHandler::ReadFrom(CByteStream& stream) {
  m_identifier = stream.ReadWString();
  m_title = stream.ReadWString();
  m_url = stream.ReadWString();
  if (IsVideo()) m_thumbnailUrl = stream.ReadWString();
  m_md5 = stream.ReadWString();
  m_metadata.SetItemText(stream.ReadWString());
  BuildKey();
}

void CCloudVideoHandler::WriteTo(CByteStream& stream) const {
  CCloudResourceHandler::WriteTo(stream);
  if (IsVideo()) stream.WriteWString(m_thumbnailUrl);
  stream.WriteWString(m_metadata.ItemText());
}

void CCloudVideoHandler::LoadThumbnail(const std::wstring&) {
  if (IsVideo() && !m_thumbnailUrl.empty()) StartThumbnailDownload(m_thumbnailUrl);
}

// The placeholder shows the card's picture at its size: the presentation takes no placeholder without one.
void CCloudVideoHandler::InsertAt(DuiLib::TNotifyUI& request) { InsertPlaceHolderAtCardSize(request); }

void CCloudVideoHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  if (request.wParam == kInsertButton) {
    if (EnsurePlayerModule(kVideoKind)) InsertAt(request);
  } else if ((request.wParam == kPreviewButton || request.wParam == kOpenButton) && GetDownloadId() == nullptr) {
    StartListedDownload(RequestOf(Kind(), 0), MakeOpeningPreview(*this));
  }
}

bool CCloudVideoHandler::OnPlaceHolderInserted(CByteStream& result) {
  CCloudResourceHandler::OnPlaceHolderInserted(result);
  const SPlaceholderResult placed = SPlaceholderResult::Read(result);
  if (placed.success == 0) {
    Release();
    return true;
  }
  if (SecondDropRemoved(*this, placed)) return true;
  const bool video = IsVideo();
  StartInsertDownload(placed, Kind(), 0, DuiLib::CDelegate(this, [video](void* argument) {
    return InsertMedia(argument, video);
  }));
  return true;
}

bool CCloudVideoHandler::OnDeleteResult(const CDownloadResult& result) {
  ReopenDriveCategoryOnSuccess(result, kDriveVideos);
  return CCloudResourceHandler::OnDeleteResult(result);
}

void CCloudFlashHandler::ReadFrom(CByteStream& stream) {
  m_identifier = stream.ReadWString();
  m_title = stream.ReadWString();
  m_url = stream.ReadWString();
  m_thumbnailUrl = stream.ReadWString();
  m_md5 = stream.ReadWString();
  m_metadata.SetItemText(stream.ReadWString());
  BuildKey();
}

void CCloudFlashHandler::WriteTo(CByteStream& stream) const {
  CCloudResourceHandler::WriteTo(stream);
  stream.WriteWString(m_thumbnailUrl);
  stream.WriteWString(m_md5);
  stream.WriteWString(m_metadata.ItemText());
}

void CCloudFlashHandler::LoadThumbnail(const std::wstring&) {
  if (!m_thumbnailUrl.empty()) StartThumbnailDownload(m_thumbnailUrl);
}

void CCloudFlashHandler::InsertAt(DuiLib::TNotifyUI& request) { InsertPlaceHolderAtCardSize(request); }

void CCloudFlashHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  if (request.wParam == kInsertButton) {
    InsertAt(request);
  } else if ((request.wParam == kPreviewButton || request.wParam == kOpenButton) && GetDownloadId() == nullptr) {
    StartListedDownload(RequestOf(kKind, 0), MakeOpeningPreview(*this));
  }
}

bool CCloudFlashHandler::OnPlaceHolderInserted(CByteStream& result) {
  CCloudResourceHandler::OnPlaceHolderInserted(result);
  const SPlaceholderResult placed = SPlaceholderResult::Read(result);
  if (placed.success == 0) {
    Release();
    return true;
  }
  if (SecondDropRemoved(*this, placed)) return true;
  const std::wstring title = m_title;
  StartInsertDownload(placed, kKind, 0, DuiLib::CDelegate(this, [title](void* argument) {
    auto* parameters = static_cast<CInsertParamer*>(static_cast<CInvokeParamer*>(argument));
    if (InsertableResult(*parameters)) {
      if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
        manager->InsertFlashByThread(parameters->GetResult()->path, L"", title, parameters->GetInsertData(),
                                     parameters->GetPlaceHolder());
      }
      CStatistics::GetInstance()->ReportEvent(kFlashInsertedEvent);
    }
    parameters->ClearResult();
    delete parameters;
    return true;
  }));
  return true;
}

bool CCloudFlashHandler::OnDeleteResult(const CDownloadResult& result) {
  ReopenDriveCategoryOnSuccess(result, kDriveFlashes);
  return CCloudResourceHandler::OnDeleteResult(result);
}
