// The group explorer's actions on local cards: removal from the catalogue
// and renaming (the teacher's files stay where and as they are), and a file
// downloaded from the cloud joining its local category.
#include <algorithm>
#include <filesystem>

#include "app/controls/item_page_ui.h"
#include "app/controls/toast.h"
#include "app/services/explorer_neighbours.h"
#include "core/helpers/file_type_table.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "resource/card/skin/base_item_ui.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"

namespace {

constexpr DWORD kToastMs = 2000;
constexpr int kDeletedText = 130010;
constexpr int kNotDeletedText = 130011;
constexpr int kRenamedText = 130015;
constexpr int kRenameFailedText = 130016;
constexpr int kTypeToCategory = 49949;

// The categories event 1011 names by its first argument, 1 to 7.
const int kDownloadKeyIndexes[] = {1, 3, 4, 2, 5, 6, 7};

void Toast(const std::wstring& text) { ShowToast(text.c_str(), false, kToastMs); }

}  // namespace

CBaseItemUI* CGroupExplorerUI::LocalCardAt(int index) const {
  DuiLib::CContainerUI* page = m_pPager ? m_pPager->ContentView() : nullptr;
  return page ? dynamic_cast<CBaseItemUI*>(page->GetItemAt(index)) : nullptr;
}

void CGroupExplorerUI::DeleteLocalCard(int index) {
  CBaseItemUI* card = LocalCardAt(index);
  if (!card || card->GetPath().empty()) return;
  const std::wstring title = card->GetCardName();
  const bool removed = DeleteLocalFile(card->GetPath());
  Toast(DuiLib::CLanguage::Format(removed ? kDeletedText : kNotDeletedText, {title}).Str());
}

bool CGroupExplorerUI::DeleteLocalFile(const std::wstring& path) {
  int left = 0;
  if (!m_pCatalogue || !m_pCatalogue->RemoveLocalEntry(m_categoryKey, path, &left)) return false;
  bool anotherShown = false;
  if (left > 0) {
    SetCountText(left);
    DuiLib::CContainerUI* page = m_pPager ? m_pPager->ContentView() : nullptr;
    for (int i = 0; page && i < page->GetCount(); ++i) {
      auto* card = dynamic_cast<CBaseItemUI*>(page->GetItemAt(i));
      if (!card || !card->IsVisible()) continue;
      if (card->GetPath() != path) {
        anotherShown = true;
        continue;
      }
      card->SetVisible(false);
      if (m_currentCategory == 52) CItemExplorerUI::GetInstance()->ShowWindow(false, true);
    }
  } else {
    CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  }
  if (!anotherShown) ShowLocalCategoryAgain(left);
  return true;
}

void CGroupExplorerUI::ShowLocalCategoryAgain(int count) {
  CByteStream shown(256);
  shown.WriteInt(count);
  shown.WriteWString(m_categoryKey);
  shown.WriteWString(GetTitleText().Str());
  shown.position = 0;
  const int category = m_currentCategory;
  m_currentCategory = -1;
  FillCards(category, &shown, nullptr, 0);
}

void CGroupExplorerUI::RenameLocalCard(int index) {
  CBaseItemUI* card = LocalCardAt(index);
  if (!card) return;
  std::wstring name = card->GetCardName();
  if (!RenameDialogSlot::Get().AskNewName(m_hWnd, name) || name.empty()) return;
  if (RenameLocalFile(name, card->GetPath())) {
    card->SetCardName(name);
    Toast(DuiLib::CLanguage::GetText(kRenamedText).Str());
  } else {
    Toast(DuiLib::CLanguage::GetText(kRenameFailedText).Str());
  }
}

// Only the title the panel shows changes: the file keeps its name on disk.
bool CGroupExplorerUI::RenameLocalFile(const std::wstring& newName, const std::wstring& path) {
  return m_pCatalogue && m_pCatalogue->Retitle(m_categoryKey, path, newName);
}

// First argument the category (1 to 7), second a stream of the title and the file's path.
bool CGroupExplorerUI::OnSavedLocally(SEventRecord* record) {
  auto* texts = reinterpret_cast<CByteStream*>(record->second);
  if (!texts || !m_pCatalogue || record->first < 1 || record->first > 7) return true;
  const std::wstring title = texts->ReadWString();
  const std::wstring path = texts->ReadWString();
  std::error_code error;
  if (title.empty() || path.empty() || !std::filesystem::is_regular_file(ToFsPath(path), error)) return true;
  FileTypeTable types;
  BuildFileTypeTable(types);
  const SLocalResourceEntry entry{L"", m_chapterKey2, path, title, GetFileTypeId(types, path) - kTypeToCategory};
  if (m_pCatalogue->MergeLocalEntriesAt(kDownloadKeyIndexes[record->first - 1], {entry})) m_pCatalogue->Save();
  return true;
}
