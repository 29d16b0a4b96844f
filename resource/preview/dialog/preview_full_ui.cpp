/*
 * Runs the single full-screen window held in g_window, from its creation to its own deletion in
 * OnFinalMessage. Create has to come first, because InitWindow finds the controls and the screen
 * size by which OnShown, ShowImage and FitImage place everything. ShowImage then chooses by kind:
 * pages get a placement worked out from the screen alone, pictures go through FitImage, and a
 * picture still being fetched gives way to the loading animation. Clicks and arrow keys change no
 * picture here; they ask the owner dialog for another page.
 */
#include "resource/preview/dialog/preview_full_ui.h"

#include <cwchar>

#include "app/controls/gif_anim_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/debug_output.h"
#include "platform/win/messages.h"
#include "platform/win/pointer_input.h"
#include "platform/win/screen.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/dialog/preview_dialog_layout.h"
#include "resource/preview/dialog/preview_dlg_ui.h"

namespace {

CPreviewFullUI* g_window = nullptr;

bool IsPagesKind(int kind) { return kind == CPreviewDlgUI::kCloudPages || kind == CPreviewDlgUI::kLocalPages; }

bool IsPicturesKind(int kind) {
  return kind == CPreviewDlgUI::kCloudPictures || kind == CPreviewDlgUI::kLocalPictures;
}

}  // namespace

// While the window is open only its owner and picture change, and ownerWindow is not used. Returns
// null when the window cannot be created.
CPreviewFullUI* CPreviewFullUI::ShowFullScreen(CPreviewDlgUI* owner, HWND ownerWindow, int kind,
                                               const std::wstring& path, bool loaded) {
  if (g_window == nullptr) g_window = new CPreviewFullUI();
  CPreviewFullUI& window = *g_window;
  if (window.GetHWND() == nullptr || !IsWindow(window.GetHWND())) {
    if (window.Create(ownerWindow, L"PreviewFull", WS_POPUP, 0) == nullptr) return nullptr;
  }
  // The owner is set before the picture, because FitImage may ask it for a smaller copy.
  window.m_owner = owner;
  window.ShowImage(path, loaded, kind);
  // A picture still on its way leaves the window as it was until it comes.
  if (IsWindow(window.GetHWND())) window.ShowWindow(true, true);
  return &window;
}

CPreviewFullUI* CPreviewFullUI::Existing() {
  return g_window != nullptr && g_window->GetHWND() != nullptr && IsWindow(g_window->GetHWND()) ? g_window : nullptr;
}

// Clears the owner only when it is this very dialog, so a dialog that has since taken the window
// over keeps its link.
void CPreviewFullUI::ForgetOwner(const CPreviewDlgUI* owner) {
  if (g_window != nullptr && g_window->m_owner == owner) g_window->m_owner = nullptr;
}

CPreviewFullUI::~CPreviewFullUI() { OutputDebugStringW(L"~CPreviewFullUI\n"); }

// The window owns itself, so it has to be made with new. The base class still works on the object
// and therefore goes first; after the delete no member may be touched.
void CPreviewFullUI::OnFinalMessage(HWND window) {
  DuiLib::WindowImplBase::OnFinalMessage(window);
  if (g_window == this) g_window = nullptr;
  delete this;
}

// Makes the skin's GifAnim element a CGifAnimUI. Otherwise the cast in InitWindow would give null
// and the loading layout would show without its animation.
DuiLib::CControlUI* CPreviewFullUI::CreateControl(const wchar_t* name) {
  return std::wstring_view(name) == L"GifAnim" ? new CGifAnimUI : nullptr;
}

void CPreviewFullUI::InitWindow() {
  m_root = m_PaintManager.FindControl(L"PreviewFullDlg");
  m_big = m_PaintManager.FindControl(L"PreviewBig");
  m_bigError = m_PaintManager.FindControl(L"PreviewBigError");
  m_middle = dynamic_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"PreivieMidContainer"));
  m_loadingLayout = m_PaintManager.FindControl(L"loading_layout");
  m_loading = dynamic_cast<CGifAnimUI*>(m_PaintManager.FindControl(L"loading"));
  m_close = m_PaintManager.FindControl(L"closeBtn");
  POINT cursor{};
  GetCursorPos(&cursor);
  MONITORINFO monitor{};
  // The monitor under the cursor is taken whole, with the taskbar's area. If it cannot be read,
  // the width and height stay 0 and the window is not moved.
  if (!GetMonitorInfo(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  m_screenWidth = monitor.rcMonitor.right - monitor.rcMonitor.left;
  m_screenHeight = monitor.rcMonitor.bottom - monitor.rcMonitor.top;
  ::MoveWindow(GetHWND(), monitor.rcMonitor.left, monitor.rcMonitor.top, m_screenWidth, m_screenHeight, FALSE);
}

// The close button goes to the top-right corner, the paging buttons to the middle of either edge.
void CPreviewFullUI::OnShown() {
  if (m_close != nullptr) {
    m_close->SetVisible(true);
    m_close->SetFloat(true);
    // Float positions are left, top, right, bottom: a button 40 wide on a screen 1920 wide runs
    // from 1880 to 1920.
    const int width = m_close->GetFixedWidth();
    m_close->SetFloatPos({m_screenWidth - width, 0, m_screenWidth, m_close->GetFixedHeight()});
  }
  for (const wchar_t* name : {L"pre_action", L"next_action"}) {
    DuiLib::CControlUI* button = m_PaintManager.FindControl(name);
    if (button == nullptr) continue;
    const int width = button->GetFixedWidth();
    const int height = button->GetFixedHeight();
    const int left = wcscmp(name, L"pre_action") == 0 ? 0 : m_screenWidth - width;
    // A button 100 high on a screen 1080 high starts at (1080 - 100) / 2 = 490.
    const int top = (m_screenHeight - height) / 2;
    button->SetFloatPos({left, top, left + width, top + height});
  }
}

// Positions a control through its left and top padding and its fixed size. PicturePlace reads the
// same values back, so the two must change together.
void CPreviewFullUI::Place(DuiLib::CControlUI* control, int left, int top, int width, int height) {
  control->SetPadding({left, top, 0, 0});
  control->SetFixedWidth(width);
  control->SetFixedHeight(height);
}

// The root hidden and shown again lays the picture out anew.
void CPreviewFullUI::Relayout() {
  if (m_root == nullptr) return;
  m_root->SetVisible(false);
  m_root->SetVisible(true);
  m_root->NeedUpdate();
}

void CPreviewFullUI::ShowImage(const std::wstring& path, bool loaded, int kind) {
  m_kind = kind;
  // Undoes what an earlier call may have left: the picture area hidden and the loading animation
  // running.
  SetShown(m_middle, true);
  SetShown(m_loadingLayout, false);
  if (m_loading != nullptr) m_loading->StopGif();
  if (m_middle == nullptr || m_big == nullptr) return;
  if (IsPagesKind(kind)) {
    // The page's own size is not measured; the placement depends only on the screen, and it also
    // decides whether scroll bars appear.
    const preview_layout::SPlacement page = preview_layout::PlacePage(m_screenWidth, m_screenHeight);
    m_scrolls = page.scrolls;
    m_middle->EnableScrollBar(page.scrolls);
    m_middle->SetFixedWidth(m_screenWidth);
    m_middle->SetFixedHeight(m_screenHeight);
    Place(m_big, page.left, page.top, page.width, page.height);
    m_big->SetBkImage(path.c_str());
    SetShown(m_big, true);
    // The picture shown before may have been unreadable and have left the error picture up.
    SetShown(m_bigError, false);
    Relayout();
  } else if (IsPicturesKind(kind)) {
    // An empty path means waiting only when loaded is true; with loaded false it goes on to
    // FitImage like any other path.
    if (path.empty() && loaded) {
      // The dialog's own fetch brings the picture and shows it here when it comes.
      SetShown(m_loadingLayout, true);
      SetShown(m_middle, false);
      if (m_loading != nullptr) m_loading->PlayGif();
      return;
    }
    FitImage(path);
  }
}

// Relies on m_middle and m_big having been found, which ShowImage checks before calling.
void CPreviewFullUI::FitImage(const std::wstring& path) {
  std::wstring shown = path;
  SIZE picture = DuiLib::CRenderEngine::GetImageSize(path.c_str());
  // One side too long is enough: 4000 x 1000 on a 1920 x 1080 screen is replaced by the owner's
  // copy. The copy is measured again, since the placement needs the size of what is really drawn.
  // With no owner left, the original is placed by its own size.
  if ((picture.cx > m_screenWidth || picture.cy > m_screenHeight) && m_owner != nullptr) {
    shown = m_owner->MakeScreenSizedCopy(path);
    picture = DuiLib::CRenderEngine::GetImageSize(shown.c_str());
  }
  m_scrolls = false;
  m_middle->EnableScrollBar(false);
  m_middle->SetFixedWidth(m_screenWidth);
  m_middle->SetFixedHeight(m_screenHeight);
  const preview_layout::SPlacement placed = preview_layout::PlacePicture(picture, m_screenWidth, m_screenHeight);
  // A size of 0 in either direction counts as unreadable and brings up the error picture in place
  // of the picture control.
  const bool readable = picture.cx > 0 && picture.cy > 0;
  SetShown(m_big, readable);
  SetShown(m_bigError, !readable);
  DuiLib::CControlUI* target = readable ? m_big : m_bigError;
  if (target != nullptr) Place(target, placed.left, placed.top, placed.width, placed.height);
  if (readable) m_big->SetBkImage(shown.c_str());
  Relayout();
}

// Worked out from the padding and fixed size that Place set, not from the laid-out position, so it
// does not wait for a layout pass.
RECT CPreviewFullUI::PicturePlace() const {
  const DuiLib::CControlUI* shown = ShowsError() ? m_bigError : m_big;
  if (shown == nullptr) return {};
  const RECT padding = shown->GetPadding();
  return {padding.left, padding.top, padding.left + shown->GetFixedWidth(), padding.top + shown->GetFixedHeight()};
}

bool CPreviewFullUI::ShowsError() const { return m_bigError != nullptr && m_bigError->IsVisible(); }

bool CPreviewFullUI::ShowsLoading() const { return m_loadingLayout != nullptr && m_loadingLayout->IsVisible(); }

void CPreviewFullUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const DuiLib::CDuiString name = msg.pSender->GetName();
  // Case is ignored, so the skin's closeBtn, looked up under that spelling in InitWindow, matches
  // here too.
  const bool close = wcscasecmp(name.GetData(), L"CloseBtn") == 0;
  const bool previous = wcscasecmp(name.GetData(), L"pre_action") == 0;
  const bool next = wcscasecmp(name.GetData(), L"next_action") == 0;
  if (!close && !previous && !next) return;
  const std::wstring trace = std::wstring(msg.sType.GetData()) + L"\t\t" + name.GetData() + L"\r\n";
  OutputDebugStringW(trace.c_str());
  if (close) {
    Close(1);
    return;
  }
  // Without an owner the paging buttons do nothing, while closing, handled above, still works.
  if (m_owner == nullptr) return;
  if (previous) m_owner->PreviousPage();
  if (next) m_owner->NextPage();
}

// Kinds are tested as a range, so the numeric order of the dialog's kinds decides where the arrow
// keys page. Each key press is reported as handled, even when it pages nothing.
LRESULT CPreviewFullUI::OnKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled) {
  handled = TRUE;
  if (m_owner == nullptr || m_kind < CPreviewDlgUI::kCloudPages || m_kind > CPreviewDlgUI::kLocalPictures) return 1;
  if (key == VK_LEFT || key == VK_UP) m_owner->PreviousPage();
  if (key == VK_RIGHT || key == VK_DOWN) m_owner->NextPage();
  return 1;
}

LRESULT CPreviewFullUI::ResponseDefaultKeyEvent(WPARAM key) {
  if (key == VK_ESCAPE) {
    Close(1);
    return TRUE;
  }
  return DuiLib::WindowImplBase::ResponseDefaultKeyEvent(key);
}
