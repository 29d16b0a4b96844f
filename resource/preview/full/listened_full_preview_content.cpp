/*
 * Passes paging and closing on to the listener when one is set; both paging handlers return true
 * either way, so the event is answered even without a listener.
 */
#include "resource/preview/full/listened_full_preview_content.h"

#include "resource/preview/full/image_full_preview_listener.h"

void CListenedFullPreviewContent::AfterClose() {
  if (m_listener != nullptr) m_listener->OnFullPreviewClosed();
}

bool CListenedFullPreviewContent::OnPrevious(void*) {
  if (m_listener != nullptr) m_listener->OnFullPreviewPrevious();
  return true;
}

bool CListenedFullPreviewContent::OnNext(void*) {
  if (m_listener != nullptr) m_listener->OnFullPreviewNext();
  return true;
}
