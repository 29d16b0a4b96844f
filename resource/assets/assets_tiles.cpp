#include "resource/assets/assets_tiles.h"

#include "account/client/zv_cloud_user.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/toast.h"
#include "cloud/current/current_chapter.h"
#include "net/download_result.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "resource/assets/assets_layout.h"

namespace {

constexpr int kNoMorePageText = 111002;
constexpr DWORD kToastMs = 2000;

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

}  // namespace

CAssetsRowItem::CAssetsRowItem(EAssetsTile tile) : m_row(AssetsTileRow(tile)), m_sentRow(&m_row) {}

void CAssetsRowItem::DoInit() {
  const SAssetsTileRow& row = Row();
  m_title = Text(row.title);
  m_countRowVisible = row.countRow;
  m_titleFont = row.titleFont;
  SetRelation(GetCurrentChapterGuid());
  SetQueryUrl(QueryAt(0));
  CAssetsItem::DoInit();
}

void CAssetsRowItem::SetRelation(const std::wstring& chapter) {
  m_query = STileQuery{};
  switch (Row().scope) {
    case EQueryScope::kChapter:
      m_query.relation = chapter;
      break;
    case EQueryScope::kBook:
      m_query.relation = GetCurrentBookGuid();
      break;
    case EQueryScope::kUnrelated:
      break;
    case EQueryScope::kUserDrive:
      m_query.user = static_cast<int32_t>(GetCloudUserService()->UserId());
      break;
    case EQueryScope::kSchoolChapter:
      m_query.relation = chapter;
      m_query.school = GetCloudUserService()->GetLibrarySchoolId();
      break;
  }
}

std::wstring CAssetsRowItem::QueryAt(int offset) const {
  STileQuery query = m_query;
  query.offset = offset;
  query.limit = Row().pageSize;
  return Row().query(query);
}

bool CAssetsRowItem::OnChapterChanged(SEventRecord* record) {
  // The drive's lists belong to the teacher, not to a chapter.
  if (Row().scope == EQueryScope::kUserDrive) return true;
  SetRelation(ChapterOf(record));
  SetQueryUrl(QueryAt(0));
  return CAssetsItem::OnChapterChanged(record);
}

bool CAssetsRowItem::OnLoginStateChanged(SEventRecord*) {
  if (Row().scope != EQueryScope::kUserDrive) return true;
  SetRelation(L"");
  SetQueryUrl(QueryAt(0));
  return true;
}

void CAssetsRowItem::SendReloadQuery() {
  m_sentRow = &Row();
  SendQuery(GetQueryUrl(), [this](const CDownloadResult& reply) { return OnReply(reply); }, m_sentRow->service);
}

int CAssetsRowItem::ArrangeAnswer(CByteStream& list, int& total) {
  list.position = 0;
  const int items = list.ReadInt();
  if (m_grid) {
    m_grid->Arrange(list, SentRow().cardKind);
  } else {
    list.position = 0;
  }
  // Behind the items when Arrange read them all; a grid that stopped early leaves no total to trust.
  total = m_grid ? list.ReadInt() : items;
  return SentRow().count == ECountSource::kTotal ? total : items;
}

void CPagedAssetsItem::ResetPage() {
  m_page = 1;
  m_nextPagePending = false;
}

void CPagedAssetsItem::Reload(bool force) {
  // A reload that sends starts again at the first page; one that keeps the
  // answer keeps the pages shown with it, so "more" goes on behind them.
  if (force || !m_replyBuffer) ResetPage();
  CAssetsItem::Reload(force);
}

bool CPagedAssetsItem::OnReply(const CDownloadResult& reply) {
  m_total = 0;
  HandleAnswer(reply, SentRow().decode, [this](CByteStream& list) {
    const int count = ArrangeAnswer(list, m_total);
    if (m_total > m_page * SentRow().pageSize) {
      AddMoreBox();
    } else if (m_grid) {
      m_grid->RemoveMoreButton();
    }
    return count;
  });
  if (SentRow().firesLoaded) FireLoaded();
  return true;
}

void CPagedAssetsItem::AddMoreBox() {
  if (!m_grid || !m_grid->content) return;
  m_grid->RemoveMoreButton();
  switch (SentRow().more) {
    case EMoreBox::kWide:
      m_grid->content->AddMoreButton();
      break;
    case EMoreBox::kNarrow:
      m_grid->content->AddMoreButtonEx2();
      break;
    case EMoreBox::kSmall:
      m_grid->content->AddMoreButtonEx3();
      break;
    case EMoreBox::kNone:
      break;
  }
}

void CPagedAssetsItem::RequestNextPage() {
  if (m_nextPagePending || !m_grid || !m_grid->content || !m_grid->content->MoreContainer()) return;
  m_grid->content->StartLoading();
  m_nextPagePending = true;
  const std::wstring url = QueryAt(m_page * Row().pageSize);
  const EAssetsService service = Row().service;
  SendQuery(url, [this](const CDownloadResult& reply) { return OnNextPageReply(reply); }, service);
}

bool CPagedAssetsItem::OnNextPageReply(const CDownloadResult& reply) {
  m_nextPagePending = false;
  const SAssetsTileRow& row = SentRow();
  int items = 0;
  if (reply.code != 0) {
    m_failed = true;
  } else if (std::unique_ptr<CByteStream> list = Decode(reply, row.decode)) {
    m_replyBuffer = std::move(list);
    m_failed = false;
    items = m_replyBuffer->ReadInt();
  } else {
    m_failed = true;
    m_replyBuffer.reset();
  }
  if (!m_grid || !m_grid->content) return true;
  if (m_failed) {
    m_grid->RemoveMoreButton();
    m_grid->content->RemoveAll();
    m_grid->ShowNetless();
    return true;
  }
  if (items <= 0) {
    // Nothing came: the box stays for another try and the page counter stays where it was.
    AddMoreBox();
    ShowToast(Text(kNoMorePageText).c_str(), false, kToastMs);
    return true;
  }
  m_grid->RemoveMoreButton();
  m_grid->Arrange(*m_replyBuffer, row.cardKind);
  ++m_page;
  if (m_total > m_page * row.pageSize) AddMoreBox();
  return true;
}

void CPagedAssetsItem::CancelNextPage() {
  if (!m_nextPagePending) return;
  CancelQuery();
  m_nextPagePending = false;
}

bool CPagedAssetsItem::OnChapterChanged(SEventRecord* record) {
  // A page of the old chapter must not come in and stand as the answer the new chapter's reload then trusts.
  CancelNextPage();
  ResetPage();
  return CAssetsRowItem::OnChapterChanged(record);
}

const SAssetsTileRow& CCloudCourseItem::Row() const {
  return AssetsTileRow(IsVexaSource() ? EAssetsTile::kCloudLessons : EAssetsTile::kCloudCourse);
}

void CCloudCourseItem::SendReloadQuery() {
  SetQueryUrl(QueryAt(0));
  CPagedAssetsItem::SendReloadQuery();
}

bool CWholeListAssetsItem::OnReply(const CDownloadResult& reply) {
  HandleAnswer(reply, SentRow().decode, [this](CByteStream& list) {
    int total = 0;
    return ArrangeAnswer(list, total);
  });
  if (SentRow().firesLoaded) FireLoaded();
  return true;
}

void CAssetsSchoolAllItem::DoInit() {
  m_title = Text(kTitle);
  CAssetsItem::DoInit();
}

bool CAssetsSchoolAllItem::OnChapterChanged(SEventRecord* record) {
  m_loadingShown = false;
  return CAssetsItem::OnChapterChanged(record);
}

void CAssetsSchoolAllItem::ShowLoading() {
  if (m_loadingShown) return;
  m_loadingShown = true;
  if (CountLabel()) CountLabel()->SetVisible(false);
  if (LoadingGif()) {
    LoadingGif()->PlayGif();
    LoadingGif()->SetVisible(true);
  }
  if (m_grid) m_grid->ShowLoading();
}

// The merge ends the loading; the next pass shows it again.
void CAssetsSchoolAllItem::StopLoading() {
  StopLoadingGif();
  m_loadingShown = false;
}

CAssetsItem* CreateAssetsTile(EAssetsTile tile) {
  if (tile == EAssetsTile::kCloudCourse || tile == EAssetsTile::kCloudLessons) return new CCloudCourseItem;
  if (AssetsTileRow(tile).more != EMoreBox::kNone) return new CPagedAssetsItem(tile);
  return new CWholeListAssetsItem(tile);
}
