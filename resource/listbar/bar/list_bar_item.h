// A row of a source's category list in the list bar: it owns the list
// request of its category and the decoded list as last shown (first page and
// the pages merged into it), highlights itself under the mouse and while
// selected with its list's shadows while the group explorer is open (event
// 1036), and keeps its "icon" option's selected state with its own.
// UI thread only. A row is a live listener: completions look it up by its
// reference, so an answer that comes after the row is gone reaches nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dui/list_container_element_ui.h"
#include "resource/card/listener.h"
#include "resource/listbar/bar/list_bar_notifier.h"

class CListBarItem : public TListBarNotifier<DuiLib::CListContainerElementUI, true>,
                     public IListItemHandler,
                     public IListener {
 public:
  static constexpr int kPageStep = 30;

  CListBarItem();
  ~CListBarItem() override;

  void DoInit() override;
  bool Select(bool select = true) override;
  void PaintBkColor(HDC hDC) override;
  virtual void DrawItemBk(HDC hDC);

  bool OnChapterChanged(SEventRecord*) override { return true; }
  bool OnRefresh(SEventRecord*) override { return true; }
  bool OnListAnswer(void*) override { return true; }

  virtual int GetPageSize() const { return m_pageSize; }
  virtual void SetPageSize(int size) { m_pageSize = size; }
  void SetListUrl(const std::wstring& url) { m_listUrl = url; }
  std::wstring GetListUrl() const { return m_listUrl; }

  CByteStream* ListCache() const { return m_listCache.get(); }
  int ListOffset() const { return m_listOffset; }
  uint32_t ListTask() const { return m_listTask; }
  bool IsHighlightShown() const { return m_highlightShown; }

 protected:
  // The main frame window count answers are handed to. Rows are made while the frame is being made, before the
  // program knows it as its main window, so a row that found none then asks again.
  HWND CountOwner();
  // Queues `url` for the list, answered on the UI thread with `context`; it becomes the list task.
  void QueueList(const std::wstring& url, void* context);
  void CancelList();
  void FreeListCache() { m_listCache.reset(); }
  // The explorer's grow row calls this row's Grow while the row is alive, and nothing after.
  const DuiLib::CDelegate& GrowDelegate();
  // Shows the group explorer loading under the row's name, the item explorer hidden.
  void OpenExplorerLoading();

  uint32_t m_listTask = 0;
  std::unique_ptr<CByteStream> m_listCache;
  int m_listOffset = 0;
  std::wstring m_listUrl;

 private:
  bool OnExplorerShown(SEventRecord* record);

  bool m_highlightShown = false;
  int m_pageSize = 30;
  std::unique_ptr<DuiLib::CDelegate> m_grow;
};
