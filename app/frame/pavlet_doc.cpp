#include "app/frame/pavlet_doc.h"

#include "app/frame/own_host_process.h"

IMPLEMENT_DYNCREATE(CPavletDoc, CDocument)

// Never the teacher's own presentation application, only the one started here.
CPavletDoc::~CPavletDoc() { KillOwnHostProcess(L"POWERPNT.EXE"); }
