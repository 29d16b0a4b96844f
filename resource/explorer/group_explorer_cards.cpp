// What the cards of the group explorer's result list ask of it through the
// event bus: deleting and renaming a cloud card, and the answer of a rename.
#include <algorithm>
#include <cwchar>

#include "account/client/zv_cloud_user.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/toast.h"
#include "app/services/explorer_neighbours.h"
#include "app/services/owners/explorer_services.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/language.h"
#include "resource/card/skin/base_item_ui.h"
#include "resource/card/skin/cloud_item_ui.h"
#include "resource/card/skin/zvp_course_item_ui.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"

namespace {

constexpr int kLogInFirstText = 130007;
constexpr int kDeletedText = 130010;
constexpr int kNotDeletedText = 130011;
constexpr int kDeletedUnnamedText = 130012;
constexpr int kDeleteFailedText = 130014;
constexpr int kRenamedText = 130015;
constexpr int kRenameFailedText = 130016;
constexpr DWORD kToastMs = 2000;

void Toast(int text) { ShowToast(DuiLib::CLanguage::GetText(text).GetData(), false, kToastMs); }
void Toast(const std::wstring& text) { ShowToast(text.c_str(), false, kToastMs); }

bool LoggedIn() { return GetCloudUserService()->UserId() != 0; }

}  // namespace

const std::vector<std::pair<int32_t, bool (CGroupExplorerUI::*)(SEventRecord*)>>& CGroupExplorerUI::CardEvents() {
  static const std::vector<std::pair<int32_t, bool (CGroupExplorerUI::*)(SEventRecord*)>> events = {
      {kForgetCloudListEvent, &CGroupExplorerUI::OnForgetCloudList},
      {kItemExplorerShownEvent, &CGroupExplorerUI::OnItemExplorerShown},
      {kDownloadCardsEvent, &CGroupExplorerUI::OnDownloadCards},
      {kUploadCardEvent, &CGroupExplorerUI::OnUploadCard},
      {kOpenDriveCategoryEvent, &CGroupExplorerUI::OnOpenDriveCategory},
      {kDeleteCardEvent, &CGroupExplorerUI::OnDeleteCard},
      {kCardDeletedEvent, &CGroupExplorerUI::OnCardDeleted},
      {kRenameCardEvent, &CGroupExplorerUI::OnRenameCard},
      {kCardRenamedEvent, &CGroupExplorerUI::OnCardRenamed},
      {kEditExercisesEvent, &CGroupExplorerUI::OnEditExercises},
      {kLocalSearchResultsEvent, &CGroupExplorerUI::OnLocalSearchResults},
      {event_id::kResourceSavedLocally, &CGroupExplorerUI::OnSavedLocally},
  };
  return events;
}

// Cloud cards are rows of the result list; local ones (second argument 0) are the local pager's.
CResourceItemUI* CGroupExplorerUI::CloudCardAt(const SEventRecord& record) {
  if (record.second == 0 || !m_pContent) return nullptr;
  return dynamic_cast<CResourceItemUI*>(m_pContent->GetItemAt(static_cast<int>(record.first)));
}

// First argument nonzero: every old-family cloud card of the list but the
// interactive coursewares, which play from the cache and keep no local copy;
// else the card at the index in the second.
bool CGroupExplorerUI::OnDownloadCards(SEventRecord* record) {
  if (!m_pContent) return true;
  if (record->first == 0) {
    if (auto* card = dynamic_cast<CCloudItemUI*>(m_pContent->GetItemAt(static_cast<int>(record->second)))) {
      card->DownloadToLocal();
    }
    return true;
  }
  for (int i = 0; i < m_pContent->GetItemCount(); ++i) {
    auto* card = dynamic_cast<CCloudItemUI*>(m_pContent->GetItemAt(i));
    if (card && !dynamic_cast<CInteractiveCourseItemUI*>(card)) card->DownloadToLocal();
  }
  return true;
}

// A cloud card of the result list, or (second argument 0) a local card of the pager's page.
CResourceItemUI* CGroupExplorerUI::CardAt(const SEventRecord& record) {
  if (record.second != 0) return CloudCardAt(record);
  return dynamic_cast<CResourceItemUI*>(LocalCardAt(static_cast<int>(record.first)));
}

bool CGroupExplorerUI::OnUploadCard(SEventRecord* record) {
  CResourceItemUI* card = CardAt(*record);
  if (!card) return true;
  if (!LoggedIn()) {
    Toast(kLogInFirstText);
    return true;
  }
  card->Upload(m_currentCategory);
  return true;
}

bool CGroupExplorerUI::OnOpenDriveCategory(SEventRecord* record) {
  if (record->first == 0) ExplorerServicesSlot::Get().OpenKobbinCategory(static_cast<int>(record->second));
  return true;
}

bool CGroupExplorerUI::OnEditExercises(SEventRecord* record) {
  if (CResourceItemUI* card = CardAt(*record)) card->EditExercises();
  return true;
}

bool CGroupExplorerUI::OnDeleteCard(SEventRecord* record) {
  if (record->second == 0) {
    DeleteLocalCard(static_cast<int>(record->first));
    return true;
  }
  CResourceItemUI* card = CloudCardAt(*record);
  if (!card) return true;
  if (!LoggedIn()) {
    Toast(kLogInFirstText);
    return true;
  }
  if (m_currentCategory == 102) CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  card->Delete(m_currentCategory);
  return true;
}

bool CGroupExplorerUI::OnRenameCard(SEventRecord* record) {
  if (record->second == 0) {
    RenameLocalCard(static_cast<int>(record->first));
    return true;
  }
  CResourceItemUI* card = CloudCardAt(*record);
  if (!card) return true;
  std::wstring name = card->GetCardName();
  if (!RenameDialogSlot::Get().AskNewName(m_hWnd, name) || name.empty()) return true;
  if (!LoggedIn()) {
    Toast(kLogInFirstText);
    return true;
  }
  card->Rename(name);
  return true;
}

bool CGroupExplorerUI::OnCardRenamed(SEventRecord* record) {
  Toast(record->first != 0 ? kRenameFailedText : kRenamedText);
  return true;
}

// The answer of a cloud delete: first the status (0 done), second the card's
// context {list kind, path, name, error}; a short or missing context reads empty.
bool CGroupExplorerUI::OnCardDeleted(SEventRecord* record) {
  auto* context = reinterpret_cast<CByteStream*>(record->second);
  CByteStream empty(8);
  CByteStream& stream = context ? *context : empty;
  const int32_t kind = stream.ReadInt();
  const std::wstring path = stream.ReadWString();
  const std::wstring name = stream.ReadWString();
  const std::wstring error = stream.ReadWString();
  if (record->first != 0) {
    if (!error.empty()) {
      Toast(error);
    } else if (!name.empty()) {
      Toast(DuiLib::CLanguage::Format(kNotDeletedText, {name}).Str());
    } else {
      Toast(kDeleteFailedText);
    }
    return true;
  }
  Toast(name.empty() ? DuiLib::CLanguage::GetText(kDeletedUnnamedText).Str()
                     : DuiLib::CLanguage::Format(kDeletedText, {name}).Str());
  ExplorerServicesSlot::Get().OpenKobbinCategory(kind);
  if (kind != m_currentCategory || !m_pContent) return true;
  for (int i = 0; i < m_pContent->GetItemCount(); ++i) {
    auto* card = dynamic_cast<CBaseItemUI*>(m_pContent->GetItemAt(i));
    if (!card || card->GetPath() != path || !card->IsVisible()) continue;
    card->SetVisible(false);
    if (m_pCount) SetCountText(std::max(0, static_cast<int>(std::wcstol(m_pCount->GetText().GetData(), nullptr, 10)) - 1));
    break;
  }
  return true;
}
