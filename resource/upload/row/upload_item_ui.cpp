/*
 * Takes one file row from a same-name check to a finished cloud upload. QueryExisting asks for
 * entries with the row's name, RequestUploadUrl fetches an address, StartFileUpload sends the
 * file, and OnUploadDone submits the metadata that OnMetadataSaved confirms. Each step is
 * asynchronous: its task id sits in a member while it runs, and the callback zeroes that id before
 * starting the next step. A same-name hit parks the row in a queue shared by all rows and raises
 * SameNameFound instead of going on. State and progress reach the owner through the StateChanged
 * and ProgressChanged callbacks.
 */
#include "resource/upload/row/upload_item_ui.h"

#include <algorithm>
#include <cwctype>

#include "app/services/owners/explorer_services.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/current/current_chapter.h"
#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/decode/list_answer.h"
#include "cloud/download/cloud_download.h"
#include "cloud/tree/category_tree.h"
#include "cloud/upload/resource_metadata.h"
#include "cloud/url/resource_query_urls.h"
#include "core/helpers/file_type_table.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "net/upload/upload_task_manager.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/window_placement.h"
#include "resource/card/transfer_text.h"
#include "resource/explorer/group_explorer_ui.h"

namespace {

constexpr int kTooltipText = 134014;
// Set locally when the transfer reports success but the answer names no stored file; OnUploadDone
// only tests it for being nonzero.
constexpr int32_t kNoStoredFileStatus = 5;
constexpr int kQueryLimit = 99;
constexpr WPARAM kF2Key = 113;
constexpr WPARAM kEnterKey = 13;
constexpr size_t kHostLimit = 127;
constexpr size_t kPathLimit = 1023;

using QueryBuilder = std::wstring (*)(const std::wstring&, const std::wstring&, int32_t, int32_t, int32_t, int64_t);
using TitleDecoder = bool (*)(const char*, std::vector<CloudTitleEntry>&, CByteStream*, int);

// Adapter: the courseware parser takes the length before the stream, while TitleDecoder has them
// the other way round.
bool DecodeCoursewareTitles(const char* reply, std::vector<CloudTitleEntry>& titles, CByteStream* stream, int length) {
  return ParseCoursewareTitleList(reply, titles, length, stream);
}

struct SQueriedKind {
  int32_t fileType;
  QueryBuilder build;
  TitleDecoder decode;
};

// The builder and decoder in one entry belong together, since the decoder reads the answer to that
// builder's query. A file type without an entry is never queried, so QueryExisting starts nothing
// for it.
const SQueriedKind kQueriedKinds[] = {
    {kFileTypePresentation, &BuildCoursewareQueryUrl, &DecodeCoursewareTitles},
    {kFileTypeVideo, &BuildVideoQueryUrl, &ParseUploadVideoList},
    {kFileTypeImage, &BuildImageQueryUrl, &ParseUploadImageList},
    {kFileTypeFlash, &BuildFlashQueryUrl, &ParseUploadAssetListB},
    {kFileTypeAudio, &BuildVolumeQueryUrl, &ParseUploadAssetListA},
};

const SQueriedKind* QueriedKindOf(int32_t fileType) {
  const auto found = std::find_if(std::begin(kQueriedKinds), std::end(kQueriedKinds),
                                  [fileType](const SQueriedKind& kind) { return kind.fileType == fileType; });
  return found == std::end(kQueriedKinds) ? nullptr : found;
}

// Gives 0 when there is no user object, and the requests are then built with that 0.
uint32_t CurrentUserId() {
  ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user != nullptr ? user->UserId() : 0;
}

// The checks run left to right, so the parser never sees a null or empty body. Requiring an object
// lets callers look members up by name, which JsonCpp does not allow on an array or a plain value.
bool ParsedObject(const CDownloadResult& result, Json::Value& answer) {
  return result.code == 0 && result.data != nullptr && result.length > 0 &&
         ParseBoundedJson(result.data, static_cast<int>(result.length), answer) && answer.isObject();
}

// The text after the last "."; none when there is no ".".
bool ExtensionOf(const std::wstring& path, std::wstring& extension) {
  const size_t dot = path.rfind(L'.');
  if (dot == std::wstring::npos) return false;
  extension = path.substr(dot + 1);
  return true;
}

// Takes the id by reference and zeroes it even when there is no engine, so a second call does
// nothing.
void CancelRequest(uint32_t& task) {
  if (task != 0) {
    if (CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine()) engine->CancelTask(task);
  }
  task = 0;
}

// An empty string counts as blank too, because all_of is true over an empty range.
bool IsBlank(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c) != 0; });
}

}  // namespace

std::wstring UploadProgressTooltip(const CDownloadResult& progress) {
  return DuiLib::CLanguage::Format(kTooltipText, {TransferSpeedText(progress.speed), TransferTimeText(progress.elapsed),
                                                  TransferTimeText(progress.remaining), TransferSizeText(progress.total)})
      .GetData();
}

// Returns false for anything but a lower-case http or https URL with a host and a path longer than
// "/". With a 7-character scheme, host a.b and path /c, the slash is found at index 10, giving a
// 3-character host and a path that keeps its slash. The target may already be filled when the
// result is false, so use it only on true.
bool SplitUploadAccessUrl(const std::wstring& url, SUploadTarget& target) {
  size_t schemeEnd = 0;
  for (const wchar_t* scheme : {L"http://", L"https://"}) {
    if (url.rfind(scheme, 0) == 0) schemeEnd = std::wcslen(scheme);
  }
  if (schemeEnd == 0) return false;
  const size_t slash = url.find(L'/', schemeEnd);
  if (slash == std::wstring::npos) return false;
  target.host = url.substr(schemeEnd, slash - schemeEnd);
  target.path = url.substr(slash);
  // The character test covers the whole URL, so neither the host nor the path can carry a space or
  // line break into the upload request.
  return !target.host.empty() && target.host.size() <= kHostLimit && target.path.size() > 1 &&
         target.path.size() <= kPathLimit &&
         std::none_of(url.begin(), url.end(), [](wchar_t c) { return std::iswspace(c) != 0 || std::iswcntrl(c) != 0; });
}

// One queue for all rows, holding plain pointers it does not own. A row must leave it before it is
// destroyed, which the destructor sees to.
std::deque<CUploadItemUI*>& CUploadItemUI::SameNameQueue() {
  static std::deque<CUploadItemUI*> queue;
  return queue;
}

void CUploadItemUI::LeaveSameNameQueue(CUploadItemUI* row) { std::erase(SameNameQueue(), row); }

// The running tasks hold delegates bound to this row, so they are cancelled before its members go.
CUploadItemUI::~CUploadItemUI() {
  CancelTasks();
  LeaveSameNameQueue(this);
}

// Gives null until the row belongs to a paint manager, and for a part the layout lacks, so callers
// check the result.
DuiLib::CControlUI* CUploadItemUI::Part(const wchar_t* name) const {
  DuiLib::CPaintManagerUI* manager = GetManager();
  return manager != nullptr ? manager->FindSubControlByName(const_cast<CUploadItemUI*>(this), name) : nullptr;
}

void CUploadItemUI::DoInit() {
  CBaseItemUI::DoInit();
  // Events on the empty area are passed on to m_item, so F2 there starts a rename as it does on
  // the item itself.
  if (DuiLib::CControlUI* empty = Part(L"empty")) empty->OnEvent += DuiLib::MakeDelegate(this, &CUploadItemUI::OnEmptyEvent);
  m_rename = dynamic_cast<DuiLib::CEditUI*>(Part(L"rename"));
  if (m_rename != nullptr) m_rename->OnEvent += DuiLib::MakeDelegate(this, &CUploadItemUI::OnRenameEvent);
  if (DuiLib::CControlUI* remove = Part(L"delete")) {
    remove->OnNotify += DuiLib::MakeDelegate(this, &CUploadItemUI::OnPartNotify);
  }
  if (m_item != nullptr) {
    m_item->OnNotify += DuiLib::MakeDelegate(this, &CUploadItemUI::OnPartNotify);
    m_item->OnEvent += DuiLib::MakeDelegate(this, &CUploadItemUI::OnOptionEvent);
  }
  m_bar = dynamic_cast<DuiLib::CProgressUI*>(Part(L"progress"));
  m_wait = Part(L"wait");
  m_fail = Part(L"fail");
}

int CUploadItemUI::GetFileType() const { return GetFileTypeId(FileTypes(), GetPath()); }

int CUploadItemUI::ProgressValue() const { return m_bar != nullptr ? m_bar->GetValue() : 0; }

// The fallback of 100 keeps the progress arithmetic working for a row without a bar.
int CUploadItemUI::ProgressMax() const { return m_bar != nullptr ? m_bar->GetMaxValue() : 100; }

// Shows the named mark and hides the other two; null hides all three.
void CUploadItemUI::ShowMark(const wchar_t* name) {
  for (const wchar_t* mark : {L"wait", L"success", L"fail"}) {
    if (DuiLib::CControlUI* control = Part(mark)) control->SetVisible(name != nullptr && std::wcscmp(mark, name) == 0);
  }
}

void CUploadItemUI::FireState() {
  if (StateChanged) StateChanged(*this);
}

// The state and the mark are set before the listener is called, so it reads the row as already
// failed.
void CUploadItemUI::Fail() {
  m_state = kUploadFailed;
  ShowMark(L"fail");
  FireState();
}

void CUploadItemUI::FocusExplorer() {
  if (CGroupExplorerUI* explorer = CGroupExplorerUI::GetInstance()) {
    if (HWND window = explorer->GetHWND()) ::SetFocus(window);
  }
}

// Hides the row at once but only asks for its removal. The last argument makes the notification
// asynchronous, so the row is not removed while its own click handler is still running. The
// message goes out in the parent's name, with the row's pointer in wParam.
void CUploadItemUI::RequestRemove() {
  SetVisible(false);
  if (GetManager() != nullptr) {
    GetManager()->SendNotify(GetParent(), L"itemremove", reinterpret_cast<WPARAM>(this), 0, true);
  }
}

bool CUploadItemUI::OnOptionEvent(void* event) {
  const auto& ui = *static_cast<DuiLib::TEventUI*>(event);
  if (ui.Type == DuiLib::UIEVENT_KEYDOWN && ui.wParam == kF2Key) BeginRename();
  return true;
}

bool CUploadItemUI::OnEmptyEvent(void* event) {
  if (m_item != nullptr) m_item->Event(*static_cast<DuiLib::TEventUI*>(event));
  return true;
}

// Serves both the delete part and m_item, so the sender decides what a click means.
bool CUploadItemUI::OnPartNotify(void* notify) {
  const auto& msg = *static_cast<DuiLib::TNotifyUI*>(notify);
  if (msg.sType != L"click" || msg.pSender == nullptr) return true;
  if (msg.pSender->GetName() == L"delete") {
    RequestRemove();
  } else if (msg.pSender == m_item && msg.wParam == 0) {
    FocusExplorer();
  }
  return true;
}

// Enter and loss of focus both accept the typed name; there is no cancel key here. Returning true
// lets DuiLib carry on with the edit's own handling of the event, such as ordinary typing.
bool CUploadItemUI::OnRenameEvent(void* event) {
  const auto& ui = *static_cast<DuiLib::TEventUI*>(event);
  if ((ui.Type == DuiLib::UIEVENT_KEYDOWN && ui.wParam == kEnterKey) ||
      (ui.Type == DuiLib::UIEVENT_KILLFOCUS && ui.pSender != nullptr)) {
    EndRename();
  }
  return true;
}

void CUploadItemUI::BeginRename() {
  if (m_rename == nullptr) return;
  if (m_nameLabel != nullptr) m_nameLabel->SetVisible(false);
  m_rename->SetText(m_nameLabel != nullptr ? m_nameLabel->GetText().GetData() : GetCardName().c_str());
  m_rename->SetVisible(true);
  m_rename->SetFocus();
  // With everything selected, the first key typed replaces the old name.
  m_rename->SetSelAll();
}

void CUploadItemUI::EndRename() {
  if (m_rename == nullptr) return;
  if (m_nameLabel != nullptr) m_nameLabel->SetVisible(true);
  m_rename->SetVisible(false);
  const std::wstring typed = m_rename->GetText().GetData();
  // A blank entry keeps the old name; any other text is taken as typed, outer spaces included. The
  // card name matters beyond display: FindSameName compares it and the metadata sends it as the
  // title.
  if (!IsBlank(typed)) SetCardName(typed);
}

// The controls in the bottom part are disabled exactly while the bar is shown.
void CUploadItemUI::ShowProgress(bool show) {
  if (m_bar != nullptr) m_bar->SetVisible(show);
  if (auto* bottom = dynamic_cast<DuiLib::CContainerUI*>(Part(L"bottom"))) {
    for (int i = 0; i < bottom->GetCount(); ++i) bottom->GetItemAt(i)->SetEnabled(!show);
  }
}

// The value is in bar units and the text puts "%" after it unchanged, so it reads as a percentage
// when the bar's maximum is 100. Listeners are told even when the row has no bar.
void CUploadItemUI::SetProgress(int value) {
  if (ProgressChanged) ProgressChanged(*this);
  if (m_bar == nullptr) return;
  m_bar->SetValue(value);
  m_bar->SetText((std::to_wstring(value) + L"%").c_str());
}

void CUploadItemUI::SetEmptyTooltip(const std::wstring& text) {
  if (DuiLib::CControlUI* empty = Part(L"empty")) empty->SetToolTip(text.c_str());
}

// Leaves m_state alone and fires no callback, so a caller that cancels a live row has to settle
// its state itself.
void CUploadItemUI::CancelTasks() {
  CancelRequest(m_queryTask);
  CancelRequest(m_addressTask);
  CancelRequest(m_metadataTask);
  if (m_uploadTask != 0) CUploadTaskManager::GetInstance()->CancelTask(m_uploadTask);
  m_uploadTask = 0;
}

void CUploadItemUI::QueryExisting(const std::wstring& name) {
  const SQueriedKind* kind = QueriedKindOf(GetFileType());
  // A row already on its way is not started twice: two uploads would register the file twice.
  if (kind == nullptr || m_queryTask != 0 || m_addressTask != 0 || m_uploadTask != 0 || m_metadataTask != 0) return;
  const std::wstring path =
      kind->build(GetCurrentChapterGuid(), name, 0, kQueryLimit, static_cast<int32_t>(CurrentUserId()), 0);
  m_queryTask = ZVCloudDownload(path, MakeHttpDelegate(this, &CUploadItemUI::OnQueryExisting), this, true);
}

// Title and extension must both match. For a card "Unit 1" on a .pptx file, an entry "Unit 1" with
// a .ppt file is passed over and one with a .pptx file is a hit. The hit also stores m_existingId,
// which OnUploadUrl needs for a replacement.
bool CUploadItemUI::FindSameName(const std::vector<CloudTitleEntry>& entries) {
  std::wstring own;
  for (const CloudTitleEntry& entry : entries) {
    if (entry.title != GetCardName()) continue;
    std::wstring theirs;
    if (!ExtensionOf(GetPath(), own) || !ExtensionOf(entry.fileUrl, theirs)) return false;
    if (own == theirs) {
      m_existingId = entry.identifier;
      return true;
    }
  }
  return false;
}

bool CUploadItemUI::OnQueryExisting(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  m_queryTask = 0;
  if (result.code != 0) {
    Fail();
    return false;
  }
  std::vector<CloudTitleEntry> entries;
  // A successful answer without data leaves the list empty, which counts as no same name, and the
  // upload goes ahead.
  if (const SQueriedKind* kind = QueriedKindOf(GetFileType()); kind != nullptr && result.data != nullptr) {
    CByteStream stream(256);
    kind->decode(result.data, entries, &stream, static_cast<int>(result.length));
  }
  // Cleared for each answer, because an earlier attempt of the same row may have left it true.
  m_replace = false;
  if (!FindSameName(entries)) {
    RequestUploadUrl();
    return true;
  }
  m_replace = true;
  // Leaving first keeps the row in the queue at most once and moves it to the end.
  LeaveSameNameQueue(this);
  SameNameQueue().push_back(this);
  // While a tip is already up the row only waits its turn in the queue. It has no task running
  // meanwhile, and m_replace and m_existingId keep the finding for a later RequestUploadUrl.
  const bool tipShown = SameNameTipShown && SameNameTipShown();
  if (!tipShown && !SameNameQueue().empty() && SameNameFound) SameNameFound(*this);
  return true;
}

void CUploadItemUI::RequestUploadUrl() {
  if (CCloudRequestList::GetInstance()->Engine() == nullptr) return;
  const int32_t type = GetFileType();
  if (type == kFileTypeOther) return;
  // Presentations have a collection of their own and all other types share one: a video row of
  // user 7 asks under assets with uid=7.
  const std::wstring collection = type == kFileTypePresentation ? L"coursewares" : L"assets";
  const std::wstring path =
      L"/v0.6/" + collection + L"/none/uploadurl?uid=" + std::to_wstring(CurrentUserId()) + L"&renew=false";
  // Running is announced before the request is made, so that a request that cannot start ends in
  // the failed state and is not overwritten by running.
  m_state = kUploadRunning;
  FireState();
  m_addressTask = ZVCloudDownloadEx(this, path, L"", L"GET", "", MakeHttpDelegate(this, &CUploadItemUI::OnUploadUrl));
  if (m_addressTask == 0) Fail();
}

bool CUploadItemUI::OnUploadUrl(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  m_addressTask = 0;
  Json::Value answer;
  if (ParsedObject(result, answer)) {
    const char* members[] = {"access_url", "uuid", "session_id", "dist_path"};
    // A missing member fails isString as well, so an incomplete answer is handled as a failed
    // upload.
    const bool complete = std::all_of(std::begin(members), std::end(members),
                                      [&](const char* name) { return answer[name].isString(); });
    if (complete) {
      const std::wstring accessUrl = AnsiToWide(answer["access_url"].asString());
      // A replacement keeps the existing entry's id; a new file takes the one just issued. This
      // must agree with metadata.update, which is set from the same flag.
      m_resourceId = m_replace ? m_existingId : AnsiToWide(answer["uuid"].asString());
      const std::wstring session = AnsiToWide(answer["session_id"].asString());
      m_distPath = AnsiToWide(answer["dist_path"].asString());
      m_uploadTask = StartFileUpload(m_distPath, accessUrl, session);
      if (m_uploadTask != 0) return true;
    }
  }
  // An unusable answer or a task that did not start goes through OnUploadDone with a made-up error
  // record, so the bar is reset and the state set in one place.
  CDownloadResult failed;
  failed.code = 1;
  return OnUploadDone(&failed);
}

// Returns 0 when the address cannot be split, which the caller treats like a task that failed to
// start.
uint32_t CUploadItemUI::StartFileUpload(const std::wstring& distPath, const std::wstring& accessUrl,
                                        const std::wstring& session) {
  SUploadTarget target;
  if (!SplitUploadAccessUrl(accessUrl, target)) return 0;
  return CUploadTaskManager::GetInstance()->AddTask(target.host, target.path + L"?session=" + session, GetPath(),
                                                    distPath, MakeHttpDelegate(this, &CUploadItemUI::OnUploadDone),
                                                    MakeHttpDelegate(this, &CUploadItemUI::OnUploadProgress), true,
                                                    false, nullptr);
}

bool CUploadItemUI::OnUploadProgress(void* record) {
  const auto& progress = *static_cast<const CDownloadResult*>(record);
  // The product is cut to a whole number: a maximum of 100 and a fraction of 0.426 give 42.
  SetProgress(static_cast<int>(ProgressMax() * ClampedFraction(progress.progress)));
  m_speedText = TransferSpeedText(progress.speed);
  SetEmptyTooltip(UploadProgressTooltip(progress));
  return true;
}

// A transferred file is not yet a finished upload. The state stays running until the metadata has
// been saved too.
bool CUploadItemUI::OnUploadDone(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  m_uploadTask = 0;
  int32_t status = result.code;
  std::wstring storedPath;
  if (status == 0) {
    Json::Value answer;
    // Success needs a dentry_id in the answer, whereas the path is optional and stays empty when
    // absent.
    if (!ParsedObject(result, answer) || !answer.isMember("dentry_id")) {
      status = kNoStoredFileStatus;
    } else if (answer["path"].isString()) {
      storedPath = Utf8ToWide(answer["path"].asString());
    }
  }
  if (status != 0) {
    ShowProgress(false);
    SetProgress(0);
    Fail();
    return true;
  }
  // Stops one short of the maximum, 99 of 100, because saving the metadata is still to come.
  SetProgress(ProgressMax() - 1);
  SetEmptyTooltip(L"");
  CResourceMetadata metadata;
  metadata.SetIdentifier(m_resourceId);
  metadata.update = m_replace;
  // Only the title sent is cut to kTitleLimit; the card keeps its full name.
  metadata.SetBasicInfo(GetCardName().substr(0, kTitleLimit), L"zh-cn", L"");
  metadata.SetPreview(L"", L"");
  metadata.SetTechInfo(GetPath(), m_distPath, storedPath);
  metadata.SetLifeCycle();
  metadata.SetCoverages(L"User", std::to_wstring(static_cast<int32_t>(CurrentUserId())), L"", L"OWNER");
  metadata.SetRelations(GetCurrentChapterGuid(), L"chapters", L"ASSOCIATE");
  if (GetFileType() == kFileTypePresentation) {
    for (const wchar_t* name : {L"editor", L"player"}) {
      metadata.SetRequirements(L"SOFTWARE", name, L"2007", L"2013", L"microsoft office 2007+");
    }
  }
  metadata.SetCustomProperties();
  metadata.SetCategories(CCategoryTree::Existing());
  m_metadataTask = metadata.Submit(this, MakeHttpDelegate(this, &CUploadItemUI::OnMetadataSaved));
  // No callback will come for a submission that did not start, so the row has to be failed here.
  if (m_metadataTask == 0) {
    ShowProgress(false);
    SetProgress(0);
    Fail();
  }
  return true;
}

bool CUploadItemUI::OnMetadataSaved(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  m_metadataTask = 0;
  // Listeners get the full value first; the bar is then hidden and returned to 0, so a later
  // attempt starts from an empty one.
  SetProgress(ProgressMax());
  ShowProgress(false);
  SetProgress(0);
  Json::Value answer;
  if (!ParsedObject(result, answer)) {
    Fail();
    return true;
  }
  // A "code" member in the answer body means the service turned the metadata down. This differs
  // from result.code, which ParsedObject has already checked, and gives the row the refused state
  // instead of the failed one.
  if (answer.isMember("code")) {
    m_state = kUploadRefused;
    if (m_fail != nullptr) m_fail->SetVisible(true);
    if (m_wait != nullptr) m_wait->SetVisible(false);
    if (m_bar != nullptr) m_bar->SetVisible(false);
    FireState();
    return true;
  }
  m_state = kUploadDone;
  ShowMark(L"success");
  FireState();
  // Runs after the state callback, so listeners already know the row is done when the category for
  // its file type is opened.
  ExplorerServicesSlot::Get().OpenKobbinCategory(GetFileType());
  return true;
}
