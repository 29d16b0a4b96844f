/*
 * Shows local search results by reading a stream of files into cards, two to a row. FillLocal
 * keeps a copy of the stream for its kind, fills the short overview on a first fill and lays out
 * the first page; TurnPage lays out a later page from the kept copy alone. Both use ShowFiles for
 * the cards and the base class's UpdatePager for the page buttons.
 */
#include "resource/explorer/tab_layout_local_page_ui.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/dui/paint_manager_ui.h"
#include "resource/card/skin/local_item_ui.h"

namespace {

constexpr const wchar_t* kLocalCardSkin = L"RightBar\\Item\\LocalItem.xml";
constexpr int kRowHeight = 145;

struct SLocalFile {
  std::wstring path;
  std::wstring name;
  std::wstring chapter;
};

// The texts are told apart only by their order, path, name, chapter; leaving out one read would
// shift all that follow.
SLocalFile ReadLocalFile(CByteStream& stream) {
  SLocalFile file;
  file.path = stream.ReadWString();
  file.name = stream.ReadWString();
  file.chapter = stream.ReadWString();
  return file;
}

}  // namespace

void* CTabLayoutLocalPageUI::GetInterface(const wchar_t* name) {
  return std::wcscmp(name, L"TabLayoutLocalPage") == 0 ? this : CTabLayoutPageUI::GetInterface(name);
}

CLocalItemUI* CTabLayoutLocalPageUI::CreateLocalItem() {
  DuiLib::CControlUI* made = BuildItem(kLocalCardSkin);
  auto* card = dynamic_cast<CLocalItemUI*>(made);
  // A skin whose root is another class gives no card; the control just built has no owner yet, so
  // it is deleted here.
  if (!card) delete made;
  return card;
}

CLocalItemUI* CTabLayoutLocalPageUI::ReadLocalCard(CByteStream& stream) {
  const SLocalFile file = ReadLocalFile(stream);
  CLocalItemUI* card = CreateLocalItem();
  if (!card) return nullptr;
  card->SetPath(file.path);
  card->SetCardName(file.name);
  card->SetChapter(file.chapter);
  card->SetGroup(L"Locals");
  card->SetImageHeight(110);
  card->SetFixedWidth(150);
  return card;
}

bool CTabLayoutLocalPageUI::FillLocal(int kindIndex, CByteStream& stream, bool first) {
  SKindControls* kind = KindAt(kindIndex);
  if (!kind) return false;
  m_kind = kindIndex;
  // Kept before anything is shown: ShowFiles below reads this copy, while the stream itself serves
  // only the overview and the count.
  m_kept[kindIndex].Assign(stream);
  m_kept[kindIndex].position = 0;
  if (first) FillLocalSummary(kindIndex, stream);
  const int count = std::max(0, stream.ReadInt());
  if (count != 0 && first) ShowPagerBar(*kind);
  ShowFiles(*kind, kindIndex, 0, kSearchPageSize);
  if (count == 0) {
    if (kind->pager) kind->pager->RemoveAll();
  } else {
    UpdatePager(count, 0, kindIndex, first);
    if (kind->pager) kind->pager->SetUserData(std::to_wstring(count).c_str());
  }
  SetCountLabel(*kind, count);
  // Rewound, so the caller can read the stream again from its count.
  stream.position = 0;
  return false;
}

void CTabLayoutLocalPageUI::FillLocalSummary(int kindIndex, CByteStream& stream) {
  SKindControls* kind = KindAt(kindIndex);
  if (!kind) return;
  m_kind = kindIndex;
  const int found = stream.ReadInt();
  if (kind->overview) kind->overview->SetVisible(found > 0);
  const int shown = std::clamp(found, 0, 4);
  if (kind->overviewContent) kind->overviewContent->RemoveAll();
  // Starts at 36 and grows by 165 per row of two: three files make two rows, so 36 + 2 × 165 =
  // 366.
  int height = 36;
  DuiLib::CContainerUI* row = nullptr;
  for (int i = 0; i < shown; ++i) {
    if (i % 2 == 0 && kind->overviewContent) {
      row = AddRow(*kind->overviewContent, kRowHeight);
      height += 165;
      if (kind->overview) kind->overview->SetFixedHeight(height);
    }
    PlaceCard(row, ReadLocalCard(stream));
  }
  stream.position = 0;
}

void CTabLayoutLocalPageUI::TurnPage(int kindIndex, int start, int size, int) {
  SKindControls* kind = KindAt(kindIndex);
  if (!kind) return;
  UpdatePager(ShowFiles(*kind, kindIndex, start, size), start, kindIndex, false);
}

// Every page is laid out as the first: rows of two 150-pixel boxes, tall
// enough for a card with its chapter line.
int CTabLayoutLocalPageUI::ShowFiles(SKindControls& kind, int kindIndex, int start, int size) {
  CByteStream files(0);
  files.Assign(m_kept[kindIndex]);
  files.position = 0;
  m_kind = kindIndex;
  const int count = std::max(0, files.ReadInt());
  if (kind.content) {
    kind.content->RemoveAll();
    kind.content->ScrollToTop();
  }
  DuiLib::CContainerUI* row = nullptr;
  for (int e = 0; e < count && e < start + size; ++e) {
    // Entries vary in length, so those before the page are read and dropped rather than jumped
    // over. With 25 files, start 20 and size 10, twenty are dropped and five fill three rows, the
    // last with one card.
    if (e < start) {
      ReadLocalFile(files);
      continue;
    }
    if ((e - start) % 2 == 0 && kind.content) row = AddRow(*kind.content, kRowHeight, L"tabpageHorizontalLayout");
    PlaceCard(row, ReadLocalCard(files));
  }
  return count;
}
