// CDocument: the data side of a document/view pair. Views register with their
// document; when the last view goes, an auto-deleting document closes and
// deletes itself (documents are made with new, by their template). Its title
// and path name are what the frame shows and the recent-file list keeps.
#pragma once

#include <vector>

#include "platform/mfc/cmd_target.h"
#include "platform/mfc/string.h"

class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
 public:
  CDocument() = default;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;
  ~CDocument() override;

  // A fresh, empty, unmodified document without a path; FALSE refuses it.
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(const wchar_t* path);
  // Closes the frames that show the document, then deletes it when it deletes itself.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const wchar_t* title) { m_strTitle = title; }
  const CString& GetPathName() const { return m_strPathName; }
  // The title becomes the path's file name; `addToRecentFiles` also offers the
  // path to the application's recent-file list.
  virtual void SetPathName(const wchar_t* path, BOOL addToRecentFiles = TRUE);
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

  void AddView(CView* view);
  void RemoveView(CView* view);
  CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  BOOL OnCmdMsg(UINT id) override;

  CDocTemplate* m_pDocTemplate = nullptr;
  BOOL m_bAutoDelete = TRUE;

 private:
  CString m_strTitle;
  CString m_strPathName;
  BOOL m_bModified = FALSE;
  bool m_bClosing = false;
  std::vector<CView*> m_views;
};
