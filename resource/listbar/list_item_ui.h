// One category row of a resource source in the list bar ("ListIconItem" in
// the skins): its icon and name, and for cloud kinds the number of resources
// under the current chapter (`curCount`) and in the whole library
// (`totalCount`, kept hidden), with a small loading animation while each is
// fetched. Totals are cached for 12 hours (count_cache.h). A failed count is
// asked again on the next left click or refresh event (1006); a new chapter
// (event 1001) asks the chapter count anew, dropping the older request.
//
// User-interface thread only: events, timers and answers arrive there. The
// row is a live listener (listener.h): an answer that arrives after the row
// is gone, even one the engine could no longer cancel, is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/events/event_delegate.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/list_container_element_ui.h"
#include "resource/card/listener.h"

class CGifAnimUI;
struct SSettingKey;
struct CDownloadResult;
struct SCategoryCount;

class CListItemUI : public DuiLib::CListContainerElementUI, public IListener {
 public:
  CListItemUI();
  ~CListItemUI() override;

  const wchar_t* GetClass() const override { return L"ListIconItemUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoInit() override;
  void DoEvent(DuiLib::TEventUI& event) override;
  bool Select(bool select = true) override;

  void RefreshTotalCount();
  void RefreshChapterCount(const std::wstring& chapter);

  // Transfer results (CDownloadResult); they return true.
  bool OnTotalCount(void* result);
  bool OnChapterCount(void* result);
  bool OnAssetsTotalCount(void* result);
  bool OnAssetsChapterCount(void* result);
  // Event records of 1001 and 1006.
  bool OnChapterChanged(SEventRecord* record);
  bool OnRefreshRequest(SEventRecord* record);

  int Kind() const { return m_kind; }
  bool ChapterCountFailed() const { return m_chapterFailed; }
  bool TotalCountFailed() const { return m_totalFailed; }

 private:
  // The requests of one count: one, or the four of the assets sum. An answer
  // belongs to the round only while its request is the round's (a task id is
  // cleared once answered); a new round (a new chapter, a retry) cancels and
  // drops the older answers, and the row's end cancels what is outstanding.
  struct SCountRound {
    std::array<uint32_t, 4> tasks{};
    int replies = 0;
    int sum = 0;
    bool Owns(uint32_t task);
  };

  bool IsCloudKind() const { return m_kind >= 1 && m_kind <= 27; }
  bool IsDriveKind() const { return m_kind > 100 && m_kind < 115; }
  bool HasChapterCount() const;
  CGifAnimUI* MakeLoadingAnimation(int position);
  void StartLoading(CGifAnimUI* animation, DuiLib::CLabelUI* label);
  static void StopLoading(CGifAnimUI* animation);
  void ShowCount(DuiLib::CLabelUI* label, int count);
  void ShowTotal(int count, const SSettingKey* cacheKey);
  void RetryFailedCounts();
  // Cancels what is outstanding and starts a round of the queries.
  void StartRound(SCountRound& round, const std::vector<std::wstring>& queries, bool (CListItemUI::*done)(void*));
  // Counts the answer into the round; the count once it is complete and its last answer good.
  std::optional<int> TakeAnswer(SCountRound& round, const CDownloadResult& reply, bool& failed);
  void Recolor();
  void SetLabelColor(DuiLib::CLabelUI* label, DWORD color);

  DuiLib::CButtonUI* m_content = nullptr;
  DuiLib::CDuiString m_iconAttribute;
  DuiLib::CDuiString m_contentAttribute;
  DuiLib::CDuiString m_iconNormalImage;
  DuiLib::CDuiString m_iconHotImage;
  DWORD m_textColor = 0;
  DWORD m_hotTextColor = 0;
  DWORD m_selectedTextColor = 0;
  DWORD m_selectedCountTextColor = 0;
  DuiLib::CButtonUI* m_icon = nullptr;
  DuiLib::CLabelUI* m_chapterCount = nullptr;
  DuiLib::CLabelUI* m_separator = nullptr;
  DuiLib::CLabelUI* m_totalCount = nullptr;
  CGifAnimUI* m_totalLoading = nullptr;
  CGifAnimUI* m_chapterLoading = nullptr;
  CGifAnimUI* m_driveLoading = nullptr;
  DuiLib::CContainerUI* m_countContainer = nullptr;
  int m_kind = 0;
  bool m_chapterFailed = false;
  bool m_totalFailed = false;
  bool m_renameAllowed = true;
  bool m_subscribed = false;
  SCountRound m_chapterRound;
  SCountRound m_totalRound;
};
