/*
 * Closes the held document at most once, between two log lines.
 */
#include "ppt/office/closing_document.h"

#include "core/log/log.h"

void CClosingDocument::Close() {
  if (m_opened == nullptr) return;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::Close Start");
  UNO::IUNODocument* document = m_opened;
  // Cleared before the call, so the destructor that follows an explicit Close finds nothing left
  // to close.
  m_opened = nullptr;
  m_documents->CloseDocument(document);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::Close End");
}
