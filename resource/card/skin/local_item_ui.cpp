#include "resource/card/skin/local_item_ui.h"

#include <filesystem>
#include <map>

#include "app/controls/toast.h"
#include "core/text/program_paths.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr int kChapterRowExtra = 50;
constexpr int kPlainExtra = 25;
constexpr int kMissingFileText = 123021;
constexpr int kMissingFileMs = 1000;

std::map<uint64_t, CLocalItemUI*>& LiveLocalCards() {
  static std::map<uint64_t, CLocalItemUI*> cards;
  return cards;
}

uint64_t NextLocalSerial() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

CLocalItemUI* FindLiveLocalCard(uint64_t serial) {
  const auto found = LiveLocalCards().find(serial);
  return found != LiveLocalCards().end() ? found->second : nullptr;
}

CLocalItemUI::CLocalItemUI() : m_serial(NextLocalSerial()) {
  SetHasIcon(true);
  LiveLocalCards()[m_serial] = this;
}

CLocalItemUI::~CLocalItemUI() { LiveLocalCards().erase(m_serial); }

void CLocalItemUI::DoInit() {
  CResourceItemUI::DoInit();
  if (!m_chapterRow || GetManager() == nullptr) return;
  static DuiLib::CDialogBuilder builder;  // parsed once for every local card
  DuiLib::CControlUI* row = builder.IsLoaded()
                                ? builder.Create(nullptr, GetManager())
                                : builder.Create(L"RightBar\\Item\\LocalChapterStyle.xml", nullptr, nullptr, GetManager());
  if (row != nullptr) Add(row);
  const std::wstring chapter = m_chapter;
  m_chapter.clear();
  SetChapter(chapter);
}

void CLocalItemUI::SetImageHeight(int height) {
  if (m_content == nullptr) return;
  m_content->SetFixedHeight(height);
  SetFixedHeight(height + (m_chapterRow ? kChapterRowExtra : kPlainExtra));
}

void CLocalItemUI::SetChapter(const std::wstring& chapter) {
  if (chapter.empty()) return;
  m_chapter = chapter;
  DuiLib::CControlUI* row = GetManager() != nullptr ? GetManager()->FindSubControlByName(this, L"chapter") : nullptr;
  if (row == nullptr) return;
  row->SetText(chapter.c_str());
  row->SetToolTip(chapter.c_str());
}

void CLocalItemUI::ForwardEvent(DuiLib::TEventUI event) {
  CResourceItemUI::ForwardEvent(event);
  if (event.Type != DuiLib::UIEVENT_RBUTTONDOWN || m_item == nullptr || GetManager() == nullptr) return;
  // A context menu opened by the right button acts on this card.
  GetManager()->SendNotify(m_item, L"click");
  m_item->Selected(true);
}

void CLocalItemUI::OnDrop() {
  DuiLib::TNotifyUI none;
  OnToolbarButton(0, none);
}

bool CLocalItemUI::FileIsThere() const {
  std::error_code error;
  if (!GetPath().empty() && std::filesystem::exists(ToFsPath(GetPath()), error)) return true;
  ShowToast(DuiLib::CLanguage::GetText(kMissingFileText), false, kMissingFileMs);
  return false;
}

std::wstring UploadTitle(const std::wstring& name) { return name.substr(0, 200); }
