// CPavletDoc: the framework's document. The presentation lives in the host,
// so the document only keeps the framework's modified flag; when it goes it
// ends the presentation application this program started.
#pragma once

#include "platform/mfc/document.h"

class CPavletDoc : public CDocument {
  DECLARE_DYNCREATE(CPavletDoc)

 public:
  ~CPavletDoc() override;
};
