/*
 * Turns a courseware list record into a card that either inserts the courseware's slides into the
 * presentation or opens the downloaded file. An insert runs as a chain in which each step starts
 * from the answer to the one before: placeholder, download, slide import, import answer. Inserting
 * and opening share OnCourseFileReady, which tells them apart by the class of the parameters the
 * download carried. The count m_slidesInFlight spans the import, so the handler cannot be released
 * until that answer has come back.
 */
#include "resource/kinds/cloud_course_handler.h"

#include <algorithm>
#include <memory>

#include "app/services/document_stamp.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/resource_neighbours.h"
#include "cloud/content/zv_cloud_content_service.h"
#include "cloud/statistics/statistics.h"
#include "core/events/event_delegate.h"
#include "core/log/log.h"
#include "platform/dui/language.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/card_factory.h"
#include "resource/card/style_item_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/kinds/course_file_opening.h"

namespace {

constexpr int kDriveCourseware = 102;
constexpr int kDriveFileKind = 9;
constexpr int kThumbnailSize = 160;

bool DeleteSucceeded(const CDownloadResult& result) {
  // The listener of the result is read as the content service itself, so this helper fits delete
  // results only. A null listener counts as not deleted.
  const auto* service = static_cast<const CZVCloudContentService*>(result.listener);
  return service != nullptr && service->Succeeded() != 0;
}

// Each page address takes at least its terminator: a count past the record's end is damage, not pages.
int BoundedCount(const CByteStream& stream, int32_t count) {
  // The count has been read before this body runs, so position already stands behind it. With
  // capacity 100 and position 60, 40 bytes are left and at most 20 pages pass: a count of 5000
  // becomes 20, a negative one 0. The inner max keeps the upper bound from falling below the lower
  // one, which std::clamp does not allow.
  return std::clamp(count, 0, std::max(0, (stream.capacity - stream.position) / 2));
}

// The end of command 1105 reaches the handler that posted it, which its slides in flight keep alive.
class CSlidesInsertedAnswer : public CEventDelegateBase {
 public:
  explicit CSlidesInsertedAnswer(CCloudCourseHandler* handler, bool (*answer)(CCloudCourseHandler*, CByteStream&))
      : CEventDelegateBase(handler), m_handler(handler), m_answer(answer) {}
  CEventDelegateBase* Copy() const override { return new CSlidesInsertedAnswer(*this); }
  bool Invoke(void* argument) override {
    auto* record = static_cast<SCompletionRecord*>(argument);
    // An answer without a record or result must still reach the handler, because that call is what
    // lowers m_slidesInFlight. The eight-byte stream takes its place and has room for the one
    // integer OnSlidesInserted reads.
    CByteStream empty(8);
    return m_answer(m_handler, record != nullptr && record->result != nullptr ? *record->result : empty);
  }

 private:
  CCloudCourseHandler* m_handler;
  bool (*m_answer)(CCloudCourseHandler*, CByteStream&);
};

// The teacher was told already when the first flag is set (a refused access).
void ShowFailureUnlessTold(const CDownloadResult* result) {
  // A null result carries no flag, so it counts as untold and the message appears.
  if (result == nullptr || result->authorizationFailure == 0) ShowDownloadFailed();
}

}  // namespace

// The fields carry no tags, so the order of the reads is the format: moving or dropping one shifts
// everything behind it.
SCoursewareRecord SCoursewareRecord::Read(CByteStream& stream) {
  SCoursewareRecord record;
  record.title = stream.ReadWString();
  record.identifier = stream.ReadWString();
  record.address = stream.ReadWString();
  record.md5 = stream.ReadWString();
  record.fileSize = stream.ReadInt();
  const int count = BoundedCount(stream, stream.ReadInt());
  for (int page = 0; page < count; ++page) record.pages.push_back(stream.ReadWString());
  record.accessLevel = stream.ReadInt();
  record.itemText = stream.ReadWString();
  return record;
}

void CCloudCourseHandler::ReadFrom(CByteStream& stream) {
  SCoursewareRecord record = SCoursewareRecord::Read(stream);
  m_title = std::move(record.title);
  m_identifier = std::move(record.identifier);
  m_url = std::move(record.address);
  m_md5 = std::move(record.md5);
  m_fileSize = record.fileSize;
  m_pages = std::move(record.pages);
  // front() on an empty vector is undefined, so a courseware without pages gets an empty first
  // page, which is what LoadThumbnail tests for.
  m_firstPage = m_pages.empty() ? std::wstring() : m_pages.front();
  m_accessLevel = record.accessLevel;
  m_metadata.SetItemText(record.itemText);
  BuildKey();
  // For a whole courseware the display title equals the title; a page card adds its page number to
  // it, and CourseRequest puts whichever results into the download.
  m_displayTitle = m_title;
}

void CCloudCourseHandler::WriteTo(CByteStream& stream) const {
  stream.WriteWString(m_title);
  stream.WriteWString(m_identifier);
  stream.WriteWString(m_url);
  stream.WriteInt(static_cast<int32_t>(m_pages.size()));
  for (const std::wstring& page : m_pages) stream.WriteWString(page);
  stream.WriteInt(m_accessLevel);
  stream.WriteWString(m_metadata.ItemText());
}

bool CCloudCourseHandler::OpensInsteadOfInserting() const {
  // Decided by this card's own kind and the host as it is now, not by the last card built.
  return m_settings.cloudDrive || IsOfficeSuiteCourse(m_settings.kind);
}

void CCloudCourseHandler::OnClick(const std::wstring& text) {
  CItemHandler::OnClick(text);
  // The callback supplies the file size and then this handler's pointer, the two fields
  // CCloudCourseSubHandler::ReadFrom takes last and in that order.
  ListPageCards(kCoursePagesMode, m_pages, [this](CByteStream& list) {
    list.WriteInt(m_fileSize);
    list.WritePointer(this);
  });
}

void CCloudCourseHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  // Page cards pass through here too with their own button numbers, 1 and 2, which stop at this
  // line and are handled in the derived OnButton.
  if (request.wParam != kCourseButton) return;
  if (OpensInsteadOfInserting()) {
    StartOpenDownload();
  } else {
    InsertAt(request);
  }
}

void CCloudCourseHandler::InsertAt(DuiLib::TNotifyUI& request) {
  if (m_settings.cloudDrive) {
    // A download already under way makes a second drop do nothing; the check comes before the
    // parameters are allocated, so there is nothing to free on return.
    if (GetDownloadId() != nullptr) return;
    // Plain CInvokeParamer rather than CInsertParamer: that choice alone makes OnCourseFileReady
    // open the file instead of looking for a placeholder to fill.
    auto* parameters = new CInvokeParamer();
    parameters->SetTrigger(GetTrigger());
    parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
      static_cast<CCloudCourseHandler*>(handler)->OnCourseFileReady(*static_cast<CInvokeParamer*>(argument));
    }));
    StartListedDownload(RequestOf(kDriveFileKind, 0), parameters);
    return;
  }
  // The office suite imports no slides: a drop there opens the courseware,
  // with no placeholder left behind on the slide.
  if (OpensInsteadOfInserting()) {
    StartOpenDownload();
    return;
  }
  InsertPlaceHolderAtCardSize(request);
}

// RequestOf fills the common fields; title and address are then replaced, so one handler can ask
// for the courseware file or for a page picture with the same helper.
SAssetRequest CCloudCourseHandler::CourseRequest(int downloadKind, const std::wstring& address) const {
  SAssetRequest request = RequestOf(downloadKind, 0);
  request.title = m_displayTitle;
  request.address = address;
  return request;
}

void CCloudCourseHandler::StartCourseDownload(SAssetRequest request, IBaseParamer* parameters) {
  StartListedDownload(new CCourseDownloader(std::move(request)), parameters);
}

void CCloudCourseHandler::StartOpenDownload() {
  if (GetDownloadId() != nullptr) return;
  auto* parameters = new CInvokeParamer();
  parameters->SetTrigger(GetTrigger());
  parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudCourseHandler*>(handler)->OnCourseFileReady(*static_cast<CInvokeParamer*>(argument));
  }));
  StartCourseDownload(CourseRequest(CCourseDownloader::kPresentationDownload, m_url), parameters);
}

bool CCloudCourseHandler::OnPlaceHolderInserted(CByteStream& result) {
  // When TakePlaceholder declines the answer no download starts, yet the event still counts as
  // handled.
  SPlaceholderResult placed;
  // One download per courseware.
  if (!TakePlaceholder(result, placed)) return true;
  // The insert parameters carry the placeholder through the download, so that InsertRoad can fill
  // or remove that very one later.
  CInsertParamer* parameters = NewInsertParameters(placed, WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudCourseHandler*>(handler)->OnCourseFileReady(*static_cast<CInvokeParamer*>(argument));
  }));
  StartCourseDownload(CourseRequest(CCourseDownloader::kPresentationDownload, m_url), parameters);
  return true;
}

void CCloudCourseHandler::OnCourseFileReady(CInvokeParamer& parameters) {
  // Whatever the host is by now, a download that put a placeholder fills it or takes it away.
  if (auto* insert = dynamic_cast<CInsertParamer*>(&parameters)) {
    InsertRoad(insert);
  } else {
    OpenRoad(parameters);
  }
  // Both roads have only borrowed the result and parameters up to here. Nothing below them may
  // keep a reference, since the object is gone once this returns.
  parameters.ClearResult();
  delete &parameters;
}

void CCloudCourseHandler::InsertRoad(CInsertParamer* insert) {
  const CDownloadResult* result = insert->GetResult();
  if (result == nullptr || result->code != 0) {
    // The placeholder goes before the message is shown, so a failed download does not leave it on
    // the slide.
    RemovePlaceHolder(insert->GetInsertData(), insert->GetPlaceHolder());
    ShowFailureUnlessTold(result);
    return;
  }
  // The stamp was taken for the presentation that received the placeholder. If another one is
  // current by now, the slides would land in the wrong document, so the file is only logged.
  if (insert->GetStamp() != CurrentDocumentStamp()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A courseware arrived after its presentation went: %ls",
             result->path.c_str());
    return;
  }
  InsertSlides(*insert);
}

void CCloudCourseHandler::OpenRoad(CInvokeParamer& parameters) {
  const CDownloadResult* result = parameters.GetResult();
  if (result == nullptr || result->code != 0) {
    ShowFailureUnlessTold(result);
    return;
  }
  // A list replaced or hidden meanwhile opens nothing: the teacher has moved on.
  CStyleItemUI* trigger = GetTrigger();
  // The trigger is compared as well as tested for null, because the handler may meanwhile have
  // been given another card than the one that started this download.
  if (trigger == nullptr || parameters.GetTrigger() != trigger || !trigger->IsVisible() || result->path.empty()) return;
  OpenDownloadedCourseware(result->path, m_title, m_url);
}

void CCloudCourseHandler::InsertSlides(CInsertParamer& parameters) {
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if (manager == nullptr || parameters.GetResult() == nullptr) return;
  // Counted before the command is posted, so an answer that comes quickly cannot lower the count
  // before it was raised.
  ++m_slidesInFlight;
  auto holder = std::make_unique<CEventDelegateList>();
  holder->Add(CSlidesInsertedAnswer(this, [](CCloudCourseHandler* handler, CByteStream& answer) {
    return handler->OnSlidesInserted(answer);
  }));
  // The range is virtual: {1, -1} takes the whole courseware, while the card of page 4 gives {4,
  // 4} and so inserts that slide alone.
  const auto [first, last] = SlideRange();
  // A refused command still answers its holder, which ends the count.
  manager->InsertPPTByThread(parameters.GetResult()->path, first, last, parameters.GetInsertData(),
                             parameters.GetPlaceHolder(), std::move(holder));
  CStatistics::GetInstance()->ReportEvent(kSlidesInsertedEvent);
}

bool CCloudCourseHandler::OnSlidesInserted(CByteStream& answer) {
  // The count drops before Release because CanRelease refuses while it is above zero. Release
  // stays the last use of the handler; only a constant is returned after it.
  --m_slidesInFlight;
  // Rewinds the stream so that the integer is read from its start, wherever the position was left.
  answer.position = 0;
  ResourcePreviewsSlot::Get().OnSlidesInserted(answer.ReadInt());
  Release();
  return true;
}

bool CCloudCourseHandler::CanRelease() const { return CCloudResourceHandler::CanRelease() && m_slidesInFlight <= 0; }

bool CCloudCourseHandler::OnDeleteResult(const CDownloadResult& result) {
  // A successful delete reopens the drive courseware category so its list is fetched afresh; the
  // base class handles the result in either case.
  if (DeleteSucceeded(result)) ExplorerServicesSlot::Get().OpenKobbinCategory(kDriveCourseware);
  return CCloudResourceHandler::OnDeleteResult(result);
}

void CCloudCourseHandler::LoadThumbnail(const std::wstring&) {
  // A courseware without pages has no picture to show.
  if (m_firstPage.empty()) return;
  SAssetRequest request = CourseRequest(CCourseDownloader::kThumbnailDownload, m_firstPage);
  // Replaces the display title set by CourseRequest: the card of page 3 of "Cells" asks for its
  // picture under "Cells", not "Cells - 3".
  request.title = m_title;
  request.pictureSize = kThumbnailSize;
  StartCourseThumbnail(std::move(request));
}

void CCloudCourseHandler::StartCourseThumbnail(SAssetRequest request) {
  // One picture download at a time: a request made while another runs is dropped, not queued.
  if (GetThumbnailDownload() != nullptr) return;
  StartThumbnailDownload(new CCourseDownloader(std::move(request)));
}
