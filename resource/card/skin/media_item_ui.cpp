/*
 * Runs the picture, Flash, audio and video cards of the cloud lists, with the differences held in
 * four SMediaKind rows and a few overrides. A button or a drop calls StartDownload with a mode,
 * and the finished file comes back through OnDownloaded, where mode 0 puts it on the slide and
 * mode 1 opens it. The download into the local list and the thumbnail run beside that, each with
 * its own id, which is 0 when nothing is under way. The completions and the destructor rely on
 * those ids to know what is still to be detached.
 */
#include "resource/card/skin/media_item_ui.h"

#include <cwctype>

#include "app/controls/main_window.h"
#include "app/controls/toast.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/shell_opener.h"
#include "cloud/download/cloud_download.h"
#include "cloud/statistics/statistics.h"
#include "core/events/event_bus.h"
#include "net/download_result.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/skin/photo_group_preview.h"
#include "resource/card/skin/picture_size.h"

//                                      picture                                  icon                                kind  second  insert  open  local size  1011  thumbnail
const SMediaKind kPhotoCardKind{L"RightBar\\Item\\item_bg_image.png", L"RightBar\\Item\\bg_tit_pic.png", 3, 124012, 1101, 0, 240, 2, true};
// Insert and open both report 1104 here, so the two actions count as one statistic. Without a
// thumbnail this card keeps the row's picture, and DoInit builds no mask for it.
const SMediaKind kFlashCardKind{L"RightBar\\Item\\item_bg_flash.png", L"RightBar\\Item\\bg_tit_flash.png", 4, 124012, 1104, 1104, 0, 3, false};
// The open statistic is 0, so OnDownloaded opens the file and reports nothing.
const SMediaKind kMusicCardKind{L"RightBar\\Item\\item_bg_volume.png", L"RightBar\\Item\\bg_tit_volume.png", 5, 118004, 1103, 0, 0, 5, false};
// The thumbnail comes from the separate address read by SetData, since the card's own path leads
// to the video.
const SMediaKind kVideoCardKind{L"RightBar\\Item\\item_bg_video.png", L"RightBar\\Item\\bg_tit_video.png", 2, 124012, 1102, 1305, 0, 4, true};

namespace {

constexpr int kPictureHeight = 110;
constexpr int kThumbnailKind = 3;
constexpr int kThumbnailSize = 240;
constexpr int kToastMs = 2000;
constexpr int kLocalFailedText = 118002;
constexpr int kLocalDoneText = 118003;
constexpr int kInsertText = 124001;
constexpr int kPhotoPreviewStatistic = 1301;
constexpr int kPhotoGroupType = 2;
constexpr int kPhotoGroupFlag = 1;
constexpr int kStreamCapacity = 1024;

void ToastAfterName(const std::wstring& name, int textId) {
  ShowToast((name + DuiLib::CLanguage::GetText(textId).GetData()).c_str(), false, kToastMs);
}

// Compares the last four characters without regard to case: "clip.SWF" gives ".SWF", lowered to
// ".swf", and matches. The length test must come first, because size() - 4 is unsigned and would
// wrap for a shorter path, making substr throw.
bool EndsWithSwf(const std::wstring& path) {
  if (path.size() < 4) return false;
  std::wstring tail = path.substr(path.size() - 4);
  for (wchar_t& c : tail) c = towlower(c);
  return tail == L".swf";
}

}  // namespace

CPPTControllerManager* InsertManager() { return CPPTControllerManager::GetExistingInstance(); }

void ReportStatistic(int32_t eventId) { CStatistics::GetInstance()->ReportEvent(eventId); }

CMediaItemUI::CMediaItemUI(const SMediaKind& kind) : m_kind(kind) {}

// Detaches whatever is still under way, so that no answer calls into a destroyed card. The
// delegates are built again from the same object and method as in DownloadToLocal; a change to the
// pair there has to be made here too.
CMediaItemUI::~CMediaItemUI() {
  ForgetThumbnail();
  if (m_localId != 0) {
    auto progress = MakeHttpDelegate(static_cast<CCloudItemUI*>(this), &CMediaItemUI::OnDownloadProgress);
    auto completion = MakeHttpDelegate(this, &CMediaItemUI::OnDownloadToLocalCompleted);
    ZVCloudCancelDownload(m_localId, &progress, &completion);
  }
}

// The thumbnail fetch was started without a progress delegate, hence the null. Clearing the id
// makes a second call do nothing.
void CMediaItemUI::ForgetThumbnail() {
  if (m_thumbnailId == 0) return;
  auto completion = MakeHttpDelegate(this, &CMediaItemUI::OnThumbnailLoaded);
  ZVCloudCancelDownload(m_thumbnailId, nullptr, &completion);
  m_thumbnailId = 0;
}

// The base builds the controls first, since the mask and the icon need them. The row's picture is
// set before LoadThumbnail, so it stands until a fetched thumbnail replaces it, and the mask must
// be built before LoadThumbnail shows it.
void CMediaItemUI::DoInit() {
  CCloudItemUI::DoInit();
  SetImage(m_kind.picture);
  SetImageHeight(kPictureHeight);
  if (m_kind.hasThumbnail) m_mask.Build(*this, m_content);
  if (DuiLib::CControlUI* icon = GetManager() != nullptr ? GetManager()->FindSubControlByName(this, L"icon") : nullptr) {
    icon->SetBkImage(m_kind.icon);
  }
  if (m_kind.hasThumbnail) LoadThumbnail();
}

std::optional<std::wstring> CMediaItemUI::GetButtonText(int index) const {
  if (index == 0) return DuiLib::CLanguage::GetText(kInsertText).GetData();
  if (index == 1) return DuiLib::CLanguage::GetText(m_kind.secondButtonText).GetData();
  return std::nullopt;
}

// The first argument of StartDownload is the mode that OnDownloaded later receives: 0 inserts, 1
// opens. Other button indexes are ignored.
void CMediaItemUI::OnToolbarButton(int index, DuiLib::TNotifyUI&) {
  if (index == 0) {
    StartDownload(0, m_kind.kind, 0);
  } else if (index == 1) {
    OnSecondButton();
  }
}

void CMediaItemUI::OnSecondButton() { StartDownload(1, m_kind.kind, 0); }

void CMediaItemUI::OnDrop() { StartDownload(0, m_kind.kind, 0); }

void CMediaItemUI::OnItemClick(DuiLib::TNotifyUI&) { ExplorerServicesSlot::Get().HideItemExplorer(); }

void CMediaItemUI::OnDownloaded(int mode, const std::wstring& path) {
  CCloudItemUI::OnDownloaded(mode, path);
  if (mode == 0) {
    Insert(path);
    ReportStatistic(m_kind.insertStatistic);
  } else if (mode == 1) {
    OpenFileWithShell(path);
    // A row with 0 here has no statistic for opening.
    if (m_kind.openStatistic != 0) ReportStatistic(m_kind.openStatistic);
  }
}

// Fetches the file for the local list rather than for the slide, so it has its own id and
// completion and does not pass through OnDownloaded. The title is kept at the start because the
// completion uses it for the list entry and the notice.
void CMediaItemUI::DownloadToLocal() {
  SaveDocumentStamp();
  ShowProgress(true);
  m_localTitle = GetCardName();
  m_localId = StartLocalDownload(MakeHttpDelegate(static_cast<CCloudItemUI*>(this), &CMediaItemUI::OnDownloadProgress),
                                 MakeHttpDelegate(this, &CMediaItemUI::OnDownloadToLocalCompleted));
  // With id 0 no completion is awaited, so the progress is taken down and the failure told here.
  if (m_localId == 0) {
    ShowProgress(false);
    ToastAfterName(m_localTitle, kLocalFailedText);
  }
}

uint32_t CMediaItemUI::StartLocalDownload(const CHttpDelegateBase& progress, const CHttpDelegateBase& completion) {
  SCloudResource resource;
  resource.address = GetPath();
  resource.nameKey = Identifier();
  resource.secondKey = GetCardName();
  resource.kind = m_kind.kind;
  // The size comes from the row: 240 for pictures, 0 for the other three kinds.
  resource.pixelSize = m_kind.localSize;
  return ZVCloudDownloadResource(progress, completion, resource);
}

// Tells the local list about the finished file, or tells the user of the failure; an empty path in
// the record means failure. Both ways end by resetting the progress display for the next download.
bool CMediaItemUI::OnDownloadToLocalCompleted(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  // Cleared first, so the destructor does not cancel a download that has already ended.
  m_localId = 0;
  if (!result.path.empty()) {
    CByteStream list(kStreamCapacity);
    list.WriteWString(m_localTitle);
    list.WriteWString(result.path);
    // Back to the start, so that a listener reads the title and then the path. The stream lives on
    // this function's stack: its address is good only until the broadcast returns.
    list.position = 0;
    BroadcastEvent(kDownloadedToLocalEvent, m_kind.localCategory, reinterpret_cast<intptr_t>(&list));
    ToastAfterName(m_localTitle, kLocalDoneText);
  } else {
    ToastAfterName(m_localTitle, kLocalFailedText);
  }
  // Picture cards keep their tooltip; the other kinds have it emptied.
  if (m_empty != nullptr && m_kind.kind != kPhotoCardKind.kind) m_empty->SetToolTip(L"");
  ShowProgress(false);
  if (m_progress != nullptr) m_progress->SetValue(0);
  return true;
}

// Shows the mask for as long as the fetch runs. When the fetch cannot start, OnThumbnailLoaded
// will not come, so its work for a missing picture is done here.
void CMediaItemUI::LoadThumbnail() {
  m_mask.Show();
  m_thumbnailId = StartThumbnail(MakeHttpDelegate(this, &CMediaItemUI::OnThumbnailLoaded));
  if (m_thumbnailId == 0) {
    OnThumbnailMissing();
    StopLoading();
  }
}

uint32_t CMediaItemUI::StartThumbnail(const CHttpDelegateBase& completion) {
  SCloudResource resource;
  resource.address = ThumbnailAddress();
  resource.nameKey = Identifier();
  resource.secondKey = GetCardName();
  // The thumbnail is a picture even on a video card, so this is the picture kind and not the row's
  // own.
  resource.kind = kThumbnailKind;
  resource.pixelSize = kThumbnailSize;
  return ZVCloudDownloadResourceToCache(completion, resource);
}

bool CMediaItemUI::OnThumbnailLoaded(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  // Cleared before the hooks run, so that a new load started from one of them would not have its
  // id wiped afterwards.
  m_thumbnailId = 0;
  StopLoading();
  if (!result.path.empty()) {
    // The hook comes before SetImage, so an override can act on the file before the card shows it.
    OnThumbnailLoadedAt(result.path);
    SetImage(result.path);
  } else {
    OnThumbnailMissing();
  }
  return true;
}

// The base hides the item explorer first; only then are the listeners told which card was clicked.
void CPhotoItemUI::OnItemClick(DuiLib::TNotifyUI& notify) {
  CMediaItemUI::OnItemClick(notify);
  OnItemClicked(this);
}

// ReadPictureSize gives 0 x 0 for a file it cannot read as a picture, and the insert is still
// posted with that size.
void CPhotoItemUI::Insert(const std::wstring& path) {
  CPPTControllerManager* manager = InsertManager();
  const auto [width, height] = ReadPictureSize(path);
  const POINT at = TakeDropPoint();
  if (manager != nullptr) manager->InsertPictureByThread(path, at.x, at.y, width, height, 0, 0);
}

void CPhotoItemUI::OnSecondButton() {
  ShowPhotoGroupPreview(*this, kPhotoGroupType, kPhotoGroupType, kPhotoGroupFlag);
  ReportStatistic(kPhotoPreviewStatistic);
}

// Besides showing the placeholder, this takes the toolbar away, so a card without a picture offers
// no buttons.
void CPhotoItemUI::OnThumbnailMissing() {
  SetImage(kNoImagePicture);
  SetToolbarShown(false);
  if (m_toolbar != nullptr) m_toolbar->SetVisible(false);
}

void CFlashItemUI::Insert(const std::wstring& path) {
  if (CPPTControllerManager* manager = InsertManager()) manager->InsertFlashByThread(path, L"", GetCardName(), 0, 0);
}

void CMusicItemUI::Insert(const std::wstring& path) {
  const POINT at = TakeDropPoint();
  if (CPPTControllerManager* manager = InsertManager()) {
    manager->InsertAudioByThread(path, at.x, at.y, kInsertedAudioWidth, kInsertedAudioHeight, 0, 0);
  }
}

// The preview address follows the common cloud record, so the base must read first and leave the
// stream standing at it.
void CVideoItemUI::SetData(CByteStream& stream) {
  CCloudItemUI::SetData(stream);
  m_thumbnailAddress = stream.ReadWString();
}

// A video resource may turn out to be a Flash file: "intro.swf" takes the Flash insert,
// "intro.mp4" the video insert. The video insert gets -1 for position and size alike, and the drop
// point is not used.
void CVideoItemUI::Insert(const std::wstring& path) {
  CPPTControllerManager* manager = InsertManager();
  if (manager == nullptr) return;
  if (EndsWithSwf(path)) {
    manager->InsertFlashByThread(path, L"", GetCardName(), 0, 0);
  } else {
    manager->InsertVideoByThread(path, -1, -1, -1, -1, 0, 0);
  }
}
