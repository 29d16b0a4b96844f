// A document the controller opened without a window for one operation (an
// export, an unpack), closed on every way out of it, a failure included.
#pragma once

#include "unowrap/uno_documents.h"

class CClosingDocument {
 public:
  CClosingDocument(UNO::IUNODocuments* documents, UNO::IUNOUIDocument* opened)
      : m_documents(documents), m_opened(opened) {}
  ~CClosingDocument() { Close(); }
  CClosingDocument(const CClosingDocument&) = delete;
  CClosingDocument& operator=(const CClosingDocument&) = delete;

  UNO::IUNOUIDocument* get() const { return m_opened; }
  void Close();

 private:
  UNO::IUNODocuments* m_documents;
  UNO::IUNOUIDocument* m_opened;
};
