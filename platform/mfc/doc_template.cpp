/*
 * Builds a document, its frame and its view from runtime classes and keeps the single document for
 * reuse. OpenDocumentFile makes the document first, because the frame's creation context carries
 * it to the view, then loads its contents and lastly runs the view's initial update. m_pOnlyDoc
 * doubles as a sign of life: the document's destructor clears it through RemoveDocument, so the
 * failure path after CreateNewFrame can tell whether the document still exists.
 */
#include "platform/mfc/doc_template.h"

#include "platform/mfc/document.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(documentClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* made = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
  auto* document = dynamic_cast<CDocument*>(made);
  if (!document) {
    delete made;
    return nullptr;
  }
  document->m_pDocTemplate = this;
  return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document) {
  CObject* made = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  auto* frame = dynamic_cast<CFrameWnd*>(made);
  if (!frame) {
    delete made;
    return nullptr;
  }
  // The context lives on this stack frame, so it may be used only while LoadFrame runs.
  CCreateContext context{m_pViewClass, document, this};
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
    // A frame whose window never came to be was never bound, so it is still ours.
    if (!CWnd::LastCreateReachedWindow()) {
      delete frame;
    }
    return nullptr;
  }
  return frame;
}

CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_pOnlyDoc) {
    CDocument* document = m_pOnlyDoc;
    // Both links are cut before closing, so the document's destructor does not call back into a
    // template that is being destroyed.
    m_pOnlyDoc = nullptr;
    document->m_pDocTemplate = nullptr;
    document->OnCloseDocument();
  }
}

void CSingleDocTemplate::RemoveDocument(CDocument* document) {
  if (m_pOnlyDoc == document) {
    m_pOnlyDoc = nullptr;
  }
}

CDocument* CSingleDocTemplate::ReuseDocument(const wchar_t* path) {
  CDocument* document = m_pOnlyDoc;
  BOOL accepted = path ? document->OnOpenDocument(path) : document->OnNewDocument();
  // On refusal nothing is closed here: the document stays the template's only one, and its path
  // name is not set.
  if (!accepted) {
    return nullptr;
  }
  if (path) {
    document->SetPathName(path);
  }
  return document;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const wchar_t* path, BOOL makeVisible) {
  if (m_pOnlyDoc) {
    return ReuseDocument(path);
  }
  CDocument* document = CreateNewDocument();
  if (!document) {
    return nullptr;
  }
  m_pOnlyDoc = document;
  CFrameWnd* frame = CreateNewFrame(document);
  if (!frame) {
    if (m_pOnlyDoc == document) {  // no view took it, so nothing deleted it yet
      delete document;
    }
    return nullptr;
  }
  BOOL accepted = path ? document->OnOpenDocument(path) : document->OnNewDocument();
  if (!accepted) {
    frame->DestroyWindow();  // takes the view and with it the document
    return nullptr;
  }
  if (path) {
    document->SetPathName(path);
  }
  CWinApp* application = AfxGetApp();
  if (application && !application->m_pMainWnd) {
    application->m_pMainWnd = frame;
  }
  frame->InitialUpdateFrame(document, makeVisible);
  return document;
}
