#include "resource/kinds/cloud_ebook_handlers.h"

#include "app/services/document_stamp.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/resource_neighbours.h"
#include "cloud/current/current_chapter.h"
#include "cloud/statistics/statistics.h"
#include "core/log/log.h"
#include "platform/dui/language.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/style_item_ui.h"
#include "resource/download/ebook_downloader.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/handler/placeholder_result.h"
#include "resource/kinds/preview_cards.h"

namespace {

constexpr int kListCapacity = 1024;
constexpr int kThumbnailKind = 3;
constexpr int kThumbnailSize = 160;

}  // namespace

CCloudEBookHandler::~CCloudEBookHandler() = default;

void CCloudEBookHandler::ReadFrom(CByteStream& stream) {
  m_title = stream.ReadWString();
  m_identifier = stream.ReadWString();
  m_description = stream.ReadWString();
  m_url = stream.ReadWString();
  m_md5 = stream.ReadWString();
  BuildKey();
}

void CCloudEBookHandler::WriteTo(CByteStream& stream) const {
  for (const std::wstring* text : {&m_title, &m_identifier, &m_description, &m_url, &m_md5}) stream.WriteWString(*text);
}

// The chapter is part of the key: after a chapter change the cards bind to a handler of that chapter's pages.
void CCloudEBookHandler::BuildKey() { m_key = std::wstring(GetClassName()) + m_identifier + GetCurrentChapterGuid(); }

void CCloudEBookHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  if (request.wParam == kInsertButton) InsertAt(request);
}

void CCloudEBookHandler::LoadThumbnail(const std::wstring&) {
  if (GetThumbnailDownload() != nullptr) return;
  auto* book = new CEBookDownloader(m_url, m_identifier, m_title, m_md5);
  book->SetAccessLevel(m_accessLevel);
  StartThumbnailDownload(book);
}

void CCloudEBookHandler::OnThumbnailLoaded(const CDownloadResult* thumbnail) {
  NotifyThumbnailListeners(thumbnail);
  if (thumbnail == nullptr || thumbnail->code != 0) return;
  // The downloader is still there while its final record is delivered.
  if (const auto* book = dynamic_cast<const CEBookDownloader*>(static_cast<CResourceDownloader*>(thumbnail->downloader))) {
    m_pages = book->Pages();
  }
}

void CCloudEBookHandler::OnClick(const std::wstring& text) {
  CItemHandler::OnClick(text);
  ListPageCards(kEBookChaptersMode, m_pages);
}

bool CCloudEBookHandler::OnPlaceHolderInserted(CByteStream& result) {
  SPlaceholderResult placed;
  if (!TakePlaceholder(result, placed)) return true;
  if (m_pages.empty()) {
    // A book whose pages are not known (its picture has not come, or the chapter has none) has nothing to put
    // in the placeholder's place: it goes at once, not left "downloading" on the slide.
    RemovePlaceHolder(placed.slide, placed.placeholder);
    ShowDownloadFailed();
    Release();
    return true;
  }
  m_pageModels.clear();
  for (const std::wstring& page : m_pages) {
    auto model = std::make_unique<CEbookModel>();
    model->text = m_title;
    model->identifier = m_identifier;
    model->fileUrl = m_url;
    model->updateText = m_md5;
    model->accessLevel = m_accessLevel;
    model->pageAddress = page;
    m_pageModels.push_back(std::move(model));
  }
  CInsertParamer* parameters = NewInsertParameters(placed, WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudEBookHandler*>(handler)->OnPagesDownloaded(*static_cast<CInsertParamer*>(argument));
  }));
  StartListedDownload(new CEBookChapterDownloader(m_identifier, m_title, m_md5, m_pages), parameters);
  return true;
}

void CCloudEBookHandler::OnPagesDownloaded(CInsertParamer& parameters) {
  if (InsertableResult(parameters)) {
    std::vector<std::wstring> files;
    for (const std::wstring& page : m_pages) files.push_back(EBookPagePath(m_identifier, page));
    if (!InsertPages(files, parameters)) {
      RemovePlaceHolder(parameters.GetInsertData(), parameters.GetPlaceHolder());
      ShowDownloadFailed();
    }
  }
  parameters.ClearResult();
  delete &parameters;
}

bool CCloudEBookHandler::InsertPages(const std::vector<std::wstring>& files, const CInsertParamer& parameters) const {
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if (manager == nullptr) return false;
  std::vector<const std::wstring*> named;
  for (const std::wstring& file : files) {
    if (!file.empty()) {
      named.push_back(&file);
    } else {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"An e-book page of %ls names no file", m_identifier.c_str());
    }
  }
  if (named.empty()) return false;
  // The count is what is written, so that the insert never reads past its paths.
  auto list = std::make_unique<CByteStream>(kListCapacity);
  list->WriteInt(static_cast<int32_t>(named.size()));
  for (const std::wstring* file : named) list->WriteWString(*file);
  list->position = 0;
  // The placeholder goes with the insert that replaces it.
  manager->InsertEBookByThread(list.release(), parameters.GetInsertData(), parameters.GetPlaceHolder());
  CStatistics::GetInstance()->ReportEvent(kPagesInsertedEvent);
  return true;
}

void CCloudEBookSubHandler::ReadFrom(CByteStream& stream) {
  m_pageIndex = stream.ReadInt();
  m_title = stream.ReadWString();
  m_identifier = stream.ReadWString();
  m_url = stream.ReadWString();
  m_accessLevel = stream.ReadInt();
  m_pageAddress = stream.ReadWString();
  m_md5 = stream.ReadWString();
  BuildKey();
}

void CCloudEBookSubHandler::WriteTo(CByteStream& stream) const {
  stream.WriteInt(m_pageIndex);
  stream.WriteWString(m_title);
  stream.WriteWString(m_identifier);
  stream.WriteWString(m_url);
  stream.WriteInt(m_accessLevel);
  stream.WriteWString(m_pageAddress);
  stream.WriteWString(m_md5);
}

void CCloudEBookSubHandler::BuildKey() { m_key = std::wstring(GetClassName()) + m_pageAddress; }

void CCloudEBookSubHandler::OnClick(const std::wstring&) {
  DuiLib::TNotifyUI preview{};
  preview.wParam = kPreviewButton;
  OnButton(preview);
}

void CCloudEBookSubHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  switch (request.wParam) {
    case kPageInsertButton:
    case kInsertButton:
      InsertAt(request);
      break;
    case kPreviewButton:
      OpenPreview();
      break;
    case kFullPageButton:
      FetchFullPage();
      break;
    default:
      break;
  }
}

void CCloudEBookSubHandler::OpenPreview() {
  int current = 0;
  const std::vector<DuiLib::CControlUI*> pages = CardsBeside(GetTrigger(), GetClassName(), current);
  if (pages.empty()) return;
  ResourcePreviewsSlot::Get().OpenEBookPreview(pages, current);
  CStatistics::GetInstance()->ReportEvent(kPreviewOpenedEvent);
}

SAssetRequest CCloudEBookSubHandler::PageRequest(int kind, int size) const {
  SAssetRequest request = RequestOf(kind, size);
  request.address = m_pageAddress;
  return request;
}

// The preview, one of the holders, shows the page when the download ends; the handler only tells of a failure.
void CCloudEBookSubHandler::FetchFullPage() {
  if (GetDownloadId() != nullptr || m_pageAddress.empty()) return;
  auto* parameters = new CInvokeParamer();
  parameters->SetTrigger(GetTrigger());
  parameters->SetCompletion(WhileAlive([](CCloudResourceHandler*, void* argument) {
    auto* done = static_cast<CInvokeParamer*>(argument);
    if (done->GetResult() == nullptr || done->GetResult()->code != 0) ShowDownloadFailed();
    done->ClearResult();
    delete done;
  }));
  StartListedDownload(PageRequest(CEBookChapterDownloader::kPageKind, CEBookChapterDownloader::kPageSize), parameters);
}

void CCloudEBookSubHandler::LoadThumbnail(const std::wstring&) {
  if (m_pageAddress.empty()) return;
  // Each page's picture under a name of its own: the book's identifier alone would make every page show one picture.
  SAssetRequest request = PageRequest(kThumbnailKind, kThumbnailSize);
  request.identifier = m_identifier + L"_" + std::to_wstring(m_pageIndex);
  StartThumbnailDownload(new CAssetDownloader(std::move(request)));
}

bool CCloudEBookSubHandler::OnPlaceHolderInserted(CByteStream& result) {
  SPlaceholderResult placed;
  if (!TakePlaceholder(result, placed)) return true;
  CInsertParamer* parameters = NewInsertParameters(placed, WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudEBookSubHandler*>(handler)->OnPageDownloaded(*static_cast<CInsertParamer*>(argument));
  }));
  StartListedDownload(PageRequest(CEBookChapterDownloader::kPageKind, CEBookChapterDownloader::kPageSize), parameters);
  return true;
}

void CCloudEBookSubHandler::OnPageDownloaded(CInsertParamer& parameters) {
  const CDownloadResult* result = parameters.GetResult();
  if (result == nullptr || result->code != 0) {
    RemovePlaceHolder(parameters.GetInsertData(), parameters.GetPlaceHolder());
    // A refused access has been told already.
    if (result == nullptr || result->authorizationFailure == 0) ShowDownloadFailed();
  } else if (parameters.GetStamp() == CurrentDocumentStamp()) {
    if (!InsertPages({result->path}, parameters)) RemovePlaceHolder(parameters.GetInsertData(), parameters.GetPlaceHolder());
  } else {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"An e-book page arrived after its presentation went: %ls",
             result->path.c_str());
  }
  parameters.ClearResult();
  delete &parameters;
}
