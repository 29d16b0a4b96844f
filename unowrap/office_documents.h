// The documents collection: the desktop, the list of presentation wrappers it
// made (each with an identity key), loading and closing. Every operation runs
// under the library lock, which is re-entrant. A close the library makes runs on
// the office's main thread while the closer holds the lock; the office tells of
// it on the thread of ours that serves its main thread, and that notification
// comes back here under the closer's lock (RemoveDocumentForCloser).
//
// Wrappers made for documents the collection did not load (the office's current
// component) are kept aside, one per component, and freed with the collection.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <com/sun/star/frame/XDesktop.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XTerminateListener.hpp>
#include <com/sun/star/lang/XComponent.hpp>

#include "unowrap/callbacks.h"
#include "unowrap/uno_documents.h"

namespace UNO {

namespace css = com::sun::star;
class COfficeDocument;

class COfficeDocuments final : public IUNODocuments {
 public:
  COfficeDocuments();
  ~COfficeDocuments();
  COfficeDocuments(const COfficeDocuments&) = delete;
  COfficeDocuments& operator=(const COfficeDocuments&) = delete;

  bool IsValid() override { return m_desktop.is(); }
  void* GetReference() override { return nullptr; }
  void SetReference(void*) override {}

  IUNOUIDocument* NewDocument(int parentWindow) override;
  IUNOUIDocument* OpenDocument(const wchar_t* path) override;
  IUNOUIDocument* OpenDocumentEx(int parentWindow, const wchar_t* path) override;
  IUNOUIDocument* GetCurrentDocument() override;
  IUNOUIDocument* FindDocument(const wchar_t* key) override;
  void CloseAll() override;
  void CloseDocument(IUNODocument*& document) override;

  bool ConnectDesktop();
  bool TerminateDesktop();
  css::uno::Reference<css::lang::XComponent> LoadComponent(const rtl::OUString& url, const std::vector<int>& codes);
  int CreateChildFrame(int parentWindow);
  void RemoveClosedDocument(const css::uno::Reference<css::lang::XComponent>& component);
  // The same two for the close listener of a close the library is making: its
  // closer holds the library lock while it waits for the office, and nothing
  // else changes the collection meanwhile.
  IUNOUIDocument* CurrentDocumentForCloser();
  void RemoveDocumentForCloser(const css::uno::Reference<css::lang::XComponent>& component);
  int GetWorktopWindow();
  void AddTerminateListener(IEventListener* callback);
  void RemoveTerminateListeners();
  // The office died: nothing is asked of it any more, not even to end.
  void ForgetOffice();

  // The listed document shown in the frame; null when none is.
  IUNODocument* FindByFrame(const css::uno::Reference<css::frame::XFrame>& frame);
  static const std::wstring& CurrentFrameName();

 private:
  IUNOUIDocument* List(const css::uno::Reference<css::lang::XComponent>& component, int window);

  css::uno::Reference<css::frame::XDesktop> m_desktop;
  std::vector<css::uno::Reference<css::frame::XTerminateListener>> m_terminateListeners;
  std::list<COfficeDocument*> m_documents;
  std::vector<std::unique_ptr<COfficeDocument>> m_unlisted;
};

}  // namespace UNO
