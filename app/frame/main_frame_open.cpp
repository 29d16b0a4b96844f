// Opening and creating presentations: the open dialogs with their filters by
// host, the open of a given path (a pack through its unpacked copy) and a new
// presentation. These only prepare and ask: the host's control worker does
// the work and its answer (event 1024) closes the shade and updates the
// caption. UI thread only.
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <thread>

#include "app/frame/main_frame.h"
#include "app/services/document_stamp.h"
#include "app/services/host_mode_word.h"
#include "app/services/show_services.h"
#include "app/tools/zip_library.h"
#include "cloud/statistics/statistics.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "platform/mfc/document.h"
#include "platform/win/clock.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/pack/pack_files.h"
#include "ppt/pack/pack_progress.h"

namespace {

// Paths from 257 characters on are refused before the host is asked.
constexpr size_t kLongestPath = 256;
// Ids of texts in the language tables, not the texts themselves: the notices, the shade's line,
// the dialog title and the filter descriptions are looked up when they are shown.
constexpr int kPathTooLongNotice = 123037;
constexpr int kOpeningShade = 123035;
constexpr int kPackInPowerPointNotice = 123060;
constexpr int kPackInSuiteNotice = 123061;
constexpr int kPackAlreadyOpenNotice = 123034;
constexpr int kOpenDialogTitle = 136027;
constexpr int kAllPresentationsFilter = 136050;
constexpr int kAllSuitePresentationsFilter = 136051;
constexpr int kOpenXmlFilter = 136052;
constexpr int kBinaryFilter = 136053;
constexpr int kPackFilter = 136054;
constexpr int kOpenDocumentFilter = 136055;
constexpr int kDpsFilter = 136056;
constexpr int kNoticeMs = 3000;
constexpr int kAlreadyOpenNoticeMs = 2000;
constexpr int kEmbedPauseMs = 50;
constexpr int kNewPresentationPauseMs = 200;
constexpr int32_t kOpenStatistics = 1003;
constexpr int32_t kNewStatistics = 1004;

// Blocks the calling thread. The callers here are on the UI thread, so no window message is
// handled during the pause and it has to stay short.
void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

CPPTControllerManager* Manager() { return CPPTControllerManager::GetInstance(); }

// The host the manager drives now, which a host switch may have changed since the frame chose it.
int CurrentHostMode() {
  // Without a manager there is no driven host to ask, so the frame's own choice counts. Mode 0 is
  // treated as PowerPoint throughout, any other value as an office suite.
  CPPTControllerManager* manager = Manager();
  return manager ? manager->Mode() : HostMode();
}

void EmbedHostWindow(HWND frame, bool force) {
  if (CPPTController* controller = CPPTControllerManager::GetCurrentPPTController()) {
    controller->EmbedPPTWindow(frame, force);
  }
}

// Builds the list form the Windows open dialog reads: description and pattern each end in a null
// character, and one more null ends the whole list. One entry "A" with "*.ppt" becomes A, null,
// *.ppt, null, null. The string therefore holds nulls inside and must be passed on whole, not cut
// at the first one.
std::wstring FilterText(const std::vector<SFileFilter>& filters) {
  std::wstring text;
  for (const SFileFilter& filter : filters) text += filter.description + L'\0' + filter.pattern + L'\0';
  return text + L'\0';
}

void OpenInHost(const std::wstring& path, bool extendedOpen) {
  CPPTControllerManager* manager = Manager();
  if (manager == nullptr) return;
  if (extendedOpen) {
    manager->OpenPPTExByThread(path);
  } else {
    manager->OpenPPTByThread(path, 0);
  }
}

bool PathTooLong(const std::wstring& path) { return path.size() > kLongestPath; }

// Where the unpack job extracts a pack, so an earlier unpack is found where it went.
std::wstring UnpackedCopyFolder(const std::wstring& packPath) {
  return UnpackFolderOf(GetFileMd5(packPath)) + kPathSeparator;
}

}  // namespace

// The first entry gathers the patterns of all the entries after it, here and in the suite's list.
// A new file type has to be added in both places, or the combined filter hides it.
std::vector<SFileFilter> CMainFrame::PowerPointOpenFilters() {
  return LanguageFilters({{kAllPresentationsFilter, L"*.pptx;*.ppt;*.zvpx"},
                          {kOpenXmlFilter, L"*.pptx"},
                          {kBinaryFilter, L"*.ppt"},
                          {kPackFilter, L"*.zvpx"}});
}

std::vector<SFileFilter> CMainFrame::OfficeSuiteOpenFilters() {
  return LanguageFilters({{kAllSuitePresentationsFilter, L"*.odp;*.pptx;*.ppt;*.zvpx;*.dps"},
                          {kOpenDocumentFilter, L"*.odp"},
                          {kOpenXmlFilter, L"*.pptx"},
                          {kBinaryFilter, L"*.ppt"},
                          {kPackFilter, L"*.zvpx"},
                          {kDpsFilter, L"*.dps"}});
}

void CMainFrame::PromptOpenPresentation() {
  // The mode is read each time the dialog is opened, so the filters follow a host switch made
  // while the program runs.
  const std::vector<SFileFilter> filters = CurrentHostMode() != 0 ? OfficeSuiteOpenFilters() : PowerPointOpenFilters();
  bool readOnly = false;
  std::wstring path;
  if (!ShowOpenSingleFileDialog(readOnly, DuiLib::CLanguage::GetText(kOpenDialogTitle).GetData(), FilterText(filters),
                                path, m_hWnd)) {
    return;
  }
  OpenDoc(path, 0);
}

// Offers the suite's wider list whatever the host is, and goes on through OpenChosenPresentation,
// which asks for the extended open.
void CMainFrame::PromptOpenAnyPresentation() {
  bool readOnly = false;
  std::wstring path;
  if (!ShowOpenSingleFileDialog(readOnly, DuiLib::CLanguage::GetText(kOpenDialogTitle).GetData(),
                                FilterText(OfficeSuiteOpenFilters()), path, m_hWnd)) {
    return;
  }
  OpenChosenPresentation(path);
}

void CMainFrame::OpenPendingDocument() {
  if (::IsIconic(m_hWnd)) ::ShowWindow(m_hWnd, SW_RESTORE);
  OpenDoc(m_strPendingOpenPath, 0);
}

// A nonzero embed forces the host window into the frame; the view passes 1 for the presentation of
// the program's start, the dialog and the pending open pass 0.
void CMainFrame::OpenDoc(const std::wstring& path, int embed) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OpenDoc: %s", path.c_str());
  EmbedHostWindow(m_hWnd, embed != 0);
  m_dwOpenTick = GetTickCount();
  if (PathTooLong(path)) {
    ShowLanguageToast(kPathTooLongNotice, false, kNoticeMs);
    // The refusal happens before the shade goes up, so there is none to take down. No open
    // follows, so the pending flag is lowered here.
    m_bOpenPending = 0;
    return;
  }
  ShadeWindowSlot::Get().ShowShadeWindow(m_hWnd, kOpeningShade);
  Pause(kEmbedPauseMs);
  OpenPresentationPath(path, false);
  // The document gets the path that was asked for. For a pack that is the pack itself, while the
  // host works on the unpacked copy.
  if (CDocument* document = GetActiveDocument()) document->SetPathName(path.c_str(), TRUE);
  CStatistics::GetInstance()->ReportEvent(kOpenStatistics);
  GetPPTNeighbours()->EnableCaptionButtons(true);
}

// Differs from OpenDoc in that it asks for the extended open, clears the active view flag, and
// leaves the open tick and the document's path name as they are.
void CMainFrame::OpenChosenPresentation(const std::wstring& path) {
  EmbedHostWindow(m_hWnd, false);
  if (PathTooLong(path)) {
    ShowLanguageToast(kPathTooLongNotice, false, kNoticeMs);
    m_bOpenPending = 0;
    return;
  }
  ShadeWindowSlot::Get().ShowShadeWindow(m_hWnd, kOpeningShade);
  OpenPresentationPath(path, true);
  GetPPTNeighbours()->SetActiveViewFlag(false);
  CStatistics::GetInstance()->ReportEvent(kOpenStatistics);
  GetPPTNeighbours()->EnableCaptionButtons(true);
}

// A plain presentation, or a pack through its unpacked copy; a pack the host cannot take is refused.
bool CMainFrame::OpenPresentationPath(const std::wstring& path, bool extendedOpen) {
  RenewDocumentStamp();
  // Empties the pack path before the host is asked, so that the path of a pack opened earlier does
  // not stay attached to a plain file.
  const auto openPlain = [&] {
    PPTPackageSlot::Get().SetPackPath(std::wstring());
    OpenInHost(path, extendedOpen);
  };
  if (!IsPackedPresentationFile(path)) {
    NoteOpenedDocument(path);
    openPlain();
    return true;
  }
  // True here also covers a pack whose unpacking has only been started. False leaves two cases:
  // PowerPoint with a pack that holds no presentation is refused below, and a suite, for which the
  // call returns false at once, is decided by the next test. A suite opens a pack without a
  // presentation as a plain file and refuses one that holds a presentation.
  if (OpenPackedPresentation(path, extendedOpen)) return true;
  if (CurrentHostMode() != 0 && !HasPresentationInPack(path)) {
    // The office suite opens what is not a presentation pack as the file it is.
    NoteOpenedDocument(path);
    openPlain();
    return true;
  }
  // The callers raised the shade before this call. The host was asked for nothing, so no answer
  // from it will close the shade, and it has to be closed here.
  ShadeWindowSlot::Get().CloseShadeWindow();
  ShowLanguageToast(CurrentHostMode() != 0 ? kPackInSuiteNotice : kPackInPowerPointNotice, false, kNoticeMs);
  return false;
}

// Returns true when the pack has been dealt with, be it by starting the unpack, by the notice or
// by asking the host. False means that nothing was started and the caller decides.
bool CMainFrame::OpenPackedPresentation(const std::wstring& packPath, bool extendedOpen) {
  // A path that ends in a separator has an empty file name and names no pack.
  if (ToFsPath(NativeRelativePath(packPath)).filename().empty()) return false;
  if (CurrentHostMode() != 0 || !HasPresentationInPack(packPath)) return false;
  const std::wstring folder = UnpackedCopyFolder(packPath);
  const std::wstring unpacked = FindUnpackedPresentation(packPath, PackCloudFolder());
  // On a first open the pack is only unpacked; the host is not asked for anything in this call.
  // The folder has to exist before the unpack job gets it.
  if (unpacked.empty()) {
    CreateDirectoryTree(folder);
    PPTPackageSlot::Get().Unpack(packPath, folder);
    return true;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"File exsit Name :%s", m_strPendingOpenPath.c_str());
  // Looks for the pending path anywhere inside the unpacked path. The test for empty must come
  // first: an empty string is found in every string, and each unpacked pack would count as already
  // open.
  if (!m_strPendingOpenPath.empty() && unpacked.find(m_strPendingOpenPath) != std::wstring::npos) {
    ShowLanguageToast(kPackAlreadyOpenNotice, false, kAlreadyOpenNoticeMs);
    return true;
  }
  // The counterpart of openPlain: the pack's own path is set before the host is asked, while the
  // copy is what gets noted and opened.
  PPTPackageSlot::Get().SetPackPath(packPath);
  NoteOpenedDocument(unpacked);
  OpenInHost(unpacked, extendedOpen);
  return true;
}

// Follows the same order as an open, stamp, embedding, pause and then the request, but raises no
// shade.
void CMainFrame::NewPresentation() {
  RenewDocumentStamp();
  EmbedHostWindow(m_hWnd, false);
  Pause(kNewPresentationPauseMs);
  if (CPPTControllerManager* manager = Manager()) manager->NewPPTByThread();
  CStatistics::GetInstance()->ReportEvent(kNewStatistics);
}
