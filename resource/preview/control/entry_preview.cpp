/*
 * Ties entry previews to the normal edit-state window and, for the object's whole life, to the
 * chapter event, which leaves the entries and hides the window.
 */
#include "resource/preview/control/entry_preview.h"

#include "core/events/event_bus.h"
#include "resource/preview/control/preview_holder.h"
#include "resource/preview/host/normal_edit_state_window.h"

CEntryPreview::CEntryPreview(const wchar_t* skin, int contentTag, const wchar_t* who)
    : CPreviewPane(*CNormalEditStateWindow::GetInstance(), skin, contentTag, who),
      m_host(*CNormalEditStateWindow::GetInstance()),
      m_holder(std::make_unique<CPreviewHolder>(*this, [this] { return HasContent(); })) {
  CEventBus::GetInstance()->Subscribe(kChapterChangedEvent, MakeEventDelegate(this, &CEntryPreview::OnChapterChanged));
}

CEntryPreview::~CEntryPreview() {
  // The same object and method as in the constructor, so the bus can match the subscription; left
  // in place, it would call a destroyed preview.
  CEventBus::GetInstance()->Unsubscribe(kChapterChangedEvent, MakeEventDelegate(this, &CEntryPreview::OnChapterChanged));
}

void CEntryPreview::ClearItems() { m_entries.Clear(); }

void CEntryPreview::AddItem(CByteStream& record) { m_entries.Add(record); }

void CEntryPreview::Close() { m_host.HideWindow(); }

void CEntryPreview::Step(int direction) {
  // Any direction that is not negative, 0 included, goes forward; the false returned at an end is
  // ignored.
  if (direction < 0) {
    OnPrevious();
  } else {
    OnNext();
  }
}

bool CEntryPreview::OnChapterChanged(SEventRecord*) {
  m_entries.Leave();
  m_host.HideWindow();
  return true;
}
