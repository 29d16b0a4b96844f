#include "resource/kinds/cloud_web_tool_handler.h"

#include <filesystem>
#include <memory>

#include "app/services/document_stamp.h"
#include "app/services/subject_tool_preview.h"
#include "cloud/model/subject_tool_models.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/paint_manager_ui.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/download/package_unpack.h"
#include "resource/kinds/cloud_subject_tool_handlers.h"
#include "resource/kinds/kind_inserts.h"
#include "resource/kinds/package_folder.h"

namespace {

constexpr int kInsertButton = 1;
constexpr int kPreviewButton = 2;

// A regular file, not a link that could lead out of the package.
bool IsPlainFile(const std::wstring& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::symlink_status(ToFsPath(path), error).type() ==
                              std::filesystem::file_type::regular;
}

}  // namespace

void CCloudCustomWebToolHandler::BuildKey() { m_key = SubjectToolKey(m_className, m_model); }

void CCloudCustomWebToolHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  if (request.wParam != kInsertButton && request.wParam != kPreviewButton) return;
  const ModelHandle<IModel> held = m_model;
  if (SubjectToolOf(held) == nullptr || !ToolPlayerReady()) return;
  if (request.wParam == kInsertButton) {
    InsertAt(request);
    return;
  }
  auto* parameters = new CInvokeParamer();
  parameters->SetTrigger(GetTrigger());
  parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudCustomWebToolHandler*>(handler)->OnWebToolPreviewLoaded(argument);
  }));
  CAssetDownloader* downloader = CreateWebToolDownloader(parameters);
  SetDownloadId(downloader);
  downloader->Start();
}

void CCloudCustomWebToolHandler::LoadThumbnail(const std::wstring&) {
  ShowToolPicture(*this, DuiLib::CPaintManagerUI::GetResourcePath().GetData(), m_model);
}

CAssetDownloader* CCloudCustomWebToolHandler::CreateWebToolDownloader(IBaseParamer* parameters) {
  const ModelHandle<IModel> held = m_model;
  SAssetRequest request;
  request.kind = kKind;
  if (const CSubjectToolModel* tool = SubjectToolOf(held)) {
    request.title = tool->toolName;
    request.identifier = tool->md5;
    request.md5 = tool->md5;
    request.address = tool->option;
  }
  auto* downloader = new CAssetDownloader(std::move(request));
  downloader->SetParameters(parameters);
  downloader->AddListeners(CollectHolderListeners());
  downloader->AddListener(this);
  return downloader;
}

std::wstring CCloudCustomWebToolHandler::EntryFileOf(const std::wstring& package) const {
  const ModelHandle<IModel> held = m_model;
  const CSubjectToolModel* tool = SubjectToolOf(held);
  return tool != nullptr ? FileInsideFolder(PackageFolderOf(package), tool->url) : std::wstring();
}

bool CCloudCustomWebToolHandler::OnPlaceHolderInserted(CByteStream& result) {
  SPlaceholderResult placed;
  if (!PlaceholderToFill(*this, result, placed, SubjectToolOf(m_model) != nullptr)) return true;
  auto* parameters = new CInsertParamer();
  parameters->SetStamp(CurrentDocumentStamp());
  parameters->SetInsertData(placed.slide);
  parameters->SetPlaceHolder(placed.placeholder);
  parameters->SetPoint(placed.x, placed.y);
  parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudCustomWebToolHandler*>(handler)->OnWebToolDownloaded(argument);
  }));
  CAssetDownloader* downloader = CreateWebToolDownloader(parameters);
  SetDownloadId(downloader);
  downloader->Start();
  return true;
}

void CCloudCustomWebToolHandler::WithUnpackedEntry(const std::wstring& package,
                                                   std::function<void(const std::wstring& entry)> ready) {
  const std::wstring entry = EntryFileOf(package);
  if (entry.empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A web tool names no entry page inside its package.");
    ShowDownloadFailed();
    return;
  }
  if (IsPlainFile(entry)) {
    ready(entry);
    return;
  }
  const ModelHandle<IModel> held = m_model;
  if (!MatchesListedMd5(package, SubjectToolOf(held)->md5)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A web tool package does not match its MD5; not unpacked.");
    ShowDownloadFailed();
    return;
  }
  UnpackDownloadedPackage(package, PackageFolderOf(package), this, [entry, ready](int exitCode) {
    if (exitCode == 0 && IsPlainFile(entry)) {
      ready(entry);
    } else {
      ShowDownloadFailed();
    }
  });
}

// The tool goes on the slide shown when it is ready, not in the placeholder's place; a
// package that arrives for a presentation no longer open goes nowhere.
void CCloudCustomWebToolHandler::OnWebToolDownloaded(void* argument) {
  CInsertParamer* parameters = InsertParametersOf(argument);
  RemovePlaceHolder(parameters->GetInsertData(), parameters->GetPlaceHolder());
  const CDownloadResult* result = parameters->GetResult();
  const ModelHandle<IModel> held = m_model;
  if (result == nullptr || result->code != 0 || SubjectToolOf(held) == nullptr) {
    ShowDownloadFailed();
  } else if (parameters->GetStamp() == CurrentDocumentStamp()) {
    const uint32_t stamp = parameters->GetStamp();
    WithUnpackedEntry(result->path, [stamp](const std::wstring& entry) {
      if (stamp != CurrentDocumentStamp()) return;
      CZVCloudLocalQuestionManager::GetInstance();
      if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
        manager->InsertWebToolByThread(entry);
      }
    });
  }
  DropParameters(parameters);
}

void CCloudCustomWebToolHandler::OnWebToolPreviewLoaded(void* argument) {
  CInvokeParamer* parameters = InvokeParametersOf(argument);
  const CDownloadResult* result = parameters->GetResult();
  if (result == nullptr || result->code != 0) {
    ShowDownloadFailed();
  } else if (AskingCardShown(*this, *parameters)) {
    // The unpack may end after the handler: the pane gets the tool's own share of the model.
    WithUnpackedEntry(result->path, [tool = m_model.Share()](const std::wstring& entry) {
      SubjectToolPreviewSlot::Get().PreviewTool(tool, entry);
    });
  }
  DropParameters(parameters);
}
