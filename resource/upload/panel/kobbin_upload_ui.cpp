/*
 * Runs the upload panel: it collects files from the dialog, a drop or another caller, keeps a row
 * for each accepted file in a tile list, and drives the rows' uploads. The list ends in an append
 * tile, which AddItems takes off and puts back around new rows. Rows report state, progress and
 * name clashes through the callbacks set by Bind, so a row has to be bound before its upload
 * starts. Clashing rows wait in a queue shared through CUploadItemUI, and the user settles them
 * one by one or all at once. Results go to the main window as posted messages.
 */
#include "resource/upload/panel/kobbin_upload_ui.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/controls/main_window.h"
#include "app/controls/toast.h"
#include "core/files/file_dialog.h"
#include "core/hash/crc32.h"
#include "core/helpers/file_type_table.h"
#include "core/image/image_helpers.h"
#include "core/text/program_paths.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/gfx/gdiplus.h"
#include "platform/win/debug_output.h"
#include "platform/win/message_queue.h"
#include "platform/win/temp_path.h"
#include "resource/upload/row/upload_item_ui.h"

namespace {

constexpr const wchar_t* kRowSkin = L"Upload\\UploadItem.xml";
constexpr const wchar_t* kTileSkin = L"Upload\\ForAppendItem.xml";
constexpr const wchar_t* kUndecodedPicture = L"RightBar\\Item\\item_bg_image_none.png";
constexpr int kLimitText = 123062;
constexpr int kTooManyChosenText = 123040;
constexpr int kEmptyFileText = 12813;
constexpr int kSummaryText = 12811;
constexpr int kRefusedMetadataText = 12812;
constexpr int kSameNameText = 12815;
constexpr int kSpeedText = 134015;
constexpr int kDialogTitle = 134016;
constexpr DWORD kToastMs = 2000;
constexpr DWORD kDialogFlags = 0x81A04;
constexpr UINT kScrollDelayMs = 100;
constexpr size_t kNameLimit = 100;
constexpr size_t kSpeedLimit = 15;
constexpr int kThumbnailEdge = 1000;
constexpr int kThumbnailWidth = 300;
constexpr int kThumbnailHeight = 200;

// Sent as the wParam of kUploadNoticeMessage. The numbers match the first four of EUploadNotice,
// so a change on one side needs the same on the other.
enum ENotice : WPARAM { kAllUploaded = 0, kRowFailed = 1, kRowRefused = 2, kRowStarted = 3 };

struct SRowLook {
  int32_t type;
  int text;
  const wchar_t* picture;  // null: the picture itself
};

// Gives a row its type label and picture. Office presentations share the look of the other
// presentations; a type without an entry keeps what the row skin gives it.
const SRowLook kRowLooks[] = {
    {kFileTypePresentation, 124005, L"RightBar\\Item\\item_bg_course.png"},
    {kFileTypeVideo, 124013, L"RightBar\\Item\\item_bg_video.png"},
    {kFileTypeImage, 124009, nullptr},
    {kFileTypeFlash, 124006, L"RightBar\\Item\\item_bg_flash.png"},
    {kFileTypeAudio, 124015, L"RightBar\\Item\\item_bg_volume.png"},
    {kFileTypeOfficePresentation, 124005, L"RightBar\\Item\\item_bg_course.png"},
};

struct SFooter {
  bool before;
  bool uploading;
  bool failed;
};

// Indexed by footer mode: 0 before uploading, 1 failed, 2 refused, 3 uploading. Modes 1 and 2 show
// the same layout and differ in the text SetFooterMode puts there.
const SFooter kFooters[] = {{true, false, false}, {false, false, true}, {false, false, true}, {false, true, false}};

const std::wstring& DialogFilter() {
  static const std::wstring filter = [] {
    std::wstring pairs =
        L"支持文件|*.ppt;*.pptx;*.zvpx;*.odp;*.bmp;*.jpg;*.jpeg;*.png;*gif;*.mov;*.wmv;*.asf;*.mpg;*.mpeg;*.mp4;*.3gp;"
        L"*.avi;*.wav;*.mp3;*.wma;*.mid;*.swf;*.zvvr|"
        L"PowerPoint 演示文稿(*.ppt;*.pptx;*.zvpx)|*.ppt;*.pptx;*.zvpx|"
        L"图片 (*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif|"
        L"视频 (*.asf;*.avi;*.mov;*.mp4;*.3gp;*.mpeg;*.mpg;*.wmv)|*.asf;*.avi;*.mov;*.mp4;*.3gp;*.mpeg;*.mpg;*.wmv|"
        L"动画 (*.swf)|*.swf|"
        L"音频 (*.wav;*.mp3;*.wma;*.mid)|*.wav;*.mp3;*.wma;*.mid|";
    // The Windows file dialog wants label and pattern pairs separated by NUL characters, with an
    // extra NUL at the end. The string therefore holds NULs inside, and treating it as an ordinary
    // C string would cut it after the first label.
    std::replace(pairs.begin(), pairs.end(), L'|', L'\0');
    return pairs + L'\0';
  }();
  return filter;
}

// The size of a regular file; none for anything else or what cannot be read.
std::optional<uint64_t> RegularFileSize(const std::wstring& path) {
  std::error_code error;
  const std::filesystem::path file = ToFsPath(path);
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const uint64_t size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  return size;
}

void Toast(int text, bool atFront) { ShowToast(DuiLib::CLanguage::GetText(text).GetData(), atFront, kToastMs); }

void Trace(const std::wstring& line) { OutputDebugStringW((line + L"\n").c_str()); }

// Holds the panel constructed last, or null once that one is destroyed.
CKobbinUploadUI*& LivePanel() {
  static CKobbinUploadUI* panel = nullptr;
  return panel;
}

std::wstring TempFolder() {
  wchar_t buffer[1024] = {};
  const DWORD length = GetTempPath(static_cast<DWORD>(std::size(buffer)), buffer);
  // For a buffer that is too small, GetTempPath returns the length it needs and no usable path, so
  // a length at or beyond the buffer size counts as failure, like 0.
  return length > 0 && length < std::size(buffer) ? std::wstring(buffer, length) : std::wstring();
}

// The picture an image row shows: the image itself, or its JPEG copy named by
// its contents' CRC-32; a picture that does not decode shows the stand-in.
std::wstring ImageRowPicture(const std::wstring& path) {
  std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromFile(path.c_str()));
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return kUndecodedPicture;
  const int width = static_cast<int>(image->GetWidth());
  const int height = static_cast<int>(image->GetHeight());
  // GDI+ keeps the file locked as long as the bitmap lives, so it is released before the file is
  // read again for the checksum and the copy.
  image.reset();
  if (path.find(L".jpg") == std::wstring::npos) return path;
  const std::wstring folder = TempFolder();
  if (folder.empty()) return kUndecodedPicture;
  wchar_t name[32] = {};
  swprintf(name, std::size(name), L"thumbnail_%x.jpg", GetFileCrc32(path));
  // Joined without a separator because GetTempPath returns a path that ends in a backslash.
  const std::wstring thumbnail = folder + name;
  std::error_code error;
  // A picture with an edge over 1000 is copied with the thumbnail measures, 200 high and 300 wide,
  // and a copy already on disk is reused: the checksum in its name ties it to the contents.
  // Smaller pictures are copied in their own size, and anew each time.
  if (width > kThumbnailEdge || height > kThumbnailEdge) {
    if (std::filesystem::exists(ToFsPath(thumbnail), error)) return thumbnail;
    return ResizeImageFile(path, thumbnail, kThumbnailHeight, kThumbnailWidth, L"image/jpeg") ? thumbnail
                                                                                                : kUndecodedPicture;
  }
  return ResizeImageFile(path, thumbnail, height, width, L"image/jpeg") ? thumbnail : kUndecodedPicture;
}

}  // namespace

// Cuts to 15 characters first, then drops everything from the last slash on: "1.5MB/s" becomes
// "1.5MB". A text without a slash within those characters is returned as cut.
std::wstring SpeedWithoutPerSecond(const std::wstring& speed) {
  const std::wstring kept = speed.substr(0, kSpeedLimit);
  const size_t slash = kept.rfind(L'/');
  return slash == std::wstring::npos ? kept : kept.substr(0, slash);
}

// The unit changes at powers of 1000 while the division uses powers of 1024. So 999 gives
// "999.0B", 1000 gives "1.0KB" (0.98 rounded) and 1500000 gives "1.4MB".
std::wstring UploadTotalText(uint64_t bytes) {
  struct SUnit {
    uint64_t below;
    double divisor;
    const wchar_t* name;
  };
  static const SUnit kUnits[] = {{1000ull, 1.0, L"B"},
                                 {1000000ull, 1024.0, L"KB"},
                                 {1000000000ull, 1048576.0, L"MB"},
                                 {UINT64_MAX, 1073741824.0, L"GB"}};
  const SUnit* unit = std::find_if(std::begin(kUnits), std::end(kUnits), [bytes](const SUnit& u) { return bytes < u.below; });
  // The largest 64-bit value isn't below any limit in the table, so it falls back to the last
  // unit.
  if (unit == std::end(kUnits)) unit = std::end(kUnits) - 1;
  wchar_t text[64] = {};
  swprintf(text, std::size(text), L"%.1f%ls", static_cast<double>(bytes) / unit->divisor, unit->name);
  return text;
}

void CForAppendItemUI::DoInit() {
  DuiLib::CContainerUI::DoInit();
  if (GetManager() == nullptr) return;
  if (DuiLib::CControlUI* item = GetManager()->FindSubControlByName(this, L"item")) {
    item->OnNotify += DuiLib::MakeDelegate(this, &CForAppendItemUI::OnItemNotify);
  }
}

bool CForAppendItemUI::OnItemNotify(void* notify) {
  // Clicked may still be empty, and calling an empty std::function throws.
  if (static_cast<DuiLib::TNotifyUI*>(notify)->sType == L"click" && Clicked) Clicked();
  return true;
}

CKobbinUploadUI::CKobbinUploadUI() { LivePanel() = this; }

CKobbinUploadUI::~CKobbinUploadUI() {
  // A newer panel may have registered itself meanwhile; its entry must survive the end of this
  // one.
  if (LivePanel() == this) LivePanel() = nullptr;
  // The manager would otherwise go on notifying a destroyed panel.
  if (GetManager() != nullptr) GetManager()->RemoveNotifier(this);
}

CKobbinUploadUI* CKobbinUploadUI::Live() { return LivePanel(); }

// The builders of the rows and the tile are given this panel as callback and come here for the two
// element names DuiLib doesn't know. Null for any other name.
DuiLib::CControlUI* CKobbinUploadUI::CreateControl(const wchar_t* className) {
  if (std::wcscmp(className, L"UploadItem") == 0) return new CUploadItemUI;
  if (std::wcscmp(className, L"ForAppendItem") == 0) return new CForAppendItemUI;
  return nullptr;
}

// Searches below this panel only. Null until the panel belongs to a paint manager or when the skin
// has no such control, so callers test the result.
DuiLib::CControlUI* CKobbinUploadUI::Part(const wchar_t* name) const {
  DuiLib::CPaintManagerUI* manager = GetManager();
  return manager != nullptr ? manager->FindSubControlByName(const_cast<CKobbinUploadUI*>(this), name) : nullptr;
}

void CKobbinUploadUI::DoInit() {
  DuiLib::CVerticalLayoutUI::DoInit();
  m_list = dynamic_cast<DuiLib::CTileLayoutUI*>(Part(L"list"));
  m_progress = dynamic_cast<DuiLib::CProgressUI*>(Part(L"progress"));
  m_nextCheck = dynamic_cast<DuiLib::COptionUI*>(Part(L"TipsNextCheck"));
  if (m_list != nullptr) m_list->OnEvent += DuiLib::MakeDelegate(this, &CKobbinUploadUI::OnListEvent);
  // The panel opens on the choosing page; ShowContentWhenFilled swaps the two layouts once there
  // are rows.
  if (DuiLib::CControlUI* content = Part(L"content_layout")) content->SetVisible(false);
  if (DuiLib::CControlUI* select = Part(L"select_layout")) select->SetVisible(true);
  // From here on Notify receives the notifications of the whole window, not just those of this
  // panel; this is why it checks IsChild for clicks.
  if (GetManager() != nullptr) GetManager()->AddNotifier(this);
}

void CKobbinUploadUI::Notify(DuiLib::TNotifyUI& msg) {
  using Handler = void (CKobbinUploadUI::*)();
  struct SClick {
    const wchar_t* sender;
    Handler handler;
  };
  static const SClick kClicks[] = {
      {L"choose", &CKobbinUploadUI::ChooseFiles},         {L"start", &CKobbinUploadUI::StartUploads},
      {L"append", &CKobbinUploadUI::AddFromDialog},       {L"continue", &CKobbinUploadUI::ContinueFailed},
      {L"cancel", &CKobbinUploadUI::CancelAll},           {L"BtnCancel", &CKobbinUploadUI::SkipSameName},
      {L"closeBtn", &CKobbinUploadUI::SkipSameName},      {L"BtnOk", &CKobbinUploadUI::OverwriteSameName},
  };
  if (msg.sType == L"itemremove") {
    Trace(std::wstring(msg.sType.GetData()) + L"\t\t" + (msg.pSender ? msg.pSender->GetName().GetData() : L""));
    // Not filtered by IsChild: OnItemRemove itself checks that the row belongs to this list.
    OnItemRemove(msg);
    return;
  }
  if (msg.sType != L"click" || msg.pSender == nullptr || !IsChild(msg.pSender)) return;
  const std::wstring sender = msg.pSender->GetName().GetData();
  for (const SClick& click : kClicks) {
    if (sender != click.sender) continue;
    Trace(L"click\t\t" + sender);
    (this->*click.handler)();
    return;
  }
}

bool CKobbinUploadUI::IsChild(DuiLib::CControlUI* control) const {
  for (DuiLib::CControlUI* up = control; up != nullptr; up = up->GetParent()) {
    if (up == this) return true;
  }
  return false;
}

// Returns a copy of the pointers, without the append tile, so callers can remove rows from the
// list while they walk the result. A pointer in it is dead once its row is removed.
std::vector<CUploadItemUI*> CKobbinUploadUI::Rows() const {
  std::vector<CUploadItemUI*> rows;
  if (m_list == nullptr) return rows;
  for (int i = 0; i < m_list->GetCount(); ++i) {
    if (auto* row = dynamic_cast<CUploadItemUI*>(m_list->GetItemAt(i))) rows.push_back(row);
  }
  return rows;
}

// Takes or refuses the files as a whole, counted before AddItems drops unsuitable ones. Example:
// were kRowLimit 50, a list of 48 rows and the tile would take 2 more files (49 + 2 = 51) but
// refuse 3.
bool CKobbinUploadUI::Admits(size_t count) {
  const size_t children = m_list != nullptr ? static_cast<size_t>(m_list->GetCount()) : 0;
  // With the tile counted once it is there, and one more for the tile an empty list gains.
  const size_t tile = children == 0 ? 1 : 0;
  if (children + count + tile > static_cast<size_t>(kRowLimit) + 1) {
    Toast(kLimitText, true);
    return false;
  }
  return true;
}

void CKobbinUploadUI::AddFromDialog() {
  // Refused files of an earlier hand-over are forgotten here, even if the dialog is then
  // cancelled; a non-empty m_refused would hold back the all-done notice in OnItemProgress.
  m_refused.clear();
  std::vector<std::wstring> paths;
  const int chosen = ShowOpenFileDialog(ApplicationMainWindow(), kDialogFlags,
                                        DuiLib::CLanguage::GetText(kDialogTitle).GetData(), DialogFilter(), paths);
  if (chosen == -1) {
    Toast(kTooManyChosenText, true);
    return;
  }
  if (chosen == 0 || !Admits(paths.size())) return;
  AddItems(paths);
  StartWaitingWhileUploading();
}

void CKobbinUploadUI::ChooseFiles() {
  AddFromDialog();
  ShowContentWhenFilled();
}

void CKobbinUploadUI::DropFiles(const std::vector<std::wstring>& paths) {
  if (!Admits(paths.size())) return;
  AddItems(paths);
  ShowContentWhenFilled();
  StartWaitingWhileUploading();
}

// The refused files are reported first and thus even when the limit turns the others away. Unlike
// a drop, which starts new rows only beside a running upload, this starts them straight away.
void CKobbinUploadUI::AddFiles(std::vector<std::wstring> files, std::vector<std::wstring> refused) {
  if (!refused.empty()) {
    m_refused = std::move(refused);
    PostRefused();
  }
  if (!Admits(files.size())) return;
  AddItems(files);
  ShowContentWhenFilled();
  StartRows(false);
}

void CKobbinUploadUI::ShowContentWhenFilled() {
  // One child is just the append tile, so the list counts as filled from two on.
  if (m_list == nullptr || m_list->GetCount() < 2) return;
  if (DuiLib::CControlUI* content = Part(L"content_layout")) content->SetVisible(true);
  if (DuiLib::CControlUI* select = Part(L"select_layout")) select->SetVisible(false);
}

// Starts a waiting row only if a running one stands above it in the list. New rows are added at
// the end, so they join an upload in progress; with nothing running they wait for the start
// button. Every row passed is bound on the way.
void CKobbinUploadUI::StartWaitingWhileUploading() {
  bool uploadingSeen = false;
  for (CUploadItemUI* row : Rows()) {
    Bind(*row);
    if (row->State() == kUploadRunning) uploadingSeen = true;
    if (row->State() == kUploadWaiting && uploadingSeen) row->QueryExisting(row->GetCardName());
  }
}

void CKobbinUploadUI::AddItems(const std::vector<std::wstring>& paths) {
  if (m_list == nullptr) return;
  // The last child is the append tile. It goes before rows are added, so that they don't end up
  // behind it, and AppendTile makes a new one below.
  if (m_list->GetCount() > 0) m_list->RemoveAt(m_list->GetCount() - 1);
  bool emptyMet = false;
  for (const std::wstring& path : paths) {
    const int32_t type = GetFileTypeId(FileTypes(), path);
    if (type == kFileTypeOther || type == kFileTypePackage || type == kFileTypeVrPack) continue;
    const std::optional<uint64_t> size = RegularFileSize(path);
    if (!size) continue;
    if (*size == 0) {
      emptyMet = true;
      continue;
    }
    const std::wstring name = FromFsPath(ToFsPath(path).stem());
    if (name.empty()) continue;
    // Has to precede the IsListed test: the finished row of the same file would otherwise count as
    // listed and prevent a second upload.
    RemoveFinishedNamed(name);
    if (IsListed(path)) continue;
    AddRow(path, type);
  }
  if (emptyMet) {
    Toast(kEmptyFileText, false);
  } else if (m_list->GetCount() > 0) {
    if (DuiLib::CControlUI* explain = Part(L"FormatExplain")) explain->SetVisible(false);
  }
  AppendTile();
  bool busy = false;
  for (CUploadItemUI* row : Rows()) {
    if (row->State() == kUploadDone) busy = false;
    if (row->State() == kUploadRunning || row->State() == kUploadFailed) busy = true;
  }
  if (!busy) UpdateSummary();
  if (GetManager() != nullptr) {
    // Restarts the wait at each addition. OnListEvent scrolls to the end when the timer fires,
    // which leaves the list 100 ms to lay out the new rows before its scroll range is read.
    GetManager()->KillTimer(m_list, kScrollTimer);
    GetManager()->SetTimer(m_list, kScrollTimer, kScrollDelayMs);
  }
}

void CKobbinUploadUI::AddRow(const std::wstring& path, int32_t type) {
  // The first row parses the skin; later ones are made from the markup the builder has kept.
  DuiLib::CControlUI* built = m_rowBuilder.IsLoaded() ? m_rowBuilder.Create(this, GetManager())
                                                      : m_rowBuilder.Create(kRowSkin, nullptr, this, GetManager());
  auto* row = dynamic_cast<CUploadItemUI*>(built);
  if (row == nullptr) {
    // A control of the wrong class was never added to the list, so nobody else would free it.
    delete built;
    return;
  }
  row->SetGroup(L"upload");
  row->SetFileTypeId(type);
  row->SetCardName(FromFsPath(ToFsPath(path).stem()).substr(0, kNameLimit));
  row->SetPath(path);
  m_list->Add(row);
  SetPicture(*row, path, type);
  row->SetState(kUploadWaiting);
  row->ShowMark(L"wait");
  // The panel sets this callback in Bind, which hasn't run for a new row, hence the test before
  // the call.
  if (row->StateChanged) row->StateChanged(*row);
}

void CKobbinUploadUI::SetPicture(CUploadItemUI& row, const std::wstring& path, int32_t type) {
  const auto look = std::find_if(std::begin(kRowLooks), std::end(kRowLooks),
                                 [type](const SRowLook& entry) { return entry.type == type; });
  if (look == std::end(kRowLooks)) return;
  if (DuiLib::CControlUI* label = row.Part(L"type")) label->SetText(DuiLib::CLanguage::GetText(look->text).GetData());
  // A null picture marks the image type, whose rows show the file's own contents; this is the one
  // case that reads and possibly resizes the file.
  row.SetImage(look->picture != nullptr ? std::wstring(look->picture) : ImageRowPicture(path));
}

void CKobbinUploadUI::RemoveFinishedNamed(const std::wstring& name) {
  for (CUploadItemUI* row : Rows()) {
    if (row->State() == kUploadDone && row->GetCardName() == name) RemoveRow(row);
  }
}

// Compares the whole path, case included; two files of the same name in different folders may both
// be listed.
bool CKobbinUploadUI::IsListed(const std::wstring& path) const {
  const std::vector<CUploadItemUI*> rows = Rows();
  return std::any_of(rows.begin(), rows.end(), [&](const CUploadItemUI* row) { return row->GetPath() == path; });
}

void CKobbinUploadUI::AppendTile() {
  DuiLib::CControlUI* built = m_tileBuilder.IsLoaded() ? m_tileBuilder.Create(this, GetManager())
                                                       : m_tileBuilder.Create(kTileSkin, nullptr, this, GetManager());
  auto* tile = dynamic_cast<CForAppendItemUI*>(built);
  if (tile == nullptr) {
    delete built;
    return;
  }
  tile->Clicked = [this] { AddFromDialog(); };
  m_list->Add(tile);
}

// Sets the callbacks by assignment, so binding a row again replaces them and never doubles a
// report. They hold this panel's address and must not be called after it is gone.
void CKobbinUploadUI::Bind(CUploadItemUI& row) {
  row.StateChanged = [this](CUploadItemUI& changed) { OnItemStateChanged(changed); };
  row.ProgressChanged = [this](CUploadItemUI& changed) { OnItemProgress(changed); };
  row.SameNameFound = [this](CUploadItemUI& found) { OnItemSameName(found); };
  row.SameNameTipShown = [this] { return IsSameNameTipShown(); };
}

// The order matters: tasks are cancelled and the row leaves the clash queue while it still exists,
// because the list destroys it on removal. The caller's pointer is dead afterwards.
void CKobbinUploadUI::RemoveRow(CUploadItemUI* row) {
  row->CancelTasks();
  CUploadItemUI::LeaveSameNameQueue(row);
  m_list->Remove(row);
}

bool CKobbinUploadUI::AnyUploading() const {
  const std::vector<CUploadItemUI*> rows = Rows();
  return std::any_of(rows.begin(), rows.end(), [](const CUploadItemUI* row) { return row->State() == kUploadRunning; });
}

void CKobbinUploadUI::UpdateSummary() {
  const std::vector<CUploadItemUI*> rows = Rows();
  uint64_t total = 0;
  // Sizes are read from disk at this moment. A file that has disappeared adds 0 bytes but still
  // counts as a row.
  for (const CUploadItemUI* row : rows) total += RegularFileSize(row->GetPath()).value_or(0);
  if (DuiLib::CControlUI* detail = Part(L"detail")) {
    detail->SetVisible(true);
    detail->SetText(DuiLib::CLanguage::Format(kSummaryText, {static_cast<int>(rows.size()), UploadTotalText(total)})
                        .GetData());
  }
}

void CKobbinUploadUI::SetFooterMode(int mode) {
  // A mode outside the table is ignored, which also keeps the index below in range.
  if (mode < 0 || mode >= static_cast<int>(std::size(kFooters))) return;
  m_footerMode = mode;
  const SFooter& footer = kFooters[mode];
  if (DuiLib::CControlUI* part = Part(L"uploadbeforelayout")) part->SetVisible(footer.before);
  if (DuiLib::CControlUI* part = Part(L"uploadinglayout")) part->SetVisible(footer.uploading);
  if (DuiLib::CControlUI* part = Part(L"uploadfailedlayout")) part->SetVisible(footer.failed);
  if (mode == 2) {
    if (DuiLib::CControlUI* text = Part(L"failedUp")) text->SetText(DuiLib::CLanguage::GetText(kRefusedMetadataText).GetData());
  }
}

void CKobbinUploadUI::PostNotice(WPARAM kind) {
  if (HWND main = ApplicationMainWindow()) ::PostMessage(main, kUploadNoticeMessage, kind, 0);
}

void CKobbinUploadUI::PostRefused() {
  HWND main = ApplicationMainWindow();
  if (main == nullptr) return;
  // A copy of its own: the main window's handler frees it, whatever the panel adds meanwhile.
  auto* copy = new std::vector<std::wstring>(m_refused);
  // The handler can free the copy only if the message reaches it; when posting fails, ownership
  // stays here.
  if (!::PostMessage(main, kCheckUploadFilesMessage, kFromCloudDrivePanel, reinterpret_cast<LPARAM>(copy))) delete copy;
}

void CKobbinUploadUI::StartUploads() { StartRows(true); }

// Sends every row that is neither running nor done to the name check, failed and refused ones
// included. The trace flag affects the debug output alone.
void CKobbinUploadUI::StartRows(bool trace) {
  if (m_progress != nullptr) {
    m_progress->SetValue(0);
    if (m_list != nullptr && m_list->GetCount() < 2) m_progress->SetText(L"");
  }
  // Every open row is asked about its name again below, so entries from an earlier round would
  // show up as old or double questions.
  CUploadItemUI::SameNameQueue().clear();
  if (DuiLib::CControlUI* tip = Part(L"uploadSameNameTipslayout")) tip->SetVisible(false);
  for (CUploadItemUI* row : Rows()) {
    Bind(*row);
    if (row->State() == kUploadRunning || row->State() == kUploadDone) continue;
    if (trace) Trace(L"1019开始上传！");
    row->QueryExisting(row->GetCardName());
  }
}

// Takes up failed and waiting rows; refused ones are left as they are. A failed row is first put
// back to waiting, with its mark, before its name is checked again.
void CKobbinUploadUI::ContinueFailed() {
  for (CUploadItemUI* row : Rows()) {
    if (row->State() != kUploadFailed && row->State() != kUploadWaiting) continue;
    Bind(*row);
    row->SetState(kUploadWaiting);
    row->ShowMark(L"wait");
    OnItemStateChanged(*row);
    row->QueryExisting(row->GetCardName());
  }
}

void CKobbinUploadUI::CancelAll() {
  for (CUploadItemUI* row : Rows()) {
    // Finished and refused rows stay in the list; running, waiting and failed ones are cancelled
    // and removed.
    if (row->State() == kUploadDone || row->State() == kUploadRefused) continue;
    Trace(L"1019取消上传");
    RemoveRow(row);
  }
  SetFooterMode(0);
  UpdateSummary();
}

void CKobbinUploadUI::OnItemRemove(DuiLib::TNotifyUI& msg) {
  auto* row = reinterpret_cast<CUploadItemUI*>(msg.wParam);
  const std::vector<CUploadItemUI*> rows = Rows();
  // The pointer comes out of a message, so it is only compared with the known rows, and not used,
  // until it is found among them.
  if (std::find(rows.begin(), rows.end(), row) == rows.end()) return;
  RemoveRow(row);
  if (!AnyUploading()) UpdateSummary();
}

bool CKobbinUploadUI::OnListEvent(void* event) {
  const auto& ui = *static_cast<DuiLib::TEventUI*>(event);
  if (ui.Type == DuiLib::UIEVENT_TIMER && ui.wParam == kScrollTimer && m_list != nullptr) {
    const SIZE range = m_list->GetScrollRange();
    // Jumps to the lower end and keeps the horizontal position; a range of 0 means that everything
    // fits.
    if (range.cy > 0) m_list->SetScrollPos({m_list->GetScrollPos().cx, range.cy});
    // The timer would fire again every 100 ms and pull the user back to the end.
    if (GetManager() != nullptr) GetManager()->KillTimer(m_list, kScrollTimer);
  }
  return true;
}

int CKobbinUploadUI::OverallProgress() const { return m_progress != nullptr ? m_progress->GetValue() : 0; }

// Shows the mean of all rows, where a finished one counts 100 whatever its bar says. Example: one
// done, one at 50 and one waiting at 0 give 150 / 3 = 50.
void CKobbinUploadUI::OnItemProgress(CUploadItemUI& row) {
  row.ShowProgress(true);
  for (const wchar_t* mark : {L"wait", L"fail"}) {
    if (DuiLib::CControlUI* control = row.Part(mark)) control->SetVisible(false);
  }
  SetFooterMode(3);
  if (DuiLib::CControlUI* speed = Part(L"speed")) {
    speed->SetText(DuiLib::CLanguage::Format(kSpeedText, {SpeedWithoutPerSecond(row.SpeedText())}).GetData());
  }
  const std::vector<CUploadItemUI*> rows = Rows();
  // Guards the division by the number of rows below.
  if (rows.empty()) return;
  int sum = 0;
  for (const CUploadItemUI* each : rows) sum += each->State() == kUploadDone ? 100 : each->ProgressValue();
  if (m_progress != nullptr) m_progress->SetValue(sum / static_cast<int>(rows.size()));
  // Complete only when every row contributes 100, so a failed or waiting row with a lower value
  // keeps the panel from reporting the end.
  if (static_cast<int>(rows.size()) * 100 != sum) return;
  SetFooterMode(0);
  // With refused files on record, neither the all-done notice nor the new summary follows; the
  // footer has already gone back to mode 0.
  if (m_refused.empty()) {
    PostNotice(kAllUploaded);
    UpdateSummary();
  }
}

// Maps a row's new state to footer and notice. A waiting row changes neither, so ContinueFailed
// can call this without a notice going out.
void CKobbinUploadUI::OnItemStateChanged(CUploadItemUI& row) {
  switch (row.State()) {
    case kUploadRunning:
      PostNotice(kRowStarted);
      break;
    case kUploadDone:
      row.ShowProgress(false);
      break;
    case kUploadFailed:
      row.ShowProgress(false);
      SetFooterMode(1);
      PostNotice(kRowFailed);
      break;
    case kUploadRefused:
      SetFooterMode(2);
      PostNotice(kRowRefused);
      break;
    default:
      break;
  }
}

bool CKobbinUploadUI::IsSameNameTipShown() const {
  const DuiLib::CControlUI* tip = Part(L"uploadSameNameTipslayout");
  return tip != nullptr && tip->IsVisible();
}

void CKobbinUploadUI::ShowSameNameTip(const CUploadItemUI& row) {
  if (DuiLib::CControlUI* tip = Part(L"uploadSameNameTipslayout")) tip->SetVisible(true);
  if (DuiLib::CControlUI* text = Part(L"SameNameTips")) {
    text->SetText(DuiLib::CLanguage::Format(kSameNameText, {row.GetCardName()}).GetData());
  }
}

// The tip names the front of the queue, not the row that reported: the buttons act on the front,
// and a later clash must not replace the question being shown.
void CKobbinUploadUI::OnItemSameName(CUploadItemUI&) {
  if (CUploadItemUI::SameNameQueue().empty()) return;
  ShowSameNameTip(*CUploadItemUI::SameNameQueue().front());
}

void CKobbinUploadUI::SkipSameName() {
  if (DuiLib::CControlUI* tip = Part(L"uploadSameNameTipslayout")) tip->SetVisible(false);
  auto& queue = CUploadItemUI::SameNameQueue();
  if (queue.empty()) return;
  CUploadItemUI* skipped = queue.front();
  // RemoveRow also takes the row out of the queue, so there is no pop here, and the front read
  // further down is the next clash.
  RemoveRow(skipped);
  if (!AnyUploading()) {
    Trace(L"无文件在上传");
    SetFooterMode(0);
    // With no rows left there is nothing to sum up, so the detail line is hidden.
    if (Rows().empty()) {
      if (DuiLib::CControlUI* detail = Part(L"detail")) detail->SetVisible(false);
    }
  }
  // The tip was hidden at the top and comes back for the next clash, until the queue is empty.
  if (!queue.empty()) ShowSameNameTip(*queue.front());
}

void CKobbinUploadUI::OverwriteSameName() {
  if (DuiLib::CControlUI* tip = Part(L"uploadSameNameTipslayout")) tip->SetVisible(false);
  auto& queue = CUploadItemUI::SameNameQueue();
  // With the box ticked, the answer holds for every row now in the queue and no further question
  // is shown for them.
  if (m_nextCheck != nullptr && m_nextCheck->IsSelected()) {
    while (!queue.empty()) {
      CUploadItemUI* row = queue.front();
      // Taken off before the request starts, so the row is no longer waiting for an answer while
      // its upload goes ahead.
      queue.pop_front();
      row->RequestUploadUrl();
    }
    return;
  }
  if (queue.empty()) return;
  CUploadItemUI* row = queue.front();
  Trace(row->GetCardName() + L"0808");
  queue.pop_front();
  row->RequestUploadUrl();
  if (!queue.empty()) ShowSameNameTip(*queue.front());
}
