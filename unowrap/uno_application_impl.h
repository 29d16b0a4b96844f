// The application object behind GetUNOApplication: owns the context holder and
// the documents collection. The main program serialises its calls with its own
// controller lock; listener threads reach it through Exists/Instance.
// When the office dies, IsValid turns false and every terminate callback hears
// OfficeTerminated on a thread of the library's; the next GetDocuments starts
// a fresh office with the callbacks registered again. The wrappers of the
// dead office stay valid objects (their calls fail at once) until Shutdown or
// Initialize, as the caller may still hold them.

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
  // False while the office has died and no fresh one was started.
  bool IsValid() override;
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
  // From the connection's thread when the office died.
  static void ReportOfficeLost();
  std::vector<IEventListener*> TerminateCallbacks();

 private:
  friend class CUNOSingleton<CUNOApplication>;
  CUNOApplication();
  ~CUNOApplication();
  // Takes back what the office holds of ours before the connection ends: an
  // office call to us that arrives while the connection ends is dropped
  // unanswered, and ending the connection then waits for its answer for ever.
  void RemoveOfficeListeners();
  void RegisterGlobalListener(IGlobalDocumentEventListener* listener);
  // A fresh office in place of the dead one, with the callbacks registered again.
  void StartAfresh();
  void ForgetDocuments();

  bool m_startMode = true;
  std::vector<std::pair<com::sun::star::uno::Reference<com::sun::star::document::XDocumentEventBroadcaster>,
                        com::sun::star::uno::Reference<com::sun::star::document::XDocumentEventListener>>>
      m_globalListeners;
  std::vector<IEventListener*> m_terminateCallbacks;
  std::vector<IGlobalDocumentEventListener*> m_globalCallbacks;
  std::unique_ptr<CUNOContext> m_context;
  std::unique_ptr<COfficeDocuments> m_documents;
  // Collections of offices that died, kept for the wrappers a caller may hold.
  std::vector<std::unique_ptr<COfficeDocuments>> m_deadDocuments;
};

}  // namespace UNO
