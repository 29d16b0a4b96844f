/*
 * Wraps the installed side panel services in an object that answers ListBar itself and forwards
 * the other calls. InstallListBar builds the wrapper and the school box as function statics, since
 * the slots are handed their addresses and use them after the call returns.
 */
#include "resource/listbar/bar/list_bar_services.h"

#include "account/school/select_school_msg_box_ui.h"
#include "app/services/owners/school_box_services.h"
#include "app/skin/side_panel_services.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "resource/listbar/bar/list_bar_dlg.h"

namespace {

class CListBarSidePanel : public ISidePanelServices {
 public:
  explicit CListBarSidePanel(ISidePanelServices& others) : m_others(others) {}

  DuiLib::CWindowWnd* ListBar(HWND frame) override {
    CListBarDlg* bar = CListBarDlg::GetInstance(frame);
    // The drive's question rows reload through the bar once a local question reaches the drive.
    CZVCloudLocalQuestionManager::GetInstance()->SetListBar(bar);
    // The question manager is given the bar on each call, before the caller gets it, so both work
    // with the same window.
    return bar;
  }
  DuiLib::CWindowWnd* GroupExplorer() override { return m_others.GroupExplorer(); }
  DuiLib::CWindowWnd* ItemExplorer() override { return m_others.ItemExplorer(); }
  void ShowLoginLayout(int layout) override { m_others.ShowLoginLayout(layout); }
  void CheckForUpdate() override { m_others.CheckForUpdate(); }
  bool IsGuideWindowOpen() override { return m_others.IsGuideWindowOpen(); }
  void ShowGuideWindow(HWND frame, int mode, const RECT& rect, bool prepare) override {
    m_others.ShowGuideWindow(frame, mode, rect, prepare);
  }
  void RestoreFrameIcons() override { m_others.RestoreFrameIcons(); }

 private:
  ISidePanelServices& m_others;
};

// The frame's school message (11023) shows the same box the school source opens for a guest.
class CListBarSchoolBox : public ISchoolBoxServices {
 public:
  void ShowSchoolChoice(const std::wstring& text, int mode) override { ShowSelectSchoolMsgBox(nullptr, text, mode); }
};

}  // namespace

void InstallListBar() {
  // The wrapper takes its reference to the current services before it is installed. In the
  // opposite order m_others would be the wrapper itself, and a forwarded call would recurse
  // without end.
  static CListBarSidePanel services(SidePanelServices());
  InstallSidePanelServices(&services);
  static CListBarSchoolBox schoolBox;
  SchoolBoxServicesSlot::Install(&schoolBox);
}
