// The rows of the cloud resource platform's categories, and (CListSchoolItem)
// of the school library's. A row counts its category under the current
// chapter ("CurCount") and in all chapters ("TotalCount"), opens its list in
// the group explorer on a click, keeps the decoded list as its cache (a
// second click shows it without a request, a new chapter drops it), and
// fetches further pages for the explorer's grow row, merged into the cache.
//
// Cloud counts complete on engine workers and are handed to the UI thread
// (count_hand_over.h); school counts complete on the UI thread. Either way
// only the UI thread writes a count, and only the answer of the round the
// row awaits counts: a newer round (a new chapter, a retry) supersedes the
// older one even when the older task could not be cancelled.
//
// A concrete row sets its kind and URLs in DoInit and implements the decoder.
#pragma once

#include <memory>
#include <vector>

#include "resource/listbar/bar/count_hand_over.h"
#include "resource/listbar/bar/list_bar_item.h"
#include "platform/dui/label_ui.h"

class CGifAnimUI;
class CGrowVerticalLayoutUI;
struct SSettingKey;

class CListCloudItem : public CListBarItem, public IListItemGrowwer, public IListItemDecoder, public ICountTaker {
 public:
  enum ECount { kTotalCount = 0, kCurrentCount = 1 };

  ~CListCloudItem() override;

  void DoInit() override;
  void OnItemClick(DuiLib::TNotifyUI& msg) override;
  bool OnChapterChanged(SEventRecord* record) override;
  bool OnRefresh(SEventRecord* record) override;
  bool OnListAnswer(void* result) override;
  bool Grow(void* growLayout) override;
  void TakeCount(const SCountAnswer& answer) override;

  virtual bool OnLoginChanged(SEventRecord*) { return true; }
  virtual void RefreshTotalCount(int ignored = 0);
  virtual void RefreshCurrentCount(const std::wstring& chapter);

  void SetCurrentCountUrl(const std::wstring& url) { m_currentUrl = url; }
  void SetTotalCountUrl(const std::wstring& url) { m_totalUrl = url; }
  std::wstring GetCurrentCountUrl() const { return m_currentUrl; }
  std::wstring GetTotalCountUrl() const { return m_totalUrl; }

  int CurrentCount() const { return m_currentCount; }
  int TotalCount() const { return m_totalCount; }
  bool CurrentRetry() const { return m_currentRetry; }
  bool TotalRetry() const { return m_totalRetry; }

 protected:
  // One refresh of a count: the queries it awaits (one, or several summed) and what came back.
  struct SCountRound {
    int id = 0;
    std::vector<uint32_t> awaited;
    int expected = 0;
    int answers = 0;
    int successes = 0;
    int sum = 0;
    // Takes the answer out of the awaited ones; false for one of another round or task.
    bool Awaits(const SCountAnswer& answer);
    // Cancels what it awaits and starts over as the next round, awaiting nothing yet.
    void Renew();
  };
  enum class ERound { kPending, kLastFailed, kComplete };

  // The answer of the awaited round, on the UI thread.
  virtual void OnTotalCountAnswer(const SCountAnswer& answer);
  virtual void OnCurrentCountAnswer(const SCountAnswer& answer);
  virtual void ShowTotalCount();
  virtual void ShowCurrentCount();
  // The queries of each count; a row that sums several returns them all.
  virtual std::vector<std::wstring> TotalCountUrls() const { return {m_totalUrl}; }
  virtual std::vector<std::wstring> CurrentCountUrls(const std::wstring&) const { return {m_currentUrl}; }
  // Where the row keeps its total for 12 hours (section Data), or null for a row that keeps none.
  virtual const SSettingKey* TotalCacheKey() { return nullptr; }
  // Whether the row may ask anything now (a school row needs its school).
  virtual bool CanAsk() const { return true; }
  // Whether counts complete on an engine worker (cloud) or on the UI thread (school).
  virtual bool CountsOnWorker() const { return true; }
  virtual CountReader CountReaderOf(int which) const;
  // Whether the current count is asked of the outside content source (the courseware row's lessons).
  virtual bool CurrentFromContentSource() const { return false; }
  // Cancels what the round awaits and asks the queries anew under a new round.
  void StartRound(SCountRound& round, int which, const std::vector<std::wstring>& urls);
  // Counts the answer into its round: its sum is complete, still pending, or its last answer failed.
  ERound Account(SCountRound& round, const SCountAnswer& answer, CGifAnimUI* animation, bool& retry);
  // A summed count keeps its label hidden when its last answer fails; a single one shows what it has.
  bool IsSummed(const SCountRound& round) const { return round.expected > 1; }
  // Where the row's list shows: the explorer's result list, unless the row has a page of its own there.
  virtual void ShowList(CByteStream* list, bool append, bool final);
  // The list the row keeps, on a second click.
  virtual void ShowCachedList() { ShowList(m_listCache.get(), false, false); }
  // A first page that failed or could not be read.
  virtual void ShowListFailed();
  // A page read while another row was selected; `grow` is the list that asked for it, if a further page.
  virtual void OnListUnshown(CByteStream*, CGrowVerticalLayoutUI*) {}
  void RetryFailedCounts();
  void RequeueList();

  DuiLib::CLabelUI* m_curLabel = nullptr;
  DuiLib::CLabelUI* m_totalLabel = nullptr;
  DuiLib::CContainerUI* m_counts = nullptr;
  CGifAnimUI* m_totalAnimation = nullptr;
  CGifAnimUI* m_currentAnimation = nullptr;
  int m_currentCount = 0;
  int m_totalCount = 0;
  bool m_currentRetry = false;
  bool m_totalRetry = false;
  SCountRound m_currentRound;
  SCountRound m_totalRound;
  std::wstring m_currentUrl;
  std::wstring m_totalUrl;

 private:
  std::unique_ptr<CByteStream> m_lastPage;  // the further page the explorer read last
};

class CListSchoolItem : public CListCloudItem {
 public:
  ~CListSchoolItem() override;

  void DoInit() override;
  bool OnRefresh(SEventRecord* record) override;
  virtual bool OnSchoolChanged(SEventRecord* record);

 protected:
  void OnTotalCountAnswer(const SCountAnswer& answer) override;
  void OnCurrentCountAnswer(const SCountAnswer& answer) override;
  bool CountsOnWorker() const override { return false; }
};
