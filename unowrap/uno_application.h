// The entry of the office wrapper library. GetUNOApplication hands out the one
// application object of the process (made on the first call, never freed by the
// caller, ended by its own Shutdown). Initialize starts the office with a private
// profile and a pipe of its own, or attaches to the office named by
// ORVASHOW_OFFICE_PIPE; Shutdown closes the documents, ends an office it started
// and waits for the library's listener threads. An office it started ends with
// the process too when that ends without Shutdown.
//
// Settings read from the environment:
//   ORVASHOW_OFFICE_DIR       office installation folder (holding program/soffice);
//                             default: the folder given to Initialize when it holds
//                             an office, else /usr/lib/libreoffice
//   ORVASHOW_OFFICE_HEADLESS  "1" starts the office headless even on a display
//   ORVASHOW_OFFICE_PIPE      pipe name of a running office to attach to
#pragma once

#include "unowrap/uno_documents.h"

namespace UNO {

class IUNOApplication : public IInterface {
 public:
  virtual bool Initialize(bool startOffice, const wchar_t* officeFolder) = 0;
  virtual void Shutdown() = 0;
  virtual IUNODocuments* GetDocuments() = 0;
  virtual IUNOUIDocument* GetActiveDocument() = 0;
  virtual void AddGlobalDocumentEventListener(IGlobalDocumentEventListener* listener) = 0;
  virtual void SetEventListener(IEventListener* listener) = 0;
  virtual int GetFrameWindow() = 0;

 protected:
  ~IUNOApplication() = default;
};

}  // namespace UNO

extern "C" CORVENU_EXPORT UNO::IUNOApplication* GetUNOApplication();
