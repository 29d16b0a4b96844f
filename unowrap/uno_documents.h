// The library's door to the office desktop: new and opened presentations, and
// finding and closing them. The wrappers it returns belong to it and may be used
// until CloseDocument, CloseAll or the office's closing notification drops them.
#pragma once

#include "unowrap/uno_document.h"

namespace UNO {

class IUNODocuments : public IInterface {
 public:
  virtual IUNOUIDocument* NewDocument(int parentWindow) = 0;
  // Without a window or a view, for documents that are read and stored, never shown.
  virtual IUNOUIDocument* OpenDocument(const wchar_t* path) = 0;
  virtual IUNOUIDocument* OpenDocumentEx(int parentWindow, const wchar_t* path) = 0;
  virtual IUNOUIDocument* GetCurrentDocument() = 0;
  virtual IUNOUIDocument* FindDocument(const wchar_t* key) = 0;
  virtual void CloseAll() = 0;
  // Sets the pointer to null once the wrapper is gone.
  virtual void CloseDocument(IUNODocument*& document) = 0;

 protected:
  ~IUNODocuments() = default;
};

}  // namespace UNO
