// The tile classes, each driven by its row (assets_tile_rows.h).
//
// CAssetsRowItem holds the row and the query's relation: it builds the query
// at DoInit and again when the chapter or the teacher changes, as the row's
// scope says. CPagedAssetsItem loads its list a page at a time behind its
// grid's more box; CWholeListAssetsItem asks for one list and reports each
// answer to its page; CCloudCourseItem is a paged tile whose row follows the
// chosen course source; CAssetsSchoolAllItem sends nothing: its page fills its
// grid from the four kind tiles.
#pragma once

#include "resource/assets/assets_item.h"
#include "resource/assets/assets_tile_rows.h"

class CAssetsRowItem : public CAssetsItem {
 public:
  explicit CAssetsRowItem(EAssetsTile tile);
  void DoInit() override;
  bool OnChapterChanged(SEventRecord* record) override;
  bool OnLoginStateChanged(SEventRecord* record) override;

 protected:
  // The row the tile follows now.
  virtual const SAssetsTileRow& Row() const { return m_row; }
  std::wstring QueryAt(int offset) const;
  // The relation and coverage of the scope for the given chapter.
  void SetRelation(const std::wstring& chapter);
  // Sends the query of the row the tile follows now; its answer is read by that row.
  void SendReloadQuery() override;
  // The row the latest request was sent by.
  const SAssetsTileRow& SentRow() const { return *m_sentRow; }
  // Arranges a decoded list by the sent row's card kind; gives the count its
  // row shows and the total the list reports.
  int ArrangeAnswer(CByteStream& list, int& total);

 private:
  const SAssetsTileRow& m_row;
  const SAssetsTileRow* m_sentRow;
  STileQuery m_query;
};

class CPagedAssetsItem : public CAssetsRowItem {
 public:
  using CAssetsRowItem::CAssetsRowItem;
  void Reload(bool force) override;
  bool OnReply(const CDownloadResult& reply) override;
  bool OnChapterChanged(SEventRecord* record) override;
  // Asks for the next page; ignored while one is on its way, so no page comes twice.
  virtual void RequestNextPage();
  virtual bool OnNextPageReply(const CDownloadResult& reply);
  virtual void ResetPage();

  int Page() const { return m_page; }
  int Total() const { return m_total; }
  bool IsNextPagePending() const { return m_nextPagePending; }

 private:
  void AddMoreBox();
  void CancelNextPage();

  int m_total = 0;
  int m_page = 1;
  bool m_nextPagePending = false;
};

class CCloudCourseItem : public CPagedAssetsItem {
 public:
  CCloudCourseItem() : CPagedAssetsItem(EAssetsTile::kCloudCourse) {}

 protected:
  // The outside content source's lessons while it is the chosen course source.
  const SAssetsTileRow& Row() const override;
  // The query of the source chosen now.
  void SendReloadQuery() override;
};

class CWholeListAssetsItem : public CAssetsRowItem {
 public:
  using CAssetsRowItem::CAssetsRowItem;
  bool OnReply(const CDownloadResult& reply) override;
};

class CAssetsSchoolAllItem : public CAssetsItem {
 public:
  static constexpr int kTitle = 130000;
  void DoInit() override;
  bool OnChapterChanged(SEventRecord* record) override;
  // The tile and its grid loading; once until the chapter changes.
  virtual void ShowLoading();
  void StopLoading();

 private:
  bool m_loadingShown = false;
};

// A tile of the row's class.
CAssetsItem* CreateAssetsTile(EAssetsTile tile);
