/*
 * Turns cloud pictures into cards, previews and slide pictures. The stream fills the handler,
 * which then builds the model its cards share. An insert runs in three steps: the button or drop
 * asks for a placeholder, the placeholder's answer starts the download, and the finished download
 * replaces the placeholder through a static callback. A plain download takes the same picture
 * request without a placeholder. The thumbnail variant reads its own stream layout and takes its
 * key from a model set elsewhere.
 */
#include "resource/kinds/cloud_photo_handler.h"

#include <vector>

#include "app/services/resource_neighbours.h"
#include "resource/kinds/preview_cards.h"
#include "app/services/owners/explorer_services.h"
#include "cloud/content/zv_cloud_content_service.h"
#include "cloud/statistics/statistics.h"
#include "platform/dui/render_engine.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr int kPictureInsertedEvent = 1123;
constexpr int kDrivePictures = 104;

bool DeleteSucceeded(const CDownloadResult& result) {
  // The cast holds only for results whose listener is the content service, so call this for delete
  // results alone.
  const auto* service = static_cast<const CZVCloudContentService*>(result.listener);
  return service != nullptr && service->Succeeded() != 0;
}

}  // namespace

void CCloudPhotoHandler::ReadFrom(CByteStream& stream) {
  CCloudResourceHandler::ReadFrom(stream);
  auto* model = new CImageModel();
  model->kind = kKind;
  model->text = m_title;
  model->updateText = m_md5;
  model->identifier = m_identifier;
  model->fileUrl = m_url;
  model->source = this;
  SetModel(ModelHandle<IModel>(model));
}

void CCloudPhotoHandler::WriteTo(CByteStream& stream) const {
  CCloudResourceHandler::WriteTo(stream);
  stream.WritePointer(this);
}

void CCloudPhotoHandler::LoadThumbnail(const std::wstring&) { StartThumbnailDownload(m_url); }

void CCloudPhotoHandler::InsertAt(DuiLib::TNotifyUI& request) { InsertPlaceHolderAtCardSize(request); }

void CCloudPhotoHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  switch (request.wParam) {
    case kInsertButton:
      InsertAt(request);
      break;
    case kDownloadButton:
      DownloadWithoutInsert();
      break;
    case kPreviewButton:
      OpenPreview();
      break;
    default:
      break;
  }
}

void CCloudPhotoHandler::OpenPreview() {
  int current = 0;
  const std::vector<DuiLib::CControlUI*> pictures = CardsBeside(GetTrigger(), L"CCloudPhotoHandler", current);
  if (!pictures.empty()) ResourcePreviewsSlot::Get().OpenImagePreview(pictures, current);
}

bool CCloudPhotoHandler::OnPlaceHolderInserted(CByteStream& result) {
  SPlaceholderResult placed;
  // One download per picture.
  if (!TakePlaceholder(result, placed)) return true;
  StartInsertDownload(placed, kKind, kPictureSize, DuiLib::CDelegate(this, &CCloudPhotoHandler::InsertPicture));
  return true;
}

bool CCloudPhotoHandler::InsertPicture(void* argument) {
  // The void pointer goes back to the base type first and only then down to the insert parameters.
  auto* parameters = static_cast<CInsertParamer*>(static_cast<CInvokeParamer*>(argument));
  if (InsertableResult(*parameters)) {
    const std::wstring path = parameters->GetResult()->path;
    SIZE size = DuiLib::CRenderEngine::GetImageSize(path.c_str());
    // One unreadable side drops both: 0 by 600 becomes -1 by -1, never a mix.
    if (size.cx == 0 || size.cy == 0) size = {-1, -1};
    if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
      manager->InsertPictureByThread(path, parameters->X(), parameters->Y(), size.cx, size.cy,
                                     parameters->GetInsertData(), parameters->GetPlaceHolder());
    }
    CStatistics::GetInstance()->ReportEvent(kPictureInsertedEvent);
  }
  // The callback owns the parameters, so this cleanup runs for failed downloads too; the path used
  // above is a copy.
  parameters->ClearResult();
  delete parameters;
  return true;
}

void CCloudPhotoHandler::DownloadWithoutInsert() {
  if (GetDownloadId() != nullptr) return;
  StartListedDownload(RequestOf(kKind, kPictureSize), nullptr);
}

bool CCloudPhotoHandler::OnDeleteResult(const CDownloadResult& result) {
  // The base still handles the result, whether or not the delete succeeded.
  if (DeleteSucceeded(result)) ExplorerServicesSlot::Get().OpenKobbinCategory(kDrivePictures);
  return CCloudResourceHandler::OnDeleteResult(result);
}

void CCloudThumbnailHandler::BuildKey() {
  const auto* model = dynamic_cast<const CCloudResourceModel*>(GetModel().Get());
  // The identifier comes from the model, not from m_identifier; without a cloud resource model the
  // key is the bare class name.
  m_key = std::wstring(m_className) + (model != nullptr ? model->identifier : std::wstring());
}

void CCloudThumbnailHandler::ReadFrom(CByteStream& stream) {
  m_identifier = stream.ReadWString();
  m_title = stream.ReadWString();
  m_url = stream.ReadWString();
  // The pointer is read last, matching the order in which CCloudPhotoHandler::WriteTo appends it.
  m_source = stream.ReadPointer();
  BuildKey();
}

void CCloudThumbnailHandler::LoadThumbnail(const std::wstring& text) {
  if (GetModel()) CCloudPhotoHandler::LoadThumbnail(text);
}

void CCloudThumbnailHandler::HandOverTo(CCloudResourceHandler* live) {
  if (auto* thumbnail = dynamic_cast<CCloudThumbnailHandler*>(live)) thumbnail->m_source = m_source;
}
