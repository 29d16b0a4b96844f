// The browser of every subject tool of the local catalogue, content of the
// normal edit-state window (tag 5) over the presentation area: a row of
// subject options ("all", one per subject of the catalogue, and a hidden
// "search" one), a search box, a sort combo, and per option a page of tool
// cards under a page bar of three numbers with the first and last page apart.
// Wide monitors (more than 1366 pixels) show 3 columns of 9 tools a page,
// others 2 columns of 4. While the classroom plug-in's tool package is still
// being prepared a note stands in for the pages until a refresh finds it ready.
//
// One instance, made on first use and kept to the end. Pages are built on
// their first choice and kept, and hold only their current page's cards; the
// search page is made again at each search, and its bar follows the number of
// tools found. UI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/services/subject_tool_browser.h"
#include "classroom/catalogue/subject_tool_config.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"

namespace DuiLib {
class CButtonUI;
class CContainerUI;
class CControlUI;
class COptionUI;
class CRichEditUI;
class CTabLayoutUI;
class CTileLayoutUI;
}  // namespace DuiLib
class CNormalEditStateWindow;

class CSeeMoreSubjectToolViewUI : public ISubjectToolBrowser, public DuiLib::INotifyUI {
 public:
  static constexpr int kContentTag = 5;
  static constexpr int kWideMonitor = 1366;
  static constexpr int kPagesShown = 3;

  // The page bar of a page count with one page marked: page numbers, the first
  // and last page apart, and the ellipses between; its width and whether the
  // jumps back and on are open.
  struct SBarItem {
    enum EKind { kPage, kEnd, kDot } kind;
    int page;  // 0-based; -1 for a dot
    bool operator==(const SBarItem&) const = default;
  };
  struct SBarLayout {
    std::vector<SBarItem> items;
    int width = 0;
    bool upEnabled = false;
    bool downEnabled = false;
  };
  static SBarLayout LayOutPageBar(int pageCount, int marked);
  static int PageCountOf(int total, int pageSize);
  static int PageSizeFor(int monitorWidth) { return monitorWidth > kWideMonitor ? 9 : 4; }
  static int ColumnsFor(int monitorWidth) { return monitorWidth > kWideMonitor ? 3 : 2; }
  static int CardWidthFor(int monitorWidth) { return monitorWidth > kWideMonitor ? 250 : 189; }

  static CSeeMoreSubjectToolViewUI* GetInstance();

  void Show() override;
  void Notify(DuiLib::TNotifyUI& msg) override;

  // What a test looks at.
  struct SPageState {
    int current = -1;
    int total = 0;
    int pageCount = 1;
    DuiLib::CContainerUI* bar = nullptr;
    DuiLib::CTileLayoutUI* list = nullptr;
    DuiLib::CButtonUI* up = nullptr;
    DuiLib::CButtonUI* down = nullptr;
    bool groupFlip = false;
  };
  const SPageState* StateOf(const std::wstring& page) const;
  DuiLib::CControlUI* Root() const { return m_root; }
  int PageSize() const { return m_pageSize; }
  int MonitorWidth() const { return m_monitorWidth; }

 private:
  CSeeMoreSubjectToolViewUI() = default;
  CNormalEditStateWindow& Host() const;
  bool Build();
  void BuildSubjectOptions();
  DuiLib::COptionUI* AddSubjectOption(const std::wstring& text, const std::wstring& page, bool visible);
  void ClickAll(bool posted);
  void Refresh();
  void Search();
  void SelectSubject(const std::wstring& name);
  void RebuildPageBar(const std::wstring& name, bool reset);
  void GoToPage(int target);
  std::vector<SubjectToolHandle> ToolsOf(const std::wstring& name, SPageState& state) const;
  DuiLib::CContainerUI* PageOf(const std::wstring& name) const;
  bool OnRootDestroy(void* param);
  void Forget();

  DuiLib::CDialogBuilder m_builder;
  DuiLib::CDialogBuilder m_pageBuilder;
  DuiLib::CContainerUI* m_root = nullptr;
  DuiLib::CContainerUI* m_subjects = nullptr;
  DuiLib::CTabLayoutUI* m_mainTab = nullptr;
  DuiLib::CControlUI* m_sortCombo = nullptr;
  DuiLib::CRichEditUI* m_search = nullptr;
  DuiLib::CControlUI* m_downloading = nullptr;
  DuiLib::COptionUI* m_allOption = nullptr;
  DuiLib::COptionUI* m_searchOption = nullptr;
  DuiLib::COptionUI* m_current = nullptr;
  std::map<std::wstring, std::unique_ptr<SPageState>> m_states;
  std::wstring m_keyword;  // the last search's, trimmed
  int m_pageSize = 9;
  int m_monitorWidth = 0;
};
