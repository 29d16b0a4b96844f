/*
 * Handles the cloud cards of questions and courseware objects, which arrive as archives and not as
 * single files. The insert or preview and the download for the local list both go through
 * StartArchive, but with different completions: OnDownloadCompleted leads on to OnDownloaded,
 * while OnLocalArchive tells the local list. An SQuestionKind row chooses the archive manager, the
 * file names and the optional steps. The card is only one listener of an archive job, so its
 * destructor withdraws its delegates and leaves the job running.
 */
#include "resource/card/skin/question_item_ui.h"

#include <tinyxml.h>

#include <algorithm>
#include <filesystem>

#include "app/browser/cef_param.h"
#include "app/controls/toast.h"
#include "app/services/add_question_window.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/routing_services.h"
#include "app/settings/cloud_cache_root.h"
#include "app/tools/local_player_url_builder.h"
#include "cloud/archive/zv_cloud_question_manager.h"
#include "cloud/cache/cache_location.h"
#include "core/events/event_bus.h"
#include "core/files/atomic_file.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"
#include "net/download_result.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

// The rows hold these functions and not the managers themselves, so a manager is asked for only
// when a card uses it.
CZVCloudArchiveManager* Questions() { return CZVCloudQuestionManager::GetInstance(); }
CZVCloudArchiveManager* CoursewareObjects() { return CZVCloudCoursewareObjectsManager::GetInstance(); }

constexpr int32_t kDriveQuestionList = 107;
constexpr int kPictureHeight = 110;
constexpr int kToolbarHeight = 30;
constexpr int kPlayerPage = 3;
constexpr int kToastMs = 2000;
constexpr int kLocalFailedText = 118002;
constexpr int kLocalDoneText = 118003;
constexpr const wchar_t* kIcon = L"RightBar\\Item\\bg_tit_flash.png";

// The folder's file, or the folder itself for no name.
std::wstring WithFile(const std::wstring& folder, const wchar_t* name) {
  return *name == L'\0' ? folder : JoinPath(folder, name);
}

void ToastAfterTitle(const std::wstring& title, int textId) {
  ShowToast((title + DuiLib::CLanguage::GetText(textId).GetData()).c_str(), false, kToastMs);
}

}  // namespace

//                                    download content archives     picture                                 cef path file  delete names  drive  toast  patch  1011 local file
const SQuestionKind kQuestionCardKind{6, 3, &Questions, L"", L"", {L"/item.xml", L"/main.xml"}, true, false, false, 6, L"main.xml"};
// The two file columns are the reverse of the question row's: an object is inserted by its
// main.xml and listed locally by its folder, a question inserted by its folder and listed by its
// main.xml.
const SQuestionKind kCoursewareObjectCardKind{7, 4, &CoursewareObjects, L"RightBar\\Item\\item_bg_course.png", L"main.xml", {L"/main.xml"}, false, true, true, 7, L""};

CCloudQuestionItemUI::CCloudQuestionItemUI(const SQuestionKind& question) : m_question(question) {
  SetContentKind(question.contentKind);
}

// The flag does not say which of the two downloads was started, so both completions are withdrawn.
// They must be built from the same object and method as at the start.
CCloudQuestionItemUI::~CCloudQuestionItemUI() {
  if (!m_archiveStarted) return;
  // The job goes on for any other caller of the same item; this card only stops listening.
  auto progress = MakeHttpDelegate(static_cast<CCloudItemUI*>(this), &CCloudQuestionItemUI::OnDownloadProgress);
  auto insertOrPreview =
      MakeHttpDelegate(static_cast<CCloudItemUI*>(this), &CCloudQuestionItemUI::OnDownloadCompleted);
  auto keepLocally = MakeHttpDelegate(this, &CCloudQuestionItemUI::OnLocalArchive);
  m_question.archives()->RemoveJobDelegates(Identifier(), insertOrPreview, &progress);
  m_question.archives()->RemoveJobDelegates(Identifier(), keepLocally, &progress);
}

// The row's picture is set after the base's DoInit so that it replaces the one set there; an empty
// one leaves the base's picture.
void CCloudQuestionItemUI::DoInit() {
  CPhotoItemUI::DoInit();
  SetImageHeight(kPictureHeight);
  if (m_toolbar != nullptr) m_toolbar->SetFixedHeight(kToolbarHeight);
  if (*m_question.picture != L'\0') SetImage(m_question.picture);
  if (DuiLib::CControlUI* icon = GetManager() != nullptr ? GetManager()->FindSubControlByName(this, L"icon") : nullptr) {
    icon->SetBkImage(kIcon);
  }
}

// The strings are read in the order they were written, each read moving the stream on. The
// identifier comes second but is held back until the last string, because SetCloudIdentity takes
// the two together.
void CCloudQuestionItemUI::SetData(CByteStream& stream) {
  m_title = stream.ReadWString();
  const std::wstring identifier = stream.ReadWString();
  m_text3 = stream.ReadWString();
  m_text4 = stream.ReadWString();
  SetPath(stream.ReadWString());
  m_mainPage = stream.ReadWString();
  SetCloudIdentity(identifier, stream.ReadWString());
  SetCardName(m_title);
  SetGroup(L"123");
}

void CCloudQuestionItemUI::OnItemClick(DuiLib::TNotifyUI&) { ExplorerServicesSlot::Get().HideItemExplorer(); }

// Removes the cached archive of a question shown in the drive's question list, before a download
// is asked for. With the identifier "q12" the file is "q12_default.zip" under "Question".
void CCloudQuestionItemUI::DropCachedPackage() const {
  if (!m_question.dropsCachedPackageInDriveList) return;
  if (ExplorerServicesSlot::Get().GroupExplorerKind() != kDriveQuestionList) return;
  // An identifier that is not one file name names no cached package.
  const auto relative = CacheRelativePath(L"Question", {Identifier() + L"_default.zip"});
  if (!relative) return;
  std::error_code ignored;
  // There may be no such file, so a failed removal does not stop the download.
  std::filesystem::remove(ToFsPath(FullCachePath(*relative)), ignored);
}

// Starts the archive job with the given completion and this card's progress. When it does not
// start, the progress is taken down here.
bool CCloudQuestionItemUI::StartArchive(const CHttpDelegateBase& completion) {
  const bool started = m_question.archives()->Download(
      Identifier(), 0, completion,
      MakeHttpDelegate(static_cast<CCloudItemUI*>(this), &CCloudQuestionItemUI::OnDownloadProgress), nullptr, L"");
  // Once set, the flag stays set: a later start that fails must not hide that delegates of an
  // earlier one may still be registered.
  m_archiveStarted = m_archiveStarted || started;
  if (!started) ShowProgress(false);
  return started;
}

// Only the mode matters; the archive is found by the card's identifier, so the kind and the last
// argument are ignored. BeginAttempt takes the mode before the job can answer.
void CCloudQuestionItemUI::StartDownload(int mode, int, int) {
  DropCachedPackage();
  BeginAttempt(mode);
  StartArchive(MakeHttpDelegate(static_cast<CCloudItemUI*>(this), &CCloudQuestionItemUI::OnDownloadCompleted));
}

// Mode 0 puts the question on the slide; any other mode plays it on the player page.
void CCloudQuestionItemUI::OnDownloaded(int mode, const std::wstring& path) {
  if (mode == 0) {
    CCefParam parameters;
    parameters.cefPath = WithFile(path, m_question.cefPathFile);
    if (CPPTControllerManager* manager = InsertManager()) manager->InsertQuestionByThread(parameters.ToJson(), nullptr);
    return;
  }
  std::wstring address = path;
  // The player's address needs forward slashes, "C:\q\7" becoming "C:/q/7". The add-question
  // window gets the path unchanged.
  std::replace(address.begin(), address.end(), L'\\', L'/');
  AddQuestionWindowSlot::Get().SetAddQuestionWindowInfo(path, m_title, Identifier());
  CoursePlaySlot::Get().ShowUrl(kPlayerPage, CLocalPlayerUrlBuilder::GetInstance()->BuildPreviewPlayerUrl(address),
                                true);
}

// Cuts the main page's name off to get the item's own address: "a/b/main.xml" gives "a/b". The
// row's names are tried in order, each from the right, so an equal name earlier in the address
// does no harm. Empty when none of them occurs.
std::wstring CCloudQuestionItemUI::DeleteTarget() const {
  for (const wchar_t* name : m_question.mainPageNames) {
    const size_t at = m_mainPage.rfind(name);
    if (at != std::wstring::npos) return m_mainPage.substr(0, at);
  }
  return std::wstring();
}

void CCloudQuestionItemUI::DownloadToLocal() {
  DropCachedPackage();
  BeginAttempt(0);
  // StartArchive comes first in the condition, so it runs for both kinds; the row only decides
  // whether a failed start is told.
  if (!StartArchive(MakeHttpDelegate(this, &CCloudQuestionItemUI::OnLocalArchive)) &&
      m_question.toastsWhenLocalDownloadCannotStart) {
    ToastAfterTitle(m_title, kLocalFailedText);
  }
}

// For a kind whose pages are marked, the archive counts as kept only if main.xml could be
// rewritten; otherwise OnLocalArchive reports a failure although the download succeeded.
bool CCloudQuestionItemUI::KeepLocally(const std::wstring& path) const {
  if (path.empty()) return false;
  return !m_question.marksPagesReportable || MarkPagesReportable(JoinPath(path, L"main.xml"));
}

bool CCloudQuestionItemUI::OnLocalArchive(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  if (KeepLocally(result.path)) {
    CByteStream list(1024);
    list.WriteWString(m_title);
    list.WriteWString(WithFile(result.path, m_question.localFile));
    // Rewound for the listeners, who must finish with this local stream before the broadcast
    // returns.
    list.position = 0;
    BroadcastEvent(kDownloadedToLocalEvent, m_question.localCategory, reinterpret_cast<intptr_t>(&list));
    ToastAfterTitle(m_title, kLocalDoneText);
  } else {
    ToastAfterTitle(m_title, kLocalFailedText);
  }
  if (m_empty != nullptr) m_empty->SetToolTip(L"");
  // Filled while still visible, then hidden, then emptied, so the next download starts from 0.
  if (m_progress != nullptr) m_progress->SetValue(m_progress->GetMaxValue());
  ShowProgress(false);
  if (m_progress != nullptr) m_progress->SetValue(0);
  return true;
}

// Sets reportable to "true" on the direct children of the "pages" element that already carry the
// attribute; a page without it stays as it is. False when the file cannot be read, parsed or
// written or has no "pages"; true also when no page needed a change.
bool MarkPagesReportable(const std::wstring& mainXml) {
  std::string bytes;
  TiXmlDocument document;
  if (!ReadWholeFile(mainXml, bytes)) return false;
  document.Parse(bytes.c_str());
  if (document.Error()) return false;
  const TiXmlElement* found = FindXmlElement(&document, "pages");
  if (found == nullptr) return false;
  // The search returns a const pointer, but the element belongs to the local, non-const document,
  // so it may be changed.
  auto* pages = const_cast<TiXmlElement*>(found);
  for (TiXmlElement* page = pages->FirstChildElement(); page != nullptr; page = page->NextSiblingElement()) {
    if (page->Attribute("reportable") != nullptr) page->SetAttribute("reportable", "true");
  }
  TiXmlPrinter printer;
  document.Accept(&printer);
  // The whole document is printed in memory first and written in one atomic step, so a failed
  // write does not leave a half-written main.xml.
  return WriteFileAtomically(mainXml, printer.Str());
}
