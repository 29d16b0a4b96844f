// What the see-more windows share: the window laid exactly over the window
// that owns it, the styled filter combos with their cascade and section popup
// (see_more_filters.h), the keyword search, the count request that sizes the
// page bar, the page bar and its moves (see_more_page_bar.h), the request of
// one page of 18 and the cards it brings. A window of a kind says what its
// count and page queries are, how a page answer decodes and which cards it
// makes. A newer count or page request replaces the one still running, and
// the window's requests end with it: no answer reaches a closed window.
// Modal over the main window; UI thread only.
#pragma once

#include <string>

#include "cloud/tree/tree_request.h"
#include "platform/dui/window_impl_base.h"
#include "resource/seemore/see_more_filters.h"
#include "resource/seemore/see_more_page_bar.h"

class CByteStream;
class CGifAnimUI;
namespace DuiLib {
class CContainerUI;
class CEditUI;
}  // namespace DuiLib

class CSeeMoreFrame : public DuiLib::WindowImplBase {
 public:
  explicit CSeeMoreFrame(int pageKind) : m_pageKind(pageKind) {}
  ~CSeeMoreFrame() override;
  CSeeMoreFrame(const CSeeMoreFrame&) = delete;
  CSeeMoreFrame& operator=(const CSeeMoreFrame&) = delete;

  int PageKind() const { return m_pageKind; }
  CSeeMoreFilters& Filters() { return m_filters; }
  CSeeMorePageBar& PageBar() { return m_pageBar; }
  const std::wstring& Keyword() const { return m_keyword; }
  const SSeeMoreFilterSnapshot& Snapshot() const { return m_snapshot; }
  // Whether a count or page request is out (the list mask is up).
  bool ListLoading() const { return m_countRequest.Pending() || m_pageRequest.Pending(); }
  // The cards of the page shown.
  DuiLib::CContainerUI* List() const { return m_list; }

  // "lookOver" and the opening: the filters as they stand, no keyword.
  virtual void OnLookOver();
  // "btnSearch" and Enter: the search box's text, trimmed, with the filters of the last "view".
  virtual void OnSearch();

 protected:
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;

  // The count request of the window's kind for a guid and a keyword.
  virtual void RequestTotal(std::wstring guid, std::wstring keyword);
  virtual void OnTotalReply(const std::string* answer);
  // The kind's queries; empty when it has none.
  virtual std::wstring CountUrl(const std::wstring& guid, const std::wstring& keyword) const = 0;
  virtual std::wstring PageUrl(const std::wstring& guid, const std::wstring& keyword, int page) const = 0;
  // Decodes a page answer into the list stream; false when it can't.
  virtual bool DecodePage(const std::string& answer, CByteStream& list) const = 0;
  // Makes one card for each item of the decoded list (the count already read).
  virtual void AddCards(CByteStream& list, int count) = 0;
  // The guid a page request asks for: the combos' section, else their chapter.
  virtual std::wstring PageGuid() const { return m_filters.Choice().Guid(); }
  // The window's own opening after the shared one (filters, first count).
  virtual void InitKind() = 0;
  // Toasts of a failed count or page request; 0: none.
  virtual int CountFailedText() const = 0;
  virtual int PageFailedText() const { return 0; }
  // The toast of a page without items; 0: none.
  virtual int EmptyPageText() const;
  // A page request is sent, and its answer (or failure) has come.
  virtual void OnPageStarted() {}
  virtual void OnPageEnded() {}
  // A click or selection the shared table does not know.
  virtual void NotifyKind(DuiLib::TNotifyUI&) {}

  void OnPageOptionSelected(int page);
  void OnPageReply(const std::string* answer);
  void ShowListLoading(bool shown);
  void Toast(int text) const;
  void StyleCombos(bool withArrow);
  void AddCard(DuiLib::CControlUI* card);
  // The search box's text without surrounding spaces (its tip is never its text).
  std::wstring SearchText() const;

  std::wstring m_keyword;
  SSeeMoreFilterSnapshot m_snapshot;
  CSeeMoreFilters m_filters;

 private:
  void PlaceOverOwner();

  int m_pageKind;
  CSeeMorePageBar m_pageBar;
  DuiLib::CContainerUI* m_list = nullptr;
  DuiLib::CControlUI* m_listMask = nullptr;
  CGifAnimUI* m_loading = nullptr;
  DuiLib::CEditUI* m_search = nullptr;
  CTreeRequest m_countRequest{L"see-more count"};
  CTreeRequest m_pageRequest{L"see-more page"};
};
