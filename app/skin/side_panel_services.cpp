#include "app/skin/side_panel_services.h"

#include "platform/dui/window_wnd.h"

namespace {

IGuideWindowOpener* g_guideOpener = nullptr;

// Hosts nothing: the dialog under it paints and answers as it would alone.
class CPanelPlaceholder : public DuiLib::CWindowWnd {
 protected:
  const wchar_t* GetWindowClassName() const override { return L"PanelPlaceholder"; }
};

class CPlaceholderServices : public ISidePanelServices {
 public:
  DuiLib::CWindowWnd* ListBar(HWND) override { return &m_listBar; }
  DuiLib::CWindowWnd* GroupExplorer() override { return &m_groupExplorer; }
  DuiLib::CWindowWnd* ItemExplorer() override { return &m_itemExplorer; }
  void ShowLoginLayout(int) override {}
  void CheckForUpdate() override {}
  bool IsGuideWindowOpen() override { return g_guideOpener != nullptr && g_guideOpener->IsGuideWindowOpen(); }
  void ShowGuideWindow(HWND frame, int mode, const RECT& rect, bool prepare) override {
    if (g_guideOpener != nullptr) g_guideOpener->ShowGuideWindow(frame, mode, rect, prepare);
  }
  void RestoreFrameIcons() override {}

 private:
  CPanelPlaceholder m_listBar;
  CPanelPlaceholder m_groupExplorer;
  CPanelPlaceholder m_itemExplorer;
};

CPlaceholderServices& PlaceholderWindows() {
  static auto* placeholders = new CPlaceholderServices;  // windows may outlive static destruction
  return *placeholders;
}

ISidePanelServices* g_services = nullptr;

}  // namespace

void InstallGuideWindowOpener(IGuideWindowOpener* opener) { g_guideOpener = opener; }

void InstallSidePanelServices(ISidePanelServices* services) { g_services = services; }

ISidePanelServices& SidePanelServices() { return g_services ? *g_services : PlaceholderWindows(); }

ISidePanelServices& SidePanelPlaceholders() { return PlaceholderWindows(); }
