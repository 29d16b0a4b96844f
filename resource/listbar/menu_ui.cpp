#include "resource/listbar/menu_ui.h"

#include <string>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/win/pointer_input.h"
#include "platform/win/debug_output.h"
#include "platform/win/screen.h"
#include "platform/win/window_placement.h"

namespace {

// How an entry's event takes the opening's kind and index.
enum class EArguments { kNone, kNothing, kIndex, kKindOrIndex };

struct SEntryRow {
  const wchar_t* entry;
  const wchar_t* separator;
  int32_t event;
  EArguments arguments;
};

// In the order they appear; a separator belongs to the entry below it.
const SEntryRow kEntryRows[] = {
    {L"menu_open", nullptr, 0, EArguments::kNone},
    {L"menu_import", L"menu_import_split", event_id::kListImport, EArguments::kNothing},
    {L"menu_clearup", L"menu_clearup_split", event_id::kListClearUp, EArguments::kNothing},
    {L"menu_upload", L"menu_upload_split", event_id::kListUpload, EArguments::kNothing},
    {L"menu_upload_netdisc", L"menu_upload_netdisc_split", event_id::kUploadToCloudDrive, EArguments::kIndex},
    {L"menu_download_local", L"menu_download_local_split", event_id::kListBarIndex, EArguments::kKindOrIndex},
    {L"menu_delete", L"menu_delete_split", event_id::kListDelete, EArguments::kIndex},
    {L"menu_rename", L"menu_rename_split", event_id::kListRename, EArguments::kIndex},
    {L"menu_edit_exercises", L"menu_edit_exercises_split", event_id::kEditExercises, EArguments::kIndex},
};
static_assert(std::size(kEntryRows) == 9);

bool Shown(const DuiLib::CControlUI* control) { return control && control->IsVisible(); }

}  // namespace

void CMenuUI::InitWindow() {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    m_entries[i].entry = m_PaintManager.FindControl(kEntryRows[i].entry);
    if (kEntryRows[i].separator) m_entries[i].separator = m_PaintManager.FindControl(kEntryRows[i].separator);
  }
}

void CMenuUI::HideAllEntries() {
  for (const SEntry& entry : m_entries) {
    if (entry.entry) entry.entry->SetVisible(false);
    if (entry.separator) entry.separator->SetVisible(false);
  }
}

void CMenuUI::ShowEntry(const wchar_t* name) {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (std::wstring_view(kEntryRows[i].entry) == name && m_entries[i].entry) m_entries[i].entry->SetVisible(true);
  }
  UpdateSeparators();
}

void CMenuUI::UpdateSeparators() {
  bool anyAbove = false;
  for (const SEntry& entry : m_entries) {
    if (entry.separator) entry.separator->SetVisible(Shown(entry.entry) && anyAbove);
    anyAbove = anyAbove || Shown(entry.entry);
  }
}

int CMenuUI::MenuHeight() const {
  int height = 0;
  for (const SEntry& entry : m_entries) {
    if (Shown(entry.entry)) height += entry.entry->GetFixedHeight();
    if (Shown(entry.separator)) height += entry.separator->GetFixedHeight();
  }
  return height;
}

POINT CMenuUI::Origin(POINT anchor, int height, const RECT& monitor) {
  POINT origin = anchor;
  if (anchor.x + kWidth >= monitor.right) origin.x = anchor.x - kWidth;
  if (anchor.y + height >= monitor.bottom) origin.y = anchor.y - height;
  return origin;
}

// The monitor is the anchor's: a menu opened on the projector flips at the
// projector's edges, not at the primary screen's.
void CMenuUI::PlaceMenu() {
  POINT anchor = m_anchor;
  if (!m_positionGiven) GetCursorPos(&anchor);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfo(MonitorFromPoint(anchor, MONITOR_DEFAULTTONEAREST), &info);
  const int height = MenuHeight();
  const POINT origin = Origin(anchor, height, info.rcMonitor);
  ::SetWindowPos(GetHWND(), nullptr, origin.x, origin.y, kWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CMenuUI::OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  ShowWindow(false);
  return DuiLib::WindowImplBase::OnKillFocus(message, wParam, lParam, handled);
}

void CMenuUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"itemclick") return;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].entry && msg.pSender == m_entries[i].entry) {
      OutputDebugStringW((msg.sType.Str() + L"\t\t" + msg.pSender->GetName().Str() + L"\r\n").c_str());
      Fire(i);
      return;
    }
  }
}

// A choice closes the menu before its event runs, so what the event opens
// (a file dialog, a rename box) does not sit under it.
void CMenuUI::Fire(size_t entry) {
  const SEntryRow& row = kEntryRows[entry];
  if (row.arguments == EArguments::kNone) return;
  ShowWindow(false);
  switch (row.arguments) {
    case EArguments::kNothing:
      BroadcastEvent(row.event, 0, 0);
      break;
    case EArguments::kIndex:
      if (m_index >= 0) BroadcastEvent(row.event, m_index, m_cloud ? 1 : 0);
      break;
    case EArguments::kKindOrIndex:
      if (m_kind >= 0) {
        BroadcastEvent(row.event, 1, m_kind);
      } else if (m_index >= 0) {
        BroadcastEvent(row.event, 0, m_index);
      }
      break;
    case EArguments::kNone:
      break;
  }
}
