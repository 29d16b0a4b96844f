// The rows of the teacher's cloud drive: one count ("TotalCount"), asked on
// the UI thread; every click asks the list afresh (the drive changes under
// the teacher's hands), and pages are the teacher's own, asked with the
// signed-in user's id. A row with no user sends nothing. Each concrete row
// follows the login state itself (OnLoginChanged).
#pragma once

#include <memory>
#include <vector>

#include "platform/dui/label_ui.h"
#include "resource/listbar/bar/count_hand_over.h"
#include "resource/listbar/bar/list_bar_item.h"

class CGifAnimUI;

class CListKobbinItem : public CListBarItem, public IListItemGrowwer, public IListItemDecoder, public ICountTaker {
 public:
  ~CListKobbinItem() override;

  void DoInit() override;
  void OnItemClick(DuiLib::TNotifyUI& msg) override;
  void OnItemRClick(DuiLib::TNotifyUI& msg) override { FireRClick(msg); }
  bool OnRefresh(SEventRecord* record) override;
  bool OnListAnswer(void* result) override;
  bool Grow(void* growLayout) override;
  void TakeCount(const SCountAnswer& answer) override;

  virtual bool OnLoginChanged(SEventRecord* record) = 0;
  virtual void RefreshCount();
  // Whether the row lists resources of that kind or local file type; its own kind unless a row lists more.
  virtual bool Accepts(int resourceKind) const { return resourceKind == kind; }
  void SetCountUrl(const std::wstring& url) { m_countUrl = url; }
  bool CountRetry() const { return m_countRetry; }

  // The signed-in user whose drive the rows list; 0 for none.
  static uint32_t UserId();

 protected:
  // Counts the answer into the round; at its last answer the label shows the sum, or 0 when that answer failed.
  virtual void OnCountAnswer(const SCountAnswer& answer);
  virtual CountReader CountReaderOf() const;
  // The count's queries; a row that sums several returns them all.
  virtual std::vector<std::wstring> CountUrls() const { return {m_countUrl}; }

  DuiLib::CLabelUI* m_totalLabel = nullptr;
  DuiLib::CContainerUI* m_counts = nullptr;
  CGifAnimUI* m_animation = nullptr;
  bool m_countRetry = false;
  std::vector<uint32_t> m_countTasks;  // awaited
  int m_countRound = 0;
  int m_countExpected = 0;
  int m_countAnswers = 0;
  int m_countSum = 0;
  std::wstring m_countUrl;

 private:
};
