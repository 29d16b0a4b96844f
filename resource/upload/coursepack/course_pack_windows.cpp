#include "resource/upload/coursepack/course_pack_windows.h"

#include <algorithm>
#include <cwctype>

#include "app/controls/main_window.h"
#include "app/services/routing_services.h"
#include "app/settings/app_settings.h"
#include "app/skin/skin_image_cache.h"
#include "cloud/package/ppt_package.h"
#include "cloud/tree/ui_language.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/file_helpers.h"
#include "core/hash/md5.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/list_ui.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/gfx/gdi.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kBarWidth = 614;
constexpr int kBarHeight = 142;
constexpr int kFailureInset = 3;
constexpr size_t kRowNameLimit = 100;
constexpr int kPackingTips = 144004;
constexpr int kPackingTips2 = 144005;
constexpr int kCancelPackText = 144006;
constexpr int kCancelUploadText = 147000;
constexpr int kUploadingTips = 147004;
constexpr int kCloudDriveName = 147005;
constexpr int kUploadedWhere = 147006;
constexpr int kUnpackingTips = 150001;
constexpr UINT kRestartPackMessage = 10027;
constexpr int kPackingFromPanel = 1030;  // the explorer's pending-action word for a pack upload
constexpr const wchar_t* kUploadedImage = L"CoursePack\\CoursePackUpload\\ImgSuccess.png";
constexpr const wchar_t* kRowSkin = L"CoursePack\\CoursePackWrongTips\\UploadItem.xml";

RECT MainWindowRect() {
  RECT rect{};
  if (HWND main = ApplicationMainWindow()) ::GetWindowRect(main, &rect);
  return rect;
}

std::wstring Lowered(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// The kind a row shows: the file's extension in capitals, "FILE" without one.
std::wstring KindOf(const std::wstring& path) {
  std::wstring extension = FromFsPath(ToFsPath(path).extension());
  if (extension.size() <= 1) return L"FILE";
  extension.erase(0, 1);
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towupper(c));
  return extension;
}

}  // namespace

// ---- the shared window ----

bool CCoursePackWindow::IsShown() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd); }

void CCoursePackWindow::CloseWindow() {
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

bool CCoursePackWindow::Remake() {
  CloseWindow();
  return Create(ApplicationMainWindow(), m_className, WS_POPUP, 0) != nullptr;
}

void CCoursePackWindow::ShowAsBar() {
  const RECT main = MainWindowRect();
  ::MoveWindow(m_hWnd, main.left, main.top, kBarWidth, kBarHeight, TRUE);
  CenterWindow();
  ShowWindow(true, false);
}

void CCoursePackWindow::SetProgress(int maximum, int value) {
  if (m_hWnd == nullptr) return;
  if (auto* progress = dynamic_cast<DuiLib::CProgressUI*>(m_PaintManager.FindControl(L"progress"))) {
    progress->SetMaxValue(maximum);
    progress->SetValue(value);
  }
}

void CCoursePackWindow::SetVisibleOf(const wchar_t* name, bool visible) {
  if (DuiLib::CControlUI* control = m_PaintManager.FindControl(name)) control->SetVisible(visible);
}

void CCoursePackWindow::SetTextOf(const wchar_t* name, const std::wstring& text) {
  if (DuiLib::CControlUI* control = m_PaintManager.FindControl(name)) control->SetText(text.c_str());
}

void CCoursePackWindow::SetColouredText(const wchar_t* name, const std::wstring& text, DWORD colour) {
  auto* label = dynamic_cast<DuiLib::CLabelUI*>(m_PaintManager.FindControl(name));
  if (label == nullptr) return;
  label->SetText(text.c_str());
  label->SetTextColor(colour);
}

void CCoursePackWindow::SetImageOf(const wchar_t* name, const wchar_t* image) {
  if (DuiLib::CControlUI* control = m_PaintManager.FindControl(name)) control->SetBkImage(image);
}

bool CCoursePackWindow::IsClick(const DuiLib::TNotifyUI& msg, std::initializer_list<const wchar_t*> names) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return false;
  const DuiLib::CDuiString sender = msg.pSender->GetName();
  return std::any_of(names.begin(), names.end(), [&](const wchar_t* name) { return sender == name; });
}

LRESULT CCoursePackWindow::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  // A hovered button would keep its hot look into the next showing of the window.
  if (message == WM_SYSKEYDOWN && wParam == VK_F4 && IsShown()) ::SendMessage(m_hWnd, WM_MOUSELEAVE, 0, 0);
  return WindowImplBase::MessageHandler(message, wParam, lParam, handled);
}

// ---- packing ----

CoursePackingDlg* CoursePackingDlg::GetInstance() {
  static auto* dialog = new CoursePackingDlg;  // its window may outlive static destruction
  return dialog;
}

CoursePackingDlg::CoursePackingDlg() : CCoursePackWindow(L"CoursePackingUI", L"CoursePack\\CoursePacking\\CoursePacking.xml") {
  CEventBus::GetInstance()->Subscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CoursePackingDlg::OnLogin));
  for (int32_t event : {event_id::kAccountWindowClosing, event_id::kLoggedOut}) {
    CEventBus::GetInstance()->Subscribe(event, MakeEventDelegate(this, &CoursePackingDlg::OnLogout));
  }
}

CoursePackingDlg::~CoursePackingDlg() {
  for (int32_t event : {event_id::kLoginStateChanged, event_id::kAccountWindowClosing, event_id::kLoggedOut}) {
    CEventBus::GetInstance()->Unsubscribe(event, MakeEventDelegate(this, &CoursePackingDlg::OnLogin));
  }
}

void CoursePackingDlg::Cover() {
  RECT main = MainWindowRect();
  const int width = main.right - main.left;
  const int height = main.bottom - main.top;
  HWND owner = ApplicationMainWindow();
  if (owner != nullptr && ::IsZoomed(owner)) {
    ::MoveWindow(m_hWnd, main.left + 8, main.top + 8, width - 15, height - 12, TRUE);
  } else {
    ::MoveWindow(m_hWnd, main.left + 3, main.top, width - 6, height - 3, TRUE);
  }
  ShowWindow(true, false);
}

void CoursePackingDlg::ShowPacking(CPPTPackage* package) {
  m_package = package;
  if (!Remake()) return;
  Cover();
  SetTextOf(L"tips", InterfaceText(kPackingTips));
  SetTextOf(L"tips2", InterfaceText(kPackingTips2));
  SetTextOf(L"CancelPack", InterfaceText(kCancelPackText));
  SetVisibleOf(L"packed", false);
  SetVisibleOf(L"packing", true);
}

void CoursePackingDlg::SetResult(const std::wstring& text, bool failed) {
  CoursePackUploadDlg::GetInstance()->CloseWindow();
  ShowPacking(m_package);
  SetVisibleOf(L"packing", false);
  SetVisibleOf(L"packed", true);
  SetColouredText(L"SuccessTips", text, failed ? kPackFailureColour : kPackSuccessColour);
  if (!failed) return;
  SetImageOf(L"imgSuccess", kPackFailImage);
  SetVisibleOf(L"BtnUpload", false);
  SetVisibleOf(L"tips2", false);
}

void CoursePackingDlg::Notify(DuiLib::TNotifyUI& msg) {
  if (IsClick(msg, {L"closeBtn", L"CancelPack"})) {
    m_cancelled = true;
    const std::wstring control = msg.pSender->GetName().GetData();
    CloseWindow();
    if (m_package != nullptr) m_package->OnPackDialogClosed(control);
  } else if (IsClick(msg, {L"BtnUpload"})) {
    m_cancelled = false;
    // The explorer's showing reads the word: only this sign-in continues the upload.
    m_pendingAction = kPackingFromPanel;
    GroupExplorerSlot::Get().ShowLoginLayout();
    CloseWindow();
  }
}

bool CoursePackingDlg::OnLogin(SEventRecord*) {
  // Only the sign-in the upload button opened continues: a later login after a logout would upload again unasked.
  if (m_cancelled || m_pendingAction != kPackingFromPanel) return true;
  m_cancelled = true;
  m_pendingAction = 0;
  if (m_package != nullptr) m_package->ContinueWithPackPath();
  return true;
}

bool CoursePackingDlg::OnLogout(SEventRecord*) {
  m_cancelled = false;
  return true;
}

// ---- upload ----

CoursePackUploadDlg* CoursePackUploadDlg::GetInstance() {
  static auto* dialog = new CoursePackUploadDlg;
  return dialog;
}

void CoursePackUploadDlg::ShowUploading(CPPTPackage* package) {
  if (package != nullptr) m_package = package;
  if (!Remake()) return;
  ShowAsBar();
  SetVisibleOf(L"Uploaded", false);
  SetVisibleOf(L"Uploading", true);
  SetTextOf(L"tips", InterfaceText(kUploadingTips));
  SetTextOf(L"tips2", DuiLib::CLanguage::Format(kUploadedWhere, {InterfaceText(kCloudDriveName)}).GetData());
  SetTextOf(L"CancelUpload", InterfaceText(kCancelUploadText));
}

void CoursePackUploadDlg::ShowSucceeded() {
  ShowUploading(nullptr);
  SetVisibleOf(L"Uploaded", true);
  SetVisibleOf(L"Uploading", false);
  SetImageOf(L"imgSuccess", kUploadedImage);
  if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(m_PaintManager.FindControl(L"SuccessTips"))) {
    label->SetTextColor(kPackUploadedColour);
  }
  SetVisibleOf(L"tips2", true);
  SetVisibleOf(L"tips3", true);
}

void CoursePackUploadDlg::ShowFailed(const std::wstring& text) {
  ShowUploading(nullptr);
  SetVisibleOf(L"Uploading", false);
  SetVisibleOf(L"Uploaded", true);
  SetImageOf(L"imgSuccess", kPackFailImage);
  SetVisibleOf(L"tips2", false);
  SetVisibleOf(L"tips3", false);
  SetColouredText(L"SuccessTips", text, kPackFailureColour);
}

void CoursePackUploadDlg::Notify(DuiLib::TNotifyUI& msg) {
  if (!IsClick(msg, {L"closeBtn", L"CancelUpload"})) return;
  CloseWindow();
  if (m_package != nullptr) m_package->OnUploadDialogClosed();
}

// ---- unpacking ----

CourseUnpackingDlg* CourseUnpackingDlg::GetInstance() {
  static auto* dialog = new CourseUnpackingDlg;
  return dialog;
}

void CourseUnpackingDlg::ShowUnpacking() {
  if (!Remake()) return;
  ShowAsBar();
  SetTextOf(L"tips", InterfaceText(kUnpackingTips));
  SetVisibleOf(L"Unpacked", false);
  SetVisibleOf(L"Unpacking", true);
}

void CourseUnpackingDlg::ShowFailed(const std::wstring& text) {
  ShowUnpacking();
  SetVisibleOf(L"Unpacking", false);
  SetVisibleOf(L"Unpacked", true);
  SetVisibleOf(L"imgSuccess", true);
  SetImageOf(L"imgSuccess", kPackFailImage);
  SetColouredText(L"SuccessTips", text, kPackFailureColour);
}

void CourseUnpackingDlg::Notify(DuiLib::TNotifyUI& msg) {
  // The unpack itself runs on; closing only takes its bar away.
  if (IsClick(msg, {L"closeBtn"})) CloseWindow();
}

// ---- failure ----

namespace {
CoursePackWrongTipsDlg* g_wrongTips = nullptr;
}  // namespace

CoursePackWrongTipsDlg* CoursePackWrongTipsDlg::Current() { return g_wrongTips; }

CoursePackWrongTipsDlg* CoursePackWrongTipsDlg::Recreate() {
  if (g_wrongTips != nullptr) g_wrongTips->CloseWindow();
  delete g_wrongTips;
  g_wrongTips = new CoursePackWrongTipsDlg;
  if (!g_wrongTips->Remake()) return nullptr;
  const RECT main = MainWindowRect();
  ::MoveWindow(g_wrongTips->m_hWnd, main.left + kFailureInset, main.top, main.right - main.left - 2 * kFailureInset,
               main.bottom - main.top - kFailureInset, TRUE);
  g_wrongTips->CenterWindow();
  g_wrongTips->ShowWindow(true, true);
  return g_wrongTips;
}

std::wstring CoursePackWrongTipsDlg::IconFolder() { return ProgramPath(L"PACKPIC"); }

void CoursePackWrongTipsDlg::SetContent(const std::wstring& title, const std::vector<std::wstring>& paths) {
  SetTextOf(L"title", title);
  if (DuiLib::CControlUI* control = m_PaintManager.FindControl(L"title")) control->SetToolTip(title.c_str());
  auto* list = dynamic_cast<DuiLib::CListUI*>(m_PaintManager.FindControl(L"domainlist"));
  if (list != nullptr && list->GetCount() > 0) list->RemoveAt(list->GetCount() - 1);
  for (const std::wstring& path : paths) AddRow(path);
  SetVisibleOf(L"failedTip", false);
  SetVisibleOf(L"filelist", true);
}

void CoursePackWrongTipsDlg::SetMessage(const std::wstring& title, const std::wstring& message) {
  SetTextOf(L"title", title);
  if (DuiLib::CControlUI* control = m_PaintManager.FindControl(L"title")) control->SetToolTip(title.c_str());
  SetVisibleOf(L"filelist", false);
  SetVisibleOf(L"failedTip", true);
  SetColouredText(L"tips", message, kPackFailureColour);
}

void CoursePackWrongTipsDlg::AddRow(const std::wstring& path) {
  const std::wstring lowered = Lowered(path);
  const bool listed = std::any_of(m_paths.begin(), m_paths.end(), [&](const std::wstring& p) { return Lowered(p) == lowered; });
  auto* list = dynamic_cast<DuiLib::CListUI*>(m_PaintManager.FindControl(L"domainlist"));
  if (listed || list == nullptr) return;
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* row = builder.Create(kRowSkin, nullptr, nullptr, &m_PaintManager);
  if (row == nullptr) return;
  m_paths.push_back(path);
  const std::wstring name = FromFsPath(ToFsPath(path).filename()).substr(0, kRowNameLimit);
  list->Add(row);
  if (DuiLib::CControlUI* nameLabel = m_PaintManager.FindSubControlByName(row, L"content111")) nameLabel->SetText(name.c_str());
  if (DuiLib::CControlUI* kind = m_PaintManager.FindSubControlByName(row, L"type")) kind->SetText(KindOf(path).c_str());
  // Named by the whole path's digest: two files of one name in different folders keep their own icons.
  const std::string digest = Md5Hex(path.data(), path.size() * sizeof(wchar_t));
  const std::wstring icon = JoinPath(IconFolder(), Utf8ToWide(digest) + L".png");
  CreateDirectoryTree(IconFolder());
  if (HICON handle = GetFileIconHandle(path)) {
    if (SaveImageAsPng(handle, icon)) {
      if (DuiLib::CControlUI* image = m_PaintManager.FindSubControlByName(row, L"icon")) image->SetBkImage(icon.c_str());
    }
    ::DestroyIcon(handle);
  }
}

void CoursePackWrongTipsDlg::Notify(DuiLib::TNotifyUI& msg) {
  if (IsClick(msg, {L"BtnCancel", L"closeBtn"})) {
    DeleteFolder(IconFolder());
    CloseWindow();
  } else if (IsClick(msg, {L"BtnAgain"})) {
    CloseWindow();
    if (HWND main = ApplicationMainWindow()) ::PostMessage(main, kRestartPackMessage, 0, 0);
  }
}

// ---- hint ----

CCoursePackTipsDlg* CCoursePackTipsDlg::GetInstance() {
  static auto* hint = new CCoursePackTipsDlg;
  return hint;
}

bool CCoursePackTipsDlg::ShowAt(HWND owner, const RECT& placed) {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) {
    if (Create(owner, L"CoursePackTipsUI", WS_POPUP, 0) == nullptr) return false;
  }
  const bool wasShown = IsShown();
  ::MoveWindow(m_hWnd, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top, TRUE);
  ShowWindow(true, false);
  return !wasShown;
}

void CCoursePackTipsDlg::Notify(DuiLib::TNotifyUI& msg) {
  if (IsClick(msg, {L"closeBtn"})) {
    CloseWindow();
  } else if (IsClick(msg, {L"chkNextNoTips"})) {
    // The toolkit's click notice comes once the box has changed: it reads as the teacher left it.
    auto* box = dynamic_cast<DuiLib::COptionUI*>(msg.pSender);
    CAppSettings().WriteString(setting::kNotPackTip, box != nullptr && box->IsSelected() ? L"true" : L"false");
  }
}

LRESULT CCoursePackTipsDlg::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) {
  if (IsShown()) ShowWindow(false, false);
  handled = FALSE;
  return 0;
}
