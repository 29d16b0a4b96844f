// Document templates: the classes of a document, its frame and its view under
// one resource id, from which the application makes new documents. The
// application owns its templates; a template owns no frame (frames delete
// themselves) and forgets a document as soon as the document is deleted.
//
// CSingleDocTemplate keeps at most one document: the first request makes the
// document, its frame and view (the frame becomes the main window when there
// is none); later requests reuse the same document and frame.
#pragma once

#include "platform/mfc/cmd_target.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
 public:
  CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
               const CRuntimeClass* viewClass);

  // `path` null: a new, empty document. Null when any step fails; nothing
  // made on the way is left behind.
  virtual CDocument* OpenDocumentFile(const wchar_t* path, BOOL makeVisible = TRUE) = 0;
  virtual void RemoveDocument(CDocument* document) = 0;

  UINT GetResourceId() const { return m_nIDResource; }

 protected:
  CDocument* CreateNewDocument();
  CFrameWnd* CreateNewFrame(CDocument* document);

  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
 public:
  using CDocTemplate::CDocTemplate;
  ~CSingleDocTemplate() override;

  CDocument* OpenDocumentFile(const wchar_t* path, BOOL makeVisible = TRUE) override;
  void RemoveDocument(CDocument* document) override;
  CDocument* GetDocument() const { return m_pOnlyDoc; }

 private:
  CDocument* ReuseDocument(const wchar_t* path);

  CDocument* m_pOnlyDoc = nullptr;
};
