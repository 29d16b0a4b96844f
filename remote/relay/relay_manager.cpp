#include "remote/relay/relay_manager.h"

#include "core/log/log.h"
#include "remote/relay/wan_thread.h"

void CRelayManager::SetCallbacks(DataCallback onData, CloseCallback onClosed) {
  std::lock_guard lock(m_lock);
  m_onData = std::move(onData);
  m_onClosed = std::move(onClosed);
}

bool CRelayManager::HasClient(PhoneSocket socket) { return FindClient(socket) != nullptr; }

std::shared_ptr<CWANClient> CRelayManager::FindClient(PhoneSocket socket) {
  std::lock_guard lock(m_lock);
  auto it = m_bySocket.find(socket);
  return it == m_bySocket.end() ? nullptr : it->second;
}

bool CRelayManager::IsMainSocket(PhoneSocket socket) {
  std::lock_guard lock(m_lock);
  return m_main != nullptr && socket != kNoPhoneSocket && m_main->Socket() == socket;
}

size_t CRelayManager::PhoneConnections() {
  std::lock_guard lock(m_lock);
  return m_byId.size();
}

bool CRelayManager::PostSendBySocket(PhoneSocket socket, const uint8_t* data, size_t size) {
  return HasClient(socket) && m_thread.PostSend(socket, data, size);
}

void CRelayManager::SendPacket(PhoneSocket socket, std::shared_ptr<const std::vector<uint8_t>> bytes) {
  auto client = FindClient(socket);
  if (!client) {
    return;
  }
  if (!bytes || bytes->empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SendPacket, SendData Failed-1, sock=%u", unsigned(socket));
    return;
  }
  if (!client->SendFramed(std::move(bytes))) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SendPacket, SendData Failed-2, sock=%u", unsigned(socket));
  }
}

bool CRelayManager::SendControl(const std::shared_ptr<CWANClient>& client, const std::vector<uint8_t>& packet) {
  const PhoneSocket socket = client->Socket();
  return socket != kNoPhoneSocket && m_thread.PostSend(socket, packet.data(), packet.size());
}

bool CRelayManager::BeginReceive(const std::shared_ptr<CWANClient>& client) {
  const PhoneSocket socket = client->Socket();
  CWANThread* thread = &m_thread;
  return client->Receive([thread, socket, keep = client](int error, size_t bytes) {
    thread->PostReceived(socket, error, bytes);
  });
}

void CRelayManager::HandleRecvData(PhoneSocket socket, size_t bytes) {
  std::lock_guard lock(m_lock);
  auto client = FindClient(socket);
  if (!client) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"CWANClientManagerOldProtocol::HandleRecvData, cannot find client by socket(%d)", int(socket));
    return;
  }
  client->DealRecvData(bytes);
  if (client->Socket() == socket && !BeginReceive(client)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OldProtocol CWANThread PostRecv Error,Code=%u",
             unsigned(socket));
    client->Close();
  }
}

void CRelayManager::CloseClient(PhoneSocket socket) {
  auto client = FindClient(socket);
  if (client) {
    client->Close();
  }
}

void CRelayManager::AddToHeartbeatSet(const std::shared_ptr<CWANClient>& client) {
  std::lock_guard lock(m_lock);
  if (client->IsConnected()) m_heartbeatSet.insert(client);
}

void CRelayManager::Enter(const std::shared_ptr<CWANClient>& client, bool phone) {
  std::lock_guard lock(m_lock);
  m_bySocket[client->Socket()] = client;
  if (phone) m_byId[client->Id()] = client;
}

void CRelayManager::OnClientClosed(PhoneSocket socket) {
  std::shared_ptr<CWANClient> client;
  CloseCallback onClosed;
  {
    std::lock_guard lock(m_lock);
    auto it = m_bySocket.find(socket);
    if (it == m_bySocket.end()) {
      return;
    }
    client = it->second;
    m_bySocket.erase(it);
    m_heartbeatSet.erase(client);
    if (client == m_main) {
      OnMainClosed();
      return;
    }
    auto byId = m_byId.find(client->Id());
    if (byId != m_byId.end() && byId->second == client) m_byId.erase(byId);
    onClosed = m_onClosed;
  }
  if (onClosed) onClosed(socket);
}
