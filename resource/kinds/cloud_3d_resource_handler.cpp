#include "resource/kinds/cloud_3d_resource_handler.h"

#include <algorithm>
#include <memory>

#include "app/services/document_stamp.h"
#include "app/services/resource_neighbours.h"
#include "cloud/model/cloud_3d_resource_model.h"
#include "cloud/statistics/statistics.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/download/package_unpack.h"
#include "resource/kinds/cloud_video_handler.h"
#include "resource/kinds/kind_inserts.h"
#include "resource/kinds/package_folder.h"
#include "resource/kinds/preview_cards.h"

namespace {

constexpr int kInsertButton = 1;
constexpr int kPreviewButton = 2;
constexpr int kDownloadButton = 14;
constexpr int k3DInsertedEvent = 1110;

}  // namespace

void CCloud3DResourceHandler::ReadFrom(CByteStream& stream) {
  m_size = stream.ReadInt();
  m_identifier = stream.ReadWString();
  m_title = stream.ReadWString();
  m_url = stream.ReadWString();
  if (m_coverFlag) m_cover = stream.ReadWString();
  m_md5 = stream.ReadWString();
  m_metadata.SetItemText(stream.ReadWString());
  auto* model = new CCloud3DResourceModel();
  model->text = m_title;
  model->identifier = m_identifier;
  model->updateText = m_md5;
  model->fileUrl = m_url;
  model->coverUrl = m_cover;
  model->itemJson = m_metadata.ItemText();
  model->insertMode = InsertMode();
  model->size = m_size;
  SetModel(ModelHandle<IModel>(model));
  BuildKey();
}

void CCloud3DResourceHandler::WriteTo(CByteStream& stream) const {
  CCloudResourceHandler::WriteTo(stream);
  if (m_coverFlag) stream.WriteWString(m_cover);
  stream.WriteWString(m_md5);
  stream.WriteWString(m_metadata.ItemText());
}

void CCloud3DResourceHandler::LoadThumbnail(const std::wstring&) {
  if (m_coverFlag) StartThumbnailDownload(m_cover, kCoverSize);
}

void CCloud3DResourceHandler::OnThumbnailLoaded(const CDownloadResult* thumbnail) {
  if (thumbnail != nullptr && thumbnail->code == 0) m_localCover = thumbnail->path;
  NotifyThumbnailListeners(thumbnail);
}

void CCloud3DResourceHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  if (!EnsurePlayerModule(kKind)) return;
  if (request.wParam == kInsertButton) {
    InsertAt(request);
  } else if (request.wParam == kDownloadButton && GetDownloadId() == nullptr) {
    StartListedDownload(RequestOf(kKind, 0), nullptr);
  } else if (request.wParam == kPreviewButton) {
    // The preview pages through the 3D cards of the clicked card's list.
    int current = 0;
    const std::vector<DuiLib::CControlUI*> cards = CardsBeside(GetTrigger(), L"CCloud3DResourceHandler", current);
    if (!cards.empty()) ResourcePreviewsSlot::Get().Open3DPreview(cards, current);
  }
}

bool CCloud3DResourceHandler::OnPlaceHolderInserted(CByteStream& result) {
  SPlaceholderResult placed;
  if (!PlaceholderToFill(*this, result, placed)) return true;
  StartInsertDownload(placed, RequestOf(kKind, 0),
                      DuiLib::MakeDelegate(this, &CCloud3DResourceHandler::On3DResourceDownloaded));
  return true;
}

bool CCloud3DResourceHandler::On3DResourceDownloaded(void* argument) {
  CInsertParamer* parameters = InsertParametersOf(argument);
  if (InsertableResult(*parameters)) {
    const std::wstring path = parameters->GetResult()->path;
    switch (InsertMode()) {
      case kInsertPackage:
        InsertPackage(*parameters, path);
        break;
      case kInsertDirect:
        Insert3D(*parameters, path + L"|1");
        break;
      case kInsertLab:
        InsertLabFile(*parameters, m_localCover, path);
        break;
      default:
        break;
    }
  }
  DropParameters(parameters);
  return true;
}

// A program already unpacked is used as it is; otherwise the package, once it
// matches the list, is unpacked next to its file and searched again.
void CCloud3DResourceHandler::InsertPackage(const CInsertParamer& parameters, const std::wstring& package) {
  const std::wstring folder = PackageFolderOf(package);
  if (const std::optional<std::wstring> program = FindPackageFile(folder, L".exe")) {
    InsertProgram(parameters, folder, *program);
    return;
  }
  const int slide = parameters.GetInsertData();
  const int placeholder = parameters.GetPlaceHolder();
  if (!MatchesListedMd5(package, m_md5)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A 3D package does not match its list's MD5; not unpacked.");
    RemovePlaceHolder(slide, placeholder);
    ShowDownloadFailed();
    return;
  }
  std::shared_ptr<CInsertParamer> kept(static_cast<CInsertParamer*>(parameters.Clone()));
  UnpackDownloadedPackage(package, folder, this, [this, kept, folder, slide, placeholder](int exitCode) {
    const std::optional<std::wstring> program = exitCode == 0 ? FindPackageFile(folder, L".exe") : std::nullopt;
    if (!program || kept->GetStamp() != CurrentDocumentStamp()) {
      RemovePlaceHolder(slide, placeholder);
      if (!program) ShowDownloadFailed();
      return;
    }
    InsertProgram(*kept, folder, *program);
  });
}

void CCloud3DResourceHandler::InsertProgram(const CInsertParamer& parameters, const std::wstring& folder,
                                            const std::wstring& program) {
  Insert3D(parameters, JoinPath(folder, program) + L"|0");
}

void CCloud3DResourceHandler::Insert3D(const CInsertParamer& parameters, const std::wstring& text) {
  if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
    manager->Insert3DResourceByThread(text, m_localCover, parameters.GetInsertData(), parameters.GetPlaceHolder(), 0);
  }
  CStatistics::GetInstance()->ReportEvent(k3DInsertedEvent);
}
