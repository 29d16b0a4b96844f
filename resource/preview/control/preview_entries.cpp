/*
 * Keeps a list of handler and card pairs and lets one handler at a time report to the preview's
 * holder. Add listens for each card's destruction, and Press takes the previous handler off show
 * before it enters the holder into the new one and presses it. Nothing here deletes a handler or a
 * card.
 */
#include "resource/preview/control/preview_entries.h"

#include "resource/card/style_item_ui.h"
#include "resource/preview/control/preview_holder.h"

CPreviewEntries::~CPreviewEntries() {
  Clear();
  Leave();
}

void CPreviewEntries::Clear() {
  for (const SEntry& entry : m_entries) {
    if (entry.card != nullptr) entry.card->OnDestroy -= this;
  }
  m_entries.clear();
}

void CPreviewEntries::Add(CByteStream& record) {
  SEntry entry;
  entry.handler = static_cast<IItemHandler*>(record.ReadPointer());
  entry.card = static_cast<CStyleItemUI*>(record.ReadPointer());
  if (entry.card != nullptr) entry.card->OnDestroy += DuiLib::MakeDelegate(this, &CPreviewEntries::OnCardDestroyed);
  m_entries.push_back(entry);
}

bool CPreviewEntries::OnCardDestroyed(void* card) {
  for (SEntry& entry : m_entries) {
    if (entry.card != card) continue;
    if (entry.handler == m_handler) Leave();
    // The slot is blanked rather than erased, so later entries keep their indexes and a Press on
    // this one returns false.
    entry = SEntry{};
  }
  return true;
}

bool CPreviewEntries::Press(size_t index, int code, bool insert) {
  if (index >= m_entries.size()) return false;
  Leave();
  const SEntry& entry = m_entries[index];
  m_handler = entry.handler;
  if (m_handler == nullptr) return false;
  // The holder enters before the press, so a report raised during OnButton already reaches the
  // preview.
  m_handler->Add(&m_holder);
  DuiLib::TNotifyUI press;
  press.wParam = code;
  if (insert) {
    press.lParam = -1;
    press.ptMouse = {-1, -1};
  } else {
    m_handler->SetTrigger(entry.card);
  }
  m_handler->OnButton(press);
  return true;
}

void CPreviewEntries::Leave() { m_holder.Leave(m_handler); }
