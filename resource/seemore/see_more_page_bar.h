// The page-number bar of a see-more window, made in the window's "scrollCtn"
// inside "pageScroll" and driven by "pageUp", "pageDown", "firstPage" and
// "lastPage". Build makes the options for a page count (page_group.h says
// which numbers show); the five numbers of a long catalogue are renumbered
// when the group moves, never rebuilt. Selecting a number option, by a click
// or by a move, hands its page to the window. Before the first Build every
// move does nothing. UI thread only; the options belong to the window's tree.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "resource/seemore/page_group.h"

class CItemOptionUI;
namespace DuiLib {
class CControlUI;
class CContainerUI;
class CLabelUI;
class CPaintManagerUI;
}  // namespace DuiLib

class CSeeMorePageBar {
 public:
  using PageChosen = std::function<void(int page)>;

  // Finds the bar's controls in the window; missing ones are logged and skipped.
  void Attach(DuiLib::CPaintManagerUI& manager, PageChosen chosen);
  // Makes the options for the page count and selects page 1, which asks for it.
  void Build(int pageCount);
  void ShiftPageGroup(bool forward);
  void ShowFirstPageGroup();
  void ShowLastPageGroup();

  bool Built() const { return !m_numbers.empty(); }
  int CurrentPage() const { return m_currentPage; }
  const SPageGroup& Group() const { return m_group; }
  // The texts of the visible options and labels, left to right ("1", "…", "6" ...).
  std::vector<std::wstring> ShownTexts() const;

 private:
  CItemOptionUI* MakeOption(int page, const wchar_t* name, const wchar_t* group, bool numbered);
  DuiLib::CLabelUI* MakeEllipsis(const wchar_t* name);
  void Show(const SPageGroup& group, bool selectLast);
  bool OnNumberSelected(void* notice);
  bool OnFirstSelected(void* notice);
  bool OnLastSelected(void* notice);
  static bool IsNowSelected(void* notice);

  PageChosen m_chosen;
  DuiLib::CPaintManagerUI* m_manager = nullptr;
  DuiLib::CControlUI* m_scroll = nullptr;
  DuiLib::CContainerUI* m_container = nullptr;
  DuiLib::CControlUI* m_pageUp = nullptr;
  DuiLib::CControlUI* m_pageDown = nullptr;
  std::vector<CItemOptionUI*> m_numbers;
  CItemOptionUI* m_goFirst = nullptr;
  CItemOptionUI* m_goLast = nullptr;
  DuiLib::CLabelUI* m_labelFirst = nullptr;
  DuiLib::CLabelUI* m_labelLast = nullptr;
  SPageGroup m_group;
  int m_currentPage = 0;
};
