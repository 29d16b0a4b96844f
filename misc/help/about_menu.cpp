/*
 * Runs the help menu from one table that ties each entry's page to its control names and pictures.
 * A notification is matched to a table row by the sender's name, and the row then drives either
 * the hover look or the opening of the page. Open creates the window and ShowAt must follow,
 * because it stores the owner that the pages are laid over and that gets the focus back.
 */
#include "misc/help/about_menu.h"

#include <array>

#include "account/login/skin_control.h"
#include "account/options/options_dialog_ui.h"
#include "misc/help/click_trace.h"
#include "misc/help/feedback_dialog_ui.h"
#include "misc/help/help_pages.h"
#include "misc/help/update_log_ui.h"
#include "misc/startup/startup_window.h"
#include "platform/dui/control_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr DWORD kHoverInk = 0xFFFFFFFF;
constexpr DWORD kNormalInk = 0xFF363636;
constexpr wchar_t kHoverPlate[] = L"file='AboutMenu\\bk_item_hot.png' corner='4,4,4,4'";

enum class EPage { kUpdate, kLog, kFeedback, kOptions, kAbout, kContact };

}  // namespace

// The item name is matched for clicks and the button name for the mouse entering or leaving, so
// both must agree with the names in the menu's XML.
struct CAboutMenu::SEntry {
  EPage page;
  const wchar_t* item;
  const wchar_t* button;
  const wchar_t* icon;
  const wchar_t* label;
  const wchar_t* hoverPicture;
  const wchar_t* normalPicture;
};

namespace {

// Built on the first call and shared by all later menus. A new entry needs a row here, a larger
// array size, an EPage value and a case in OpenEntry.
const std::array<CAboutMenu::SEntry, 6>& Entries() {
  static const std::array<CAboutMenu::SEntry, 6> entries{{
      {EPage::kUpdate, L"menu_Update", L"btn_Update", L"icon_Update", L"label_Update",
       L"AboutMenu\\icon_update_hover.png", L"AboutMenu\\icon_update_normal.png"},
      {EPage::kLog, L"menu_Log", L"btn_Log", L"icon_Log", L"label_Log", L"AboutMenu\\icon_log_hover.png",
       L"AboutMenu\\icon_log_normal.png"},
      {EPage::kFeedback, L"menu_FeedBack", L"btn_FeedBack", L"icon_FeedBack", L"label_FeedBack",
       L"AboutMenu\\icon_feedback_hover.png", L"AboutMenu\\icon_feedback_normal.png"},
      {EPage::kOptions, L"menu_Options", L"btn_Options", L"icon_Options", L"label_Options",
       L"AboutMenu\\icon_options_hover.png", L"AboutMenu\\icon_options_normal.png"},
      {EPage::kAbout, L"menu_About", L"btn_About", L"icon_About", L"label_About", L"AboutMenu\\icon_about_hover.png",
       L"AboutMenu\\icon_about_normal.png"},
      {EPage::kContact, L"menu_Contact_Us", L"btn_Contact_Us", L"icon_Contact_Us", L"label_Contact_Us",
       L"AboutMenu\\icon_contactus_hover.png", L"AboutMenu\\icon_contactus_normal.png"},
  }};
  return entries;
}

}  // namespace

// Works in screen coordinates, as GetWindowRect returns them, which suits a pop-up. The maximised
// state is passed on because the offset from the frame's edge depends on it.
void PlaceOverFrame(HWND page, HWND owner) {
  RECT frame{};
  ::GetWindowRect(owner, &frame);
  const RECT over = OverMainFrameRect(frame, ::IsZoomed(owner) != FALSE);
  ::MoveWindow(page, over.left, over.top, over.right - over.left, over.bottom - over.top, TRUE);
}

namespace {

// The page is created with no size and gets its rectangle from PlaceOverFrame. If no window came
// into being the object is deleted here; otherwise the pointer is not kept.
template <class TPage>
void OpenPage(HWND owner, const wchar_t* name) {
  auto* page = new TPage;
  const HWND window = page->Create(owner, name, WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
  if (window == nullptr) {
    delete page;
    return;
  }
  PlaceOverFrame(window, owner);
}

}  // namespace

// The returned pointer is for calling ShowAt, not for deleting: the menu frees itself in
// OnFinalMessage, so it must not be used after the window is gone.
CAboutMenu* CAboutMenu::Open(HWND frame) {
  auto* menu = new CAboutMenu;
  if (menu->Create(frame, L"MenuWnd", WS_VISIBLE, WS_EX_TOPMOST, 0, 0, 0, 0) == nullptr) {
    delete menu;
    return nullptr;
  }
  return menu;
}

// Needs a window that already exists, since it moves m_hWnd and looks up a control. The zero width
// and height are ignored because of SWP_NOSIZE.
void CAboutMenu::ShowAt(HWND owner, int x, int y, bool hasNewVersion) {
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_owner = owner;
  m_hasNewVersion = hasNewVersion;
  m_newVersion = &account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"new_Version", L"Control");
  m_newVersion->SetVisible(hasNewVersion);
}

void CAboutMenu::OnFinalMessage(HWND window) {
  DuiLib::WindowImplBase::OnFinalMessage(window);
  // Must stay the last statement, as no member may be touched after it.
  delete this;
}

LRESULT CAboutMenu::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) {
  // Close posts WM_CLOSE instead of destroying the window at once, so m_owner can still be read
  // below.
  Close(1);
  if (m_owner != nullptr) {
    ::SetForegroundWindow(m_owner);
    ::SetFocus(m_owner);
  }
  // Lets the message go on to the default handling as well.
  handled = FALSE;
  return 0;
}

// Changes icon, label colour and plate together, so that the entry returns fully to its normal
// look when the mouse leaves.
void CAboutMenu::SetEntryLook(const SEntry& entry, bool hover) {
  account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, entry.icon, L"Control")
      .SetBkImage(hover ? entry.hoverPicture : entry.normalPicture);
  account_login::RequireControl<DuiLib::CLabelUI>(m_PaintManager, nullptr, entry.label, L"Label")
      .SetTextColor(hover ? kHoverInk : kNormalInk);
  account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, entry.button, L"Control")
      .SetBkImage(hover ? kHoverPlate : L"");
}

void CAboutMenu::OpenEntry(const SEntry& entry) {
  switch (entry.page) {
    case EPage::kUpdate:
      // Posting returns at once and the frame acts later from its own message loop. The null test
      // matters, because PostMessage without a window would put the message in this thread's own
      // queue.
      if (m_owner != nullptr) ::PostMessage(m_owner, kFrameUpdateMessage, kShowUpdateWindow, 0);
      return;
    case EPage::kOptions:
      COptionsDialogUI::OpenOver(m_owner);
      return;
    case EPage::kAbout:
      OpenPage<CAboutDialogUI>(m_owner, L"AboutWindow");
      return;
    case EPage::kContact:
      OpenPage<CContactUsUI>(m_owner, L"CContactUsDlg");
      return;
    case EPage::kFeedback:
      OpenFeedbackDialog(m_owner);
      return;
    case EPage::kLog:
      OpenVersionLog(m_owner);
      return;
  }
}

// Other notification types and unknown senders are dropped without effect. For example, mouseenter
// from "btn_Log" finds the log row and sets its hover look; mouseleave finds the same row with
// enter false and restores it.
void CAboutMenu::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  const bool click = msg.sType == L"itemclick";
  const bool enter = msg.sType == L"mouseenter";
  const bool leave = msg.sType == L"mouseleave";
  if (!click && !enter && !leave) return;
  for (const SEntry& entry : Entries()) {
    const wchar_t* name = click ? entry.item : entry.button;
    if (msg.pSender->GetName().CompareNoCase(name) != 0) continue;
    TraceClick(msg);
    if (click) {
      OpenEntry(entry);
    } else {
      SetEntryLook(entry, enter);
    }
    return;
  }
}
