#include "unowrap/uno_context.h"

#include <atomic>

#include <osl/process.h>

#include "unowrap/office_launcher.h"
#include "unowrap/uno_application_impl.h"
#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

std::atomic<CUNOContext*> g_current{nullptr};

// The folder the office is looked for when the main program names none: beside
// the running executable, as it ships.
std::filesystem::path ExecutableOfficeFolder() {
  OUString url;
  if (osl_getExecutableFile(&url.pData) != osl_Process_E_None) {
    return {};
  }
  OUString path = ToSystemPath(url);
  if (path.isEmpty()) {
    return {};
  }
  return std::filesystem::path(path.toUtf8().getStr()).parent_path() / "Deckedit";
}

}  // namespace

CUNOContext::CUNOContext(bool startOffice, std::filesystem::path officeFolder)
    : m_startOffice(startOffice), m_officeFolder(std::move(officeFolder)) {
  if (m_officeFolder.empty()) {
    m_officeFolder = ExecutableOfficeFolder();
  }
  MakeLauncher();
  g_current = this;
}

void CUNOContext::MakeLauncher() {
  m_launcher = std::make_unique<COfficeLauncher>(OfficeSettings::FromEnvironment(m_officeFolder));
  m_launcher->SetLostHandler([this] {
    m_lost = true;
    CUNOApplication::ReportOfficeLost();
  });
}

void CUNOContext::Renew() {
  osl::MutexGuard hold(m_lock);
  if (!m_lost) {
    return;
  }
  m_context.clear();
  m_launcher.reset();
  MakeLauncher();
  m_lost = false;
}

CUNOContext::~CUNOContext() {
  CUNOContext* self = this;
  g_current.compare_exchange_strong(self, nullptr);
  m_context.clear();
  m_launcher.reset();
}

CUNOContext* CUNOContext::Current() { return g_current; }

Reference<css::uno::XComponentContext> CUNOContext::GetContext() {
  if (m_context.is() || !CUNOApplication::Exists()) {
    return m_context;
  }
  m_context = m_startOffice ? m_launcher->Connect() : m_launcher->LocalContext();
  return m_context;
}

Reference<css::lang::XMultiComponentFactory> CUNOContext::GetServiceManager() {
  auto context = GetContext();
  return context.is() ? context->getServiceManager() : Reference<css::lang::XMultiComponentFactory>();
}

bool CUNOContext::OwnsOffice() const { return m_launcher->OwnsOffice(); }

void CUNOContext::ExpectEnd(bool expected) { m_launcher->ExpectEnd(expected); }

}  // namespace UNO
