#include "platform/maker/zvceflib/host_link.h"

#include <dlfcn.h>
#include <glib.h>

namespace zvcef {

namespace {

constexpr const wchar_t* kMainWindowClass = L"Orvashow";
// The UI thread normally answers within milliseconds; this bounds a shutdown
// that finds a report still on its way to a UI thread that no longer serves.
constexpr uint32_t kSendTimeoutMs = 5000;

const SOrvaLibraryHost* FindHost() {
  auto services = reinterpret_cast<OrvaLibraryHostServicesFunction>(dlsym(RTLD_DEFAULT, kOrvaLibraryHostSymbol));
  if (services == nullptr) {
    return nullptr;
  }
  const SOrvaLibraryHost* host = services();
  return host && host->version >= kOrvaLibraryHostVersion ? host : nullptr;
}

}  // namespace

CHostLink::CHostLink() : m_host(FindHost()) {}

CHostLink::~CHostLink() { Stop(); }

unsigned long CHostLink::XWindowOf(void* window) const { return m_host ? m_host->nativeXWindow(window) : 0; }

void CHostLink::Start() {
  std::lock_guard guard(m_lock);
  if (m_thread.joinable()) {
    return;
  }
  m_stopping = false;
  m_thread = std::thread([this] { Serve(); });
}

void CHostLink::Stop() {
  {
    std::lock_guard guard(m_lock);
    if (!m_thread.joinable()) {
      return;
    }
    m_stopping = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void CHostLink::Report(void* sender, uint64_t code, std::string bytes) {
  {
    std::lock_guard guard(m_lock);
    m_queue.push_back(SReport{nullptr, sender, code, std::move(bytes)});
  }
  m_changed.notify_all();
}

void CHostLink::ReportTo(void* window, uint64_t code, std::string bytes) {
  {
    std::lock_guard guard(m_lock);
    m_queue.push_back(SReport{window, nullptr, code, std::move(bytes)});
  }
  m_changed.notify_all();
}

void CHostLink::Serve() {
  std::unique_lock lock(m_lock);
  for (;;) {
    m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
    if (m_queue.empty()) {
      return;
    }
    SReport report = std::move(m_queue.front());
    m_queue.pop_front();
    lock.unlock();
    Deliver(report);
    lock.lock();
  }
}

void CHostLink::Deliver(const SReport& report) const {
  if (m_host == nullptr) {
    g_warning("ZvCefLib: report %llu dropped: the program offers no window services",
              static_cast<unsigned long long>(report.code));
    return;
  }
  void* target = report.to ? report.to : m_host->findWindow(kMainWindowClass, nullptr);
  if (target == nullptr) {
    g_warning("ZvCefLib: report %llu dropped: no main window", static_cast<unsigned long long>(report.code));
    return;
  }
  int64_t answer = 0;
  if (!m_host->sendCopyData(target, report.sender, report.code, report.bytes.data(),
                            static_cast<uint32_t>(report.bytes.size()), kSendTimeoutMs, &answer)) {
    g_warning("ZvCefLib: report %llu was not delivered", static_cast<unsigned long long>(report.code));
  }
}

}  // namespace zvcef
