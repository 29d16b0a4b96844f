/*
 * Takes question packages from the cloud to the slide and keeps the question cards' pictures
 * current. An insert first needs the unpacked player, then a placeholder, then the downloaded
 * package, whose page goes to the presentation directly or by way of the local question server.
 * Virtual methods supply the downloader, preview folder, page path and drive category, so
 * interactive questions share the whole flow. Independently of that, each handler listens on the
 * event bus for as long as it lives and passes on a new picture when the identifier is its own.
 */
#include "resource/kinds/cloud_question_handler.h"

#include <filesystem>

#include "app/browser/cef_param.h"
#include "app/controls/toast.h"
#include "app/services/document_stamp.h"
#include "app/services/kyr_player.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/resource_neighbours.h"
#include "app/tools/tool_context.h"
#include "cloud/content/zv_cloud_content_service.h"
#include "cloud/model/question_model.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "cloud/statistics/statistics.h"
#include "core/events/event_bus.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/handler/placeholder_result.h"
#include "resource/kinds/preview_cards.h"

namespace {

constexpr DWORD kNoticeMs = 2000;

bool DeleteSucceeded(const CDownloadResult& result) {
  const auto* service = static_cast<const CZVCloudContentService*>(result.listener);
  return service != nullptr && service->Succeeded() != 0;
}

// Subscribing and unsubscribing both build their delegate here, from the same handler and method,
// so the two calls name the same subscription.
CEventDelegate<CCloudQuestionHandler> PictureDelegate(CCloudQuestionHandler* handler) {
  return CEventDelegate<CCloudQuestionHandler>(handler, &CCloudQuestionHandler::OnQuestionThumbnailChanged);
}

}  // namespace

CCloudQuestionHandler::CCloudQuestionHandler(const wchar_t* className) : CCloudResourceHandler(className) {
  CEventBus::GetInstance()->Subscribe(kPictureChangedEvent, PictureDelegate(this));
}

CCloudQuestionHandler::~CCloudQuestionHandler() {
  // The delegate holds a plain pointer to this handler, so the subscription must not outlive it.
  CEventBus::GetInstance()->Unsubscribe(kPictureChangedEvent, PictureDelegate(this));
}

CQuestionDownloader* CCloudQuestionHandler::NewDownloader() const {
  return new CQuestionDownloader(m_identifier, m_title, m_md5);
}

CQuestionDownloader* CCloudInteractQuestionHandler::NewDownloader() const {
  return new CInteractQuestionDownloader(GetIdentifier(), GetTitle(), GetMd5());
}

void CCloudQuestionHandler::ReadFrom(CByteStream& stream) {
  m_title = stream.ReadWString();
  m_identifier = stream.ReadWString();
  m_description = stream.ReadWString();
  m_questionType = stream.ReadWString();
  m_previewAddress = stream.ReadWString();
  m_packageLocation = stream.ReadWString();
  m_md5 = stream.ReadWString();
  m_metadata.SetItemText(stream.ReadWString());
  m_url.clear();
  // The key is made of the MD5 text and the identifier, so both must be read before this call.
  BuildKey();
  auto* model = new CQuestionModel();
  model->text = m_title;
  model->identifier = m_identifier;
  model->updateText = m_md5;
  model->questionType = m_questionType;
  model->packageLocation = m_packageLocation;
  SetModel(ModelHandle<IModel>(model));
  // For identifier q1 a plain question gets
  // ${ref-path}/edu_product/uvk/questions/q1/resources/preview/q1_question_small.png; an
  // interactive one has coursewareobjects in place of questions. WriteTo later writes this
  // filled-in address, not the empty one.
  if (m_previewAddress.empty()) {
    // The cache resolves the root mark.
    m_previewAddress = std::wstring(L"${ref-path}/edu_product/uvk/") + PreviewFolder() + m_identifier +
                       L"/resources/preview/" + m_identifier + L"_question_small.png";
  }
}

void CCloudQuestionHandler::WriteTo(CByteStream& stream) const {
  for (const std::wstring* text : {&m_title, &m_identifier, &m_description, &m_questionType, &m_previewAddress,
                                   &m_packageLocation, &m_md5}) {
    stream.WriteWString(*text);
  }
  stream.WriteWString(m_metadata.ItemText());
  // ReadFrom of this class stops before this pointer; it follows the eight texts for readers that
  // want the writer.
  stream.WritePointer(this);
}

// With the MD5 text in the key, a changed package gets a different key under the same identifier.
void CCloudQuestionHandler::BuildKey() { m_key = std::wstring(GetClassName()) + m_md5 + m_identifier; }

bool CCloudQuestionHandler::PlayerReady() const {
  bool browserPresent = false;
  if (KyrPlayerSlot::Get().GetUnzipStatus(browserPresent, false) == kUnzipReady) return true;
  // GetUnzipStatus sets browserPresent through its reference; without the browser the press ends
  // silently.
  if (browserPresent) ShowToast(DuiLib::CLanguage::GetText(kPlayerNotReadyText).GetData(), false, kNoticeMs);
  return false;
}

void CCloudQuestionHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  switch (request.wParam) {
    case kInsertButton:
      if (PlayerReady()) InsertAt(request);
      break;
    case kDownloadButton:
      // Fetching the package needs no player, so this case skips the check the other two make.
      StartDownloadOnly();
      break;
    case kPreviewButton:
      if (PlayerReady()) OpenPreview();
      break;
    default:
      break;
  }
}

void CCloudQuestionHandler::OpenPreview() {
  int current = 0;
  // GetClassName keeps the kinds apart: an interactive question gathers interactive cards only.
  const std::vector<DuiLib::CControlUI*> cards = CardsBeside(GetTrigger(), GetClassName(), current);
  if (!cards.empty()) ResourcePreviewsSlot::Get().OpenQuestionPreview(cards, current);
}

void CCloudQuestionHandler::StartDownloadOnly() {
  if (GetDownloadId() != nullptr) return;
  StartListedDownload(NewDownloader(), nullptr);
}

void CCloudQuestionHandler::LoadThumbnail(const std::wstring&) {
  if (m_previewAddress.empty()) return;
  StartThumbnailDownload(m_previewAddress);
}

bool CCloudQuestionHandler::OnDeleteResult(const CDownloadResult& result) {
  if (DeleteSucceeded(result)) ExplorerServicesSlot::Get().OpenKobbinCategory(DriveCategory());
  return CCloudResourceHandler::OnDeleteResult(result);
}

bool CCloudQuestionHandler::OnPlaceHolderInserted(CByteStream& result) {
  SPlaceholderResult placed;
  if (!TakePlaceholder(result, placed)) return true;
  CInsertParamer* parameters = NewInsertParameters(placed, WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    // The callback gets the handler back as its base type; the cast holds because a question
    // handler registered it.
    static_cast<CCloudQuestionHandler*>(handler)->OnQuestionDownloaded(*static_cast<CInsertParamer*>(argument));
  }));
  StartListedDownload(NewDownloader(), parameters);
  return true;
}

void CCloudQuestionHandler::OnQuestionDownloaded(CInsertParamer& parameters) {
  // A failure takes the placeholder away and tells the teacher; a page for a presentation gone is dropped.
  if (InsertableResult(parameters) && parameters.GetStamp() == CurrentDocumentStamp()) InsertPage(parameters);
  parameters.ClearResult();
  delete &parameters;
}

void CCloudQuestionHandler::InsertPage(const CInsertParamer& parameters) const {
  const std::wstring folder = parameters.GetResult()->path;
  std::error_code error;
  // For a plain question the page is the folder itself, so no file is looked for. For an
  // interactive one, folder C:/q needs the file C:/q/main.xml. The error code overload returns
  // false on a file system error instead of throwing.
  if (PagePath(folder) != folder && !std::filesystem::is_regular_file(ToFsPath(PagePath(folder)), error)) {
    // A package without the page it is shown by puts nothing on the slide.
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Question package %ls has no main page", folder.c_str());
    RemovePlaceHolder(parameters.GetInsertData(), parameters.GetPlaceHolder());
    ShowDownloadFailed();
    return;
  }
  // The drive test comes first, so a drive question never starts the server.
  if (!m_settings.cloudDrive && !ToolContext().StartQuestionServer()) {
    // A platform question goes in as our local question server's copy: without that server it cannot go in, and
    // the placeholder would stay on the slide for nothing.
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"No local question server to copy question %ls",
             folder.c_str());
    RemovePlaceHolder(parameters.GetInsertData(), parameters.GetPlaceHolder());
    ShowDownloadFailed();
    return;
  }
  CCefParam page;
  page.cefPath = PagePath(folder);
  page.slideId = parameters.GetInsertData();
  page.placeholderId = parameters.GetPlaceHolder();
  page.isKobbin = m_settings.cloudDrive;
  if (m_settings.cloudDrive) {
    if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
      manager->InsertQuestionByThread(page.ToJson(), nullptr);
    }
  } else {
    // The local question server copies the package and inserts its copy when it answers.
    page.cefOldPath = page.cefPath;
    CZVCloudLocalQuestionManager::GetInstance()->CopyQuestion(page);
  }
  // Reported once the page is handed on, without waiting for it to appear on the slide.
  CStatistics::GetInstance()->ReportEvent(kInsertedEvent);
}

bool CCloudQuestionHandler::OnQuestionThumbnailChanged(SEventRecord* record) {
  // The event's second value carries the address of a byte stream.
  auto* stream = record != nullptr ? reinterpret_cast<CByteStream*>(record->second) : nullptr;
  if (stream == nullptr) return true;
  stream->position = 0;
  const std::wstring identifier = stream->ReadWString();
  if (identifier != m_identifier) {
    // The stream is shared with the other subscribers, so it is rewound on entry and again on each
    // exit after reading.
    stream->position = 0;
    return true;
  }
  // A made-up successful result lets the cards take the local picture like a finished download; it
  // lives only during the call.
  CDownloadResult picture;
  picture.code = 0;
  picture.path = stream->ReadWString();
  stream->position = 0;
  if (picture.path.empty()) return true;
  NotifyThumbnailListeners(&picture);
  return true;
}
