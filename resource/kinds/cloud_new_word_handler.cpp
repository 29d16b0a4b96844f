#include "resource/kinds/cloud_new_word_handler.h"

#include "cloud/model/new_word_model.h"
#include "core/hash/md5.h"
#include "core/log/log.h"
#include "resource/kinds/cloud_subject_tool_handlers.h"

namespace {

constexpr int kInsertButton = 1;
constexpr int kPreviewButton = 2;
constexpr int kClassButton = 12;
constexpr int kPreviewCardButton = 13;

}  // namespace

CNewWordModel* CCloudNewWordHandler::WordOf(const ModelHandle<IModel>& held) {
  return dynamic_cast<CNewWordModel*>(held.Get());
}

void CCloudNewWordHandler::BuildKey() {
  m_key = m_className;
  const ModelHandle<IModel> held = m_model;
  if (const CNewWordModel* word = WordOf(held)) m_key += word->identifier + word->phonetic;
}

void CCloudNewWordHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  switch (request.wParam) {
    case kInsertButton:
      if (ToolPlayerReady()) InsertAt(request);
      break;
    case kPreviewButton:
    case kClassButton:
    case kPreviewCardButton:
      if (ToolPlayerReady()) {
        WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A new-word card's package cannot be fetched in this build.");
      }
      break;
    default:
      break;
  }
}

// No placeholder goes on the slide while nothing could fill it.
void CCloudNewWordHandler::InsertAt(DuiLib::TNotifyUI&) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A new-word card's package cannot be fetched in this build.");
}

void CCloudNewWordHandler::LoadThumbnail(const std::wstring&) {
  const ModelHandle<IModel> held = m_model;
  const CNewWordModel* word = WordOf(held);
  // The words of a set share its identifier; each picture is cached under a name of its own.
  if (word != nullptr && !word->pictureUrl.empty()) {
    StartThumbnailDownload(word->pictureUrl, kPictureSize, Md5OfWString(word->identifier + L"|" + word->phonetic));
  }
}

void CCloudNewWordHandler::OnThumbnailLoaded(const CDownloadResult* thumbnail) {
  NotifyThumbnailListeners(thumbnail);
  const ModelHandle<IModel> held = m_model;
  if (CNewWordModel* word = WordOf(held); word != nullptr && thumbnail != nullptr) {
    word->localPath = thumbnail->code == 0 ? thumbnail->path : std::wstring();
  }
}
