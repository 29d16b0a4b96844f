// The application object behind GetUNOApplication: owns the context holder and
// the documents collection. The main program serialises its calls with its own
// controller lock; listener threads reach it through Exists/Instance.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <com/sun/star/document/XDocumentEventBroadcaster.hpp>

#include "unowrap/uno_application.h"
#include "unowrap/uno_singleton.h"

namespace UNO {

class COfficeDocuments;
class CUNOContext;

class CUNOApplication final : public CUNOSingleton<CUNOApplication>, public IUNOApplication {
 public:
  bool IsValid() override { return true; }
  void* GetReference() override { return nullptr; }
  void SetReference(void*) override {}

  bool Initialize(bool startOffice, const wchar_t* officeFolder) override;
  void Shutdown() override;
  IUNODocuments* GetDocuments() override;
  IUNOUIDocument* GetActiveDocument() override;
  void AddGlobalDocumentEventListener(IGlobalDocumentEventListener* listener) override;
  void SetEventListener(IEventListener* listener) override;
  int GetFrameWindow() override;

  bool StartMode() const { return m_startMode; }
  COfficeDocuments* Documents() { return m_documents.get(); }

 private:
  friend class CUNOSingleton<CUNOApplication>;
  CUNOApplication();
  ~CUNOApplication();
  // Takes back what the office holds of ours before the connection ends: an
  // office call to us that arrives while the connection ends is dropped
  // unanswered, and ending the connection then waits for its answer for ever.
  void RemoveOfficeListeners();

  bool m_startMode = true;
  std::vector<std::pair<com::sun::star::uno::Reference<com::sun::star::document::XDocumentEventBroadcaster>,
                        com::sun::star::uno::Reference<com::sun::star::document::XDocumentEventListener>>>
      m_globalListeners;
  std::unique_ptr<CUNOContext> m_context;
  std::unique_ptr<COfficeDocuments> m_documents;
};

}  // namespace UNO
