// The group explorer's local categories: a category's catalogue entries as
// local cards through the pager, and the import of files chosen in the file
// dialog or dropped on the panel, with its progress view.
#include <algorithm>
#include <filesystem>
#include <iterator>

#include "app/controls/item_page_ui.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/slider_tab_layout.h"
#include "app/services/explorer_neighbours.h"
#include "app/controls/toast.h"
#include "core/files/file_dialog.h"
#include "core/helpers/file_type_table.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/wide_format.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/drop_files.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/card_factory.h"
#include "resource/card/skin/local_item_ui.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/explorer/local_import_run.h"

namespace {

// Turns a local category's catalogue entries into pager cards, or shows the import view when no
// entry is left, and feeds new files back into the same catalogue. ShowLocalCategory reads the
// category from a stream and ShowLocalEntries builds its cards. Files from the dialog and from a
// drop meet in StartImport, which hands one job to the run shared by the process. The run's
// progress comes back as window messages: a step moves the progress controls, and the end merges
// the lists, saves the catalogue and may refill the panel. The view's control pointers are
// borrowed and are cleared before a new view is built.
constexpr const wchar_t* kImportSkin = L"RightBar\\ImportWindow.xml";
constexpr const wchar_t* kLocalCardSkin = L"RightBar\\Item\\LocalItem.xml";
constexpr int kImportedResources = 51;
constexpr int kLocalCourseware = 52;
constexpr int kVrResources = 59;
constexpr int kLastImportCategory = 60;
// A file type minus this number is the category stored with an imported entry: type 50001 gives
// 50001 - 49949 = 52. Accepts uses the same relation the other way round, so the two must change
// together.
constexpr int kTypeToCategory = 49949;

// The one import of the process; it outlives the panel's window and is joined at exit.
CLocalImportRun& ImportRun() {
  static CLocalImportRun run;
  return run;
}

// Asks for the existing manager only, so the question never creates one. Without a manager, or
// with mode 0, the answer is false and ShowLocalEntries makes no cards for office suite
// presentations.
bool OfficeSuiteIsHost() {
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  return manager != nullptr && manager->Mode() != 0;
}

bool IsImportCategory(int category) { return category >= kImportedResources && category <= kLastImportCategory; }

// Whether an import into the category takes a file of that type.
bool Accepts(int category, int type) {
  if (category == kImportedResources) return type != kFileTypeOther;
  // Categories 52 to 56 take exactly one type each: 52 wants 52 - 51 + 50000 = 50001 and 56 wants
  // 50005. Categories 57, 58 and 60 match no test here and take everything.
  if (category >= kLocalCourseware && category <= 56) return type == category - 51 + 50000;
  if (category == kVrResources) return type == kFileTypeVrPack;
  return true;
}

// A stored title wins; otherwise the title is the file name without its last extension, so
// "D:\a\lesson.v2.pptx" gives "lesson.v2". A name without a separator works too, because npos + 1
// wraps to 0 and substr keeps the whole string.
std::wstring CardTitle(const SLocalResourceEntry& entry) {
  if (!entry.title.empty() || entry.name.empty()) return entry.title;
  std::wstring title = entry.name.substr(entry.name.find_last_of(L"\\/") + 1);
  const size_t dot = title.find_last_of(L'.');
  return dot == std::wstring::npos ? title : title.substr(0, dot);
}

std::wstring ProgressText(int done, int total) {
  return FormatWide(L"{f 180000}{c #3C8600}%d{/c}{/f}{f 140000}{c #363636}/%d{/c}{/f}", done, total);
}

struct SFilterRow {
  int category;
  const wchar_t* pairs;  // label, patterns, ... separated by '|'
};

// The list must end with '|', because ImportFilter appends nothing between it and the closing NUL:
// that last '|' becomes the NUL that ends the final pattern.
const wchar_t kMediaPairs[] =
    L"图片 (*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif|"
    L"视频 (*.asf;*.avi;*.mov;*.mp4;*.3gp;*.mpeg;*.mpg;*.wmv)|*.asf;*.avi;*.mov;*.mp4;*.3gp;*.mpeg;*.mpg;*.wmv|"
    L"动画 (*.swf)|*.swf|音频 (*.wav;*.mp3;*.wma;*.mid)|*.wav;*.mp3;*.wma;*.mid|";

// The result holds NULs inside, so it has to travel as a std::wstring with its length; passed on
// as a plain C string it would end after the first label.
std::wstring ImportFilter(int category) {
  std::wstring pairs;
  switch (category) {
    case 51:
      pairs = std::wstring(L"支持文件|*.ppt;*.pptx;*.zvpx;*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.mov;*.wmv;*.asf;*.mpg;*.mpeg;"
                           L"*.mp4;*.3gp;*.avi;*.wav;*.mp3;*.wma;*.mid;*.swf;|"
                           L"PowerPoint 演示文稿(*.ppt;*.pptx;*.zvpx;)|*.ppt;*.pptx;*.zvpx|") +
              kMediaPairs;
      break;
    case 52: pairs = L"PowerPoint 演示文稿(*.pptx;*.ppt;*.zvpx)|*.pptx;*.ppt;*.zvpx|"; break;
    case 53: pairs = L"视频 (*.asf;*.avi;*.mov;*.mp4;*.3gp;*.mpeg;*.mpg;*.wmv)|*.asf;*.avi;*.mov;*.mp4;*.3gp;*.mpeg;*.mpg;*.wmv|"; break;
    case 54: pairs = L"图片 (*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif|"; break;
    case 55: pairs = L"动画 (*.swf)|*.swf|"; break;
    case 56: pairs = L"音频 (*.wav;*.mp3;*.wma;*.mid)|*.wav;*.mp3;*.wma;*.mid|"; break;
    case 59: pairs = L"VR资源 (*.zvvr)|*.zvvr|"; break;
    default:
      // Reached by 57, 58, 60 and categories outside the import range. Its first row offers *.odp
      // and *.zvvr on top of the patterns of category 51.
      pairs = std::wstring(L"支持文件|*.ppt;*.pptx;*.zvpx;*.odp;*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.mov;*.wmv;*.asf;*.mpg;"
                           L"*.mpeg;*.mp4;*.3gp;*.avi;*.wav;*.mp3;*.wma;*.mid;*.swf;*.zvvr|"
                           L"\t\t\t\t\t\t\t\tPowerPoint 演示文稿(*.ppt;*.pptx;*.zvpx)|*.ppt;*.pptx;*.zvpx|") +
              kMediaPairs;
      break;
  }
  // The dialog takes label and patterns as strings each ended by a NUL, the whole by a second.
  std::replace(pairs.begin(), pairs.end(), L'|', L'\0');
  return pairs + L'\0';
}

}  // namespace

// Answers for the whole process, not for the category on display: it stays true when the user has
// moved to another category while files are still being imported.
bool CGroupExplorerUI::IsImporting() const { return ImportRun().IsRunning(); }

void CGroupExplorerUI::StopImport() {
  if (ImportRun().IsRunning()) ImportRun().Stop();
}

// Only forgets the pointers and deletes nothing, since the controls belong to the content list
// once the view is added. It has to run whenever that view goes, or a late import step would write
// to destroyed controls.
void CGroupExplorerUI::ForgetImportView() {
  m_pEmptyLayout = m_pImportLayout = nullptr;
  m_pTipLabel = m_pProgressLabel = nullptr;
  m_pImportProgress = nullptr;
}

DuiLib::CControlUI* CGroupExplorerUI::AddImportView() {
  ForgetImportView();
  DuiLib::CControlUI* view = Build(kImportSkin);
  if (!view || !m_pContent) {
    // No container has taken the view yet, so it is still this method's to free; after Add the
    // content list owns it.
    delete view;
    return nullptr;
  }
  m_pContent->Add(view);
  // The result is not passed on: a caller gets the view even when a part is missing from the skin,
  // and StartImport tests m_pImportLayout itself.
  SetupImportLayouts();
  return view;
}

bool CGroupExplorerUI::SetupImportLayouts() {
  m_pEmptyLayout = Find(L"EmptyLayout");
  if (m_pEmptyLayout) {
    if (DuiLib::CControlUI* tip = Find(L"ImportTipOne")) {
      tip->SetText(DuiLib::CLanguage::GetText(m_currentCategory == kImportedResources ? 130001 : 130002));
    }
    if (DuiLib::CControlUI* button = Find(L"ImportBtn")) {
      // Categories 57 and 58 show the empty layout without an import button.
      button->SetVisible(m_currentCategory != 57 && m_currentCategory != 58);
    }
  }
  m_pImportLayout = Find(L"ImportLayout");
  m_pTipLabel = Find(L"TipLbl");
  m_pProgressLabel = Find(L"CountLbl");
  m_pImportProgress = dynamic_cast<DuiLib::CProgressUI*>(Find(L"ImportProgress"));
  return m_pEmptyLayout && m_pImportLayout && m_pTipLabel && m_pProgressLabel && m_pImportProgress;
}

// The reads must keep the order in which the stream was written: count, category key, title, and
// in the second stream the two chapter keys. Without a list the count is 0 and the previous
// category key stays.
void CGroupExplorerUI::ShowLocalCategory(int category, CByteStream* list, CByteStream* extra, bool noAutoClick) {
  SetPanelWidth(category == kLocalCourseware ? 186 : 226);
  int count = 0;
  std::wstring title;
  if (list) {
    count = std::max(0, list->ReadInt());
    m_categoryKey = list->ReadWString();
    title = list->ReadWString();
  }
  if (extra) {
    m_chapterKey1 = extra->ReadWString();
    m_chapterKey2 = extra->ReadWString();
  }
  SetTitle(title.c_str());
  if (m_pTitle) m_pTitle->SetToolTip(title.c_str());
  if (category == kImportedResources) {
    ClearCountText();
    CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  } else {
    SetCountText(count);
  }
  if (count > 0) {
    // The count from the stream only decides whether the catalogue is asked; the number shown
    // afterwards is the one ShowLocalEntries returns. If the stream says 5 and all five files are
    // gone, the count becomes 0 and the import view appears.
    const std::vector<SLocalResourceEntry>* entries = m_pCatalogue ? m_pCatalogue->FindLocalCategory(m_categoryKey) : nullptr;
    if (!entries) return;
    count = ShowLocalEntries(category, *entries, noAutoClick);
  }
  if (count < 1) AddImportView();
  if (category != kImportedResources) SetCountText(count);
  ShowWindow(true, true);
}

// Takes the entries by value: the reordering must not reach the catalogue, and the removals
// further down must not disturb the list being worked on. Returns the entries left after missing
// files are taken off.
int CGroupExplorerUI::ShowLocalEntries(int category, std::vector<SLocalResourceEntry> entries, bool noAutoClick) {
  // This chapter's files first, each part in its order.
  std::stable_partition(entries.begin(), entries.end(),
                        [this](const SLocalResourceEntry& e) { return e.chapter == m_chapterKey2; });
  m_pPager = std::make_unique<CItemPageUI>();
  m_pPager->SetManager(&m_PaintManager, nullptr, false);
  // Connected before BuildPages, so that the cards the pager asks for are made by
  // OnCreatePagerCard.
  m_pPager->OnCreateItem += DuiLib::MakeDelegate(this, &CGroupExplorerUI::OnCreatePagerCard);
  int count = static_cast<int>(entries.size());
  std::vector<std::wstring> missing;
  const bool exercises = category == 57 || category == 58;
  for (const SLocalResourceEntry& entry : entries) {
    int type = GetFileTypeId(FileTypes(), entry.name);
    if (!exercises) {
      std::error_code error;
      // The error_code form does not throw; a path whose status cannot be read counts as missing,
      // just like a deleted file or a folder. Categories 57 and 58 skip this test, so their names
      // need not be files on disk.
      if (!std::filesystem::is_regular_file(ToFsPath(entry.name), error)) {
        --count;
        missing.push_back(entry.name);
        continue;
      }
      // Entries skipped for their type stay in the count, unlike missing ones: of 5 entries with
      // one missing and one skipped here, 4 are reported and 3 become cards.
      if (type == kFileTypeOfficePresentation && !OfficeSuiteIsHost()) continue;
      if (type == kFileTypePackage && entry.name.find(L"/interaction/") != std::wstring::npos) {
        type = kFileTypeInteractivePackage;
      }
    }
    if (type == kFileTypeOther) continue;
    m_pPager->Items().push_back(SItemRecord{type, CardTitle(entry), entry.name, L"Locals", entry.chapter});
  }
  // ShowLocalCategory gets here only with entries found through m_pCatalogue, so the pointer is
  // set.
  for (const std::wstring& name : missing) m_pCatalogue->RemoveLocalEntry(m_categoryKey, name, nullptr);
  if (count < 1) return count;
  m_pPager->BuildPages();
  if (!m_pPager->PageRoot() || !m_pContent) return count;
  m_pContent->Add(m_pPager->PageRoot());
  if (DuiLib::CContainerUI* page = m_pPager->ContentView(); page && page->GetCount() > 0) {
    // The first card is selected in either case; the click, which acts on it as the user would, is
    // left out when noAutoClick is set.
    if (auto* option = FindCardControl<DuiLib::COptionUI>(page->GetItemAt(0), L"item")) {
      option->Selected(true, false);
      if (!noAutoClick) m_PaintManager.SendNotify(option, L"click");
    }
  }
  return count;
}

// Copies the record that ShowLocalEntries pushed onto the card: the id is the fixed group "Locals"
// and the extra text is the entry's chapter. The finished card goes back to the pager through
// request->created.
bool CGroupExplorerUI::OnCreatePagerCard(void* param) {
  auto* request = static_cast<SCreateItemRequest*>(param);
  const SItemRecord& item = *request->item;
  m_itemType = item.kind;
  auto* card = dynamic_cast<CLocalItemUI*>(Build(kLocalCardSkin));
  if (!card) return true;
  card->SetName(L"LocalItem");
  card->SetPath(item.path);
  card->SetCardName(item.title);
  card->SetGroup(item.id);
  card->SetChapter(item.extra);
  if (m_currentCategory == kVrResources) card->SetVR(true);
  request->created = card;
  return true;
}

void CGroupExplorerUI::OpenImportDialog() {
  std::vector<std::wstring> paths;
  const int chosen = ShowOpenFileDialog(m_hWnd, OFN_ALLOWMULTISELECT, DuiLib::CLanguage::GetText(130004).Str(),
                                        ImportFilter(m_currentCategory), paths);
  // -1 brings a message, 0 ends quietly, and other values mean that paths were filled in.
  if (chosen == -1) {
    ShowToast(DuiLib::CLanguage::GetText(123040).GetData(), false, 2000);
  } else if (chosen != 0) {
    StartImport(paths);
  }
}

bool CGroupExplorerUI::StartImport(const std::vector<std::wstring>& paths) {
  if (ImportRun().IsRunning()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CGroupExplorerUI: an import runs already, the new one is refused");
    return false;
  }
  // Kept apart from m_currentCategory, which may change before the end message arrives;
  // OnImportDone refills the panel for this one.
  m_importCategory = m_currentCategory;
  SImportJob job;
  for (const std::wstring& path : paths) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(ToFsPath(path), error)) continue;
    const int type = GetFileTypeId(FileTypes(), path);
    m_itemType = type;
    if (!Accepts(m_importCategory, type)) continue;
    job.files.push_back(SLocalResourceEntry{m_chapterKey1, m_chapterKey2, path, L"", type - kTypeToCategory});
  }
  // Tested before anything is removed, so a choice without an acceptable file leaves the cards on
  // screen untouched.
  if (job.files.empty() || !m_pContent) return false;
  m_pContent->RemoveAll();
  m_pPager.reset();
  DuiLib::CControlUI* view = AddImportView();
  if (!view || !m_pImportLayout) return false;
  view->SetVisible(true);
  m_pContent->ScrollToTop();
  m_pEmptyLayout->SetVisible(false);
  m_pImportLayout->SetVisible(true);
  // The counters and the bar's range are set before Start, because the step messages count up from
  // them.
  m_importTotal = static_cast<int>(job.files.size());
  m_importDone = 0;
  m_pImportProgress->SetMinValue(0);
  m_pImportProgress->SetMaxValue(m_importTotal);
  m_pImportProgress->SetValue(0);
  m_pProgressLabel->SetText(ProgressText(0, m_importTotal).c_str());
  // Only the category 51 list with key 0 spreads its files over the other lists by type. The flag
  // is also kept in m_importSorting, since the job is moved into the run and OnImportDone needs to
  // know which lists to read.
  job.sortByType = m_importCategory == kImportedResources && m_categoryKey == LocalCategoryKey(0);
  job.vrOnly = m_importCategory == kVrResources;
  job.panel = m_hWnd;
  m_importSorting = job.sortByType;
  return ImportRun().Start(std::move(job));
}

// The count goes on even when the view is gone, so only the drawing depends on the pointers.
void CGroupExplorerUI::OnImportStep() {
  ++m_importDone;
  if (m_pImportProgress) m_pImportProgress->SetValue(m_importDone);
  if (m_pProgressLabel) m_pProgressLabel->SetText(ProgressText(m_importDone, m_importTotal).c_str());
  if (m_importDone == m_importTotal && m_pTipLabel) m_pTipLabel->SetText(DuiLib::CLanguage::GetText(130006));
}

void CGroupExplorerUI::OnImportDone() {
  const bool stopped = ImportRun().WasStopped();
  ImportLists lists = ImportRun().Finish();
  if (!m_pCatalogue) return;
  if (m_importSorting) {
    // Starts at 1: in a sorting import the lists from 1 upwards belong to the category keys of the
    // same index, while an import without sorting uses list 0 alone.
    for (int i = 1; i < kLocalCategoryKeys; ++i) {
      if (!lists[i].empty()) m_pCatalogue->MergeLocalEntriesAt(i, lists[i]);
    }
    m_pCatalogue->Save();
    ShowWindow(false, true);
    return;
  }
  const bool merged = m_pCatalogue->MergeLocalEntries(m_categoryKey, lists[0]);
  m_pCatalogue->Save();
  // The merged entries are saved by now even after a stop; only the switch from progress view to
  // cards is skipped.
  if (!merged || stopped || !m_pImportLayout) return;
  m_pImportLayout->SetVisible(false);
  const std::vector<SLocalResourceEntry>* entries = m_pCatalogue->FindLocalCategory(m_categoryKey);
  if (!entries) return;
  CByteStream shown(256);
  shown.WriteInt(static_cast<int32_t>(entries->size()));
  shown.WriteWString(m_categoryKey);
  shown.WriteWString(GetTitleText().Str());
  // Back to the start, so that reading begins with the count just written. The fields follow the
  // order that ShowLocalCategory reads.
  shown.position = 0;
  m_currentCategory = -1;
  FillCards(m_importCategory, &shown, nullptr, 0);
}

// Both branches copy the paths before DragFinish, which frees the drop handle, and both call it
// exactly once, even when the upload panel is hidden and the files are ignored.
void CGroupExplorerUI::OnDropFiles(HDROP drop) {
  if (IsImportCategory(m_currentCategory) && m_pTabLayout && m_pTabLayout->GetCurSel() == kResultListPage) {
    std::vector<std::wstring> paths;
    for (const std::filesystem::path& file : orva::win::ReadDroppedPaths(drop).files) paths.push_back(FromFsPath(file));
    DragFinish(drop);
    StartImport(paths);
    return;
  }
  DuiLib::CControlUI* uploads = Find(L"uploadcontent");
  const orva::win::SDroppedPaths dropped = orva::win::ReadDroppedPaths(drop);
  DragFinish(drop);
  if (!uploads || !uploads->IsVisible()) return;
  // Dropped folders are not uploaded: only the files go to the panel.
  std::vector<std::wstring> files;
  for (const auto& file : dropped.files) files.push_back(FromFsPath(file));
  UploadPanelSlot::Get().DropFiles(files);
}

// Messages handled here still go on to the base class, which alone decides the result and the
// handled flag.
LRESULT CGroupExplorerUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  if (message == kImportStepMessage) OnImportStep();
  if (message == kImportDoneMessage) OnImportDone();
  if (message == kOpenImportDialogMessage) OpenImportDialog();
  if (message == WM_DROPFILES) OnDropFiles(reinterpret_cast<HDROP>(wParam));
  if (message == WM_RBUTTONUP) OnRightButtonUp(lParam);
  // The hot words' slides hold their rows, which go with the window.
  if (message == WM_DESTROY) HideSearchFailCommands();
  return CResourceExplorerUI::HandleCustomMessage(message, wParam, lParam, handled);
}
