#include "remote/relay/relay_link.h"

#include <atomic>
#include <random>

#include "app/services/presentation_id.h"
#include "app/settings/app_settings.h"
#include "core/text/string_convert.h"
#include "remote/packet/common_protocol.h"

namespace {

SPresentationIds ComputerIds() {
  auto id = std::make_shared<std::atomic<uint32_t>>(GetPPTID());
  return {[id] { return id->load(); },
          [id] {
            std::random_device source;
            const uint32_t fresh = ReducePresentationId(uint32_t(source()));
            id->store(fresh);
            return fresh;
          }};
}

// Whoever keeps the id, the phones' envelopes must carry the renewed one too.
SPresentationIds TellingEnvelopes(SPresentationIds ids) {
  if (ids.regenerate) {
    ids.regenerate = [renew = std::move(ids.regenerate)] {
      const uint32_t fresh = renew();
      SetEnvelopePresentationId(fresh);
      return fresh;
    };
  }
  return ids;
}

}  // namespace

CRelayLink::CRelayLink(SParts parts, CWANThread& thread) : m_parts(std::move(parts)), m_thread(thread) {}

CRelayLink::~CRelayLink() { Stop(); }

void CRelayLink::Start(CRelayManager::DataCallback onData, CRelayManager::CloseCallback onClosed) {
  if (m_old) {
    return;
  }
  if (!m_parts.ids.current) m_parts.ids = ComputerIds();
  const std::string host =
      m_parts.host.empty() ? WideToUtf8(GetAppSettings()->ReadString(setting::kOldRelayHost)) : m_parts.host;
  const int port = m_parts.port != 0 ? m_parts.port : GetAppSettings()->ReadInt(setting::kOldRelayPort);
  m_new = std::make_unique<CWANClientManager>(m_thread);
  m_old = std::make_unique<CWANClientManagerOldProtocol>(m_thread, TellingEnvelopes(m_parts.ids), m_parts.timings);
  m_new->SetCallbacks(onData, onClosed);
  m_old->SetCallbacks(onData, onClosed);
  m_thread.SetManagers(m_new.get(), m_old.get());
  m_thread.Start();
  m_old->Initialize(host, port);
}

void CRelayLink::Stop() {
  if (!m_old) {
    return;
  }
  m_old->Stop();
  m_thread.Stop();
  m_thread.SetManagers(nullptr, nullptr);
  m_old.reset();
  m_new.reset();
}
