/*
 * Shows the refused files in one window that g_current holds between requests.
 * ShowCheckUploadWindow adds to the window when it is on screen, and otherwise replaces it, fills
 * it and runs it modally. ShowFiles sets size, texts and shadow, then FillList has AddRow build a
 * row from the row skin for each path, with CreateControl supplying the row classes the skin
 * names. Closing the window leaves its object in place until the next request deletes it.
 */
#include "resource/upload/explorer/check_upload_ui.h"

#include <algorithm>
#include <cwctype>

#include "app/controls/main_window.h"
#include "app/skin/skin_image_cache.h"
#include "core/files/file_helpers.h"
#include "core/hash/md5.h"
#include "core/helpers/file_type_table.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/list_ui.h"
#include "platform/gfx/gdi.h"
#include "platform/win/window_placement.h"
#include "resource/upload/panel/kobbin_upload_ui.h"

namespace {

constexpr int kCountText = 133001;
constexpr int kTallListHeight = 226;
// In wchar_t units; it cuts the card name only, while the name shown in the row and its tooltip
// stay whole.
constexpr size_t kNameLimit = 100;
constexpr const wchar_t* kRowSkin = L"RHUpload\\CheckItem.xml";

struct STypeText {
  int type;
  int text;
};
constexpr STypeText kTypeTexts[] = {
    {kFileTypePresentation, 124005}, {kFileTypeVideo, 124013},   {kFileTypeImage, 124009},
    {kFileTypeFlash, 124006},        {kFileTypeAudio, 124015},   {kFileTypePackage, 124011},
    {kFileTypeInteractivePackage, 124011},
};

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

// A type without an entry gives an empty text, so its row shows no kind.
std::wstring TypeText(int type) {
  for (const STypeText& row : kTypeTexts) {
    if (row.type == type) return Text(row.text);
  }
  return {};
}

std::wstring Lowered(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

CCheckUploadUI* g_current = nullptr;

}  // namespace

CCheckUploadUI* CCheckUploadUI::Current() { return g_current; }

std::wstring CCheckUploadUI::IconFolder() { return ProgramPath(L"RHPIC"); }

// The class name is lowered first, so the skin may write it in any case, but the names compared
// here must stay in lower case.
DuiLib::CControlUI* CCheckUploadUI::CreateControl(const wchar_t* className) {
  const std::wstring name = Lowered(className);
  if (name == L"checkitem") return new CCheckItemUI;
  if (name == L"forappenditem") return new CForAppendItemUI;
  return nullptr;
}

// May be called again on a filled window: the rows already there are kept, and AddRow passes over
// paths that have one. With a and b shown, a call with a, b, b and c adds only c.
void CCheckUploadUI::ShowFiles(const std::wstring& title, const std::vector<std::wstring>& paths) {
  m_paths = paths;
  // No path or one path gives the short window of 352, two or more the tall one of 470; the list's
  // own height is raised for the same case below.
  const int height = m_paths.size() < 2 ? kShortHeight : kTallHeight;
  ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, kWidth, height, SWP_NOMOVE | SWP_NOACTIVATE);
  if (DuiLib::CControlUI* label = m_PaintManager.FindControl(L"title")) {
    label->SetText(title.c_str());
    label->SetToolTip(title.c_str());
  }
  // Centring uses the window's size, so it follows the resize.
  CenterWindow();
  if (HWND main = ApplicationMainWindow()) {
    ::GetWindowRect(main, &m_shadow.overlayRect);
    m_shadow.Create(m_hWnd);
  }
  if (auto* content = dynamic_cast<DuiLib::CLabelUI*>(m_PaintManager.FindControl(L"content1"))) {
    wchar_t count[128] = {};
    // The language text is itself the format and is given a single int; the result must fit 128
    // characters with its terminator.
    swprintf(count, std::size(count), Text(kCountText).c_str(), static_cast<int>(m_paths.size()));
    content->SetVisible(true);
    content->SetText(count);
    content->SetToolTip(count);
  }
  if (m_paths.size() > 1) {
    if (DuiLib::CControlUI* list = m_PaintManager.FindControl(L"domainlist")) list->SetFixedHeight(kTallListHeight);
  }
  FillList();
}

void CCheckUploadUI::FillList() {
  auto* list = dynamic_cast<DuiLib::CListUI*>(m_PaintManager.FindControl(L"domainlist"));
  if (list == nullptr) return;
  for (const std::wstring& path : m_paths) AddRow(*list, path);
}

void CCheckUploadUI::AddRow(DuiLib::CListUI& list, const std::wstring& path) {
  const std::filesystem::path parts = ToFsPath(path);
  // A path that ends in a separator names no file and gets no row.
  if (!parts.has_filename()) return;
  const std::wstring lowered = Lowered(path);
  for (int i = 0; i < list.GetCount(); ++i) {
    auto* row = dynamic_cast<CCheckItemUI*>(list.GetItemAt(i));
    // Compares whole paths, so C:\A.ppt and c:\a.PPT share a row while files of the same name in
    // two folders get one each.
    if (row != nullptr && Lowered(row->GetPath()) == lowered) return;
  }
  DuiLib::CDialogBuilder builder;
  // Passing this window as the callback is what lets the builder reach CreateControl; without it
  // the row's root class would be unknown.
  auto* row = dynamic_cast<CCheckItemUI*>(builder.Create(kRowSkin, nullptr, this, &m_PaintManager));
  if (row == nullptr) return;
  const int type = GetFileTypeId(FileTypes(), path);
  row->SetFileType(type);
  row->SetGroup(L"upload");
  row->SetCardName(FromFsPath(parts.stem()).substr(0, kNameLimit));
  row->SetPath(path);
  // The list owns the row from here on; the code below only fills it in.
  list.Add(row);
  if (DuiLib::CControlUI* kind = m_PaintManager.FindSubControlByName(row, L"type")) kind->SetText(TypeText(type).c_str());
  if (DuiLib::CControlUI* name = m_PaintManager.FindSubControlByName(row, L"content111")) {
    const std::wstring fileName = FromFsPath(parts.filename());
    name->SetText(fileName.c_str());
    name->SetToolTip(fileName.c_str());
  }
  // Named by the whole path's digest: two files of one name in different folders keep their own icons.
  const std::wstring icon =
      JoinPath(IconFolder(), Utf8ToWide(Md5Hex(path.data(), path.size() * sizeof(wchar_t))) + L".png");
  // The folder has to exist before the icon can be saved into it.
  CreateDirectoryTree(IconFolder());
  if (HICON handle = GetFileIconHandle(path)) {
    // The row is pointed at the file only once it has been written; otherwise it keeps the image
    // its skin gave it.
    if (SaveImageAsPng(handle, icon)) row->SetImage(icon);
    ::DestroyIcon(handle);
  }
}

void CCheckUploadUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const DuiLib::CDuiString name = msg.pSender->GetName();
  // Closing the window also ends the modal loop that ShowCheckUploadWindow is waiting in.
  if (name == L"BtnClose1" || name == L"closeBtn") Close();
}

int ShowCheckUploadWindow(const std::wstring& title, const std::vector<std::wstring>& paths) {
  // A second request while the modal window is open joins it: deleting it would pull its loop away.
  if (g_current != nullptr && ::IsWindow(g_current->GetHWND()) && ::IsWindowVisible(g_current->GetHWND())) {
    // A copy, because ShowFiles replaces the stored paths with the list it is given.
    std::vector<std::wstring> joined = g_current->Paths();
    joined.insert(joined.end(), paths.begin(), paths.end());
    g_current->ShowFiles(title, joined);
    // No second modal loop is started; the first request's call is still waiting and returns when
    // the window closes.
    return -1;
  }
  // Reached only when no earlier window is visible, so no list on screen is lost; on the first
  // request the pointer is null and the delete does nothing.
  delete g_current;
  g_current = new CCheckUploadUI;
  // After a failure g_current still holds the object without a window, and the next request
  // deletes it.
  if (g_current->Create(ApplicationMainWindow(), L"CheckUploadUI", WS_POPUP, 0) == nullptr) return -1;
  g_current->ShowFiles(title, paths);
  if (::IsWindowVisible(g_current->GetHWND())) return -1;
  return static_cast<int>(g_current->ShowModal());
}
