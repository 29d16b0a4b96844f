#include "remote/relay/wan_thread.h"

#include "core/log/log.h"
#include "core/thread/singleton.h"
#include "remote/link/packet_framing.h"
#include "remote/relay/relay_manager.h"
#include "remote/relay/relay_packets.h"

namespace {
constexpr int kOperationReceive = 1;
}

CWANThread* CWANThread::GetInstance() { return orva::CSingleton<CWANThread>::GetInstance(); }

CWANThread::CWANThread() : m_service(std::make_unique<CSocketService>()) {}

CWANThread::~CWANThread() { Stop(); }

void CWANThread::SetManagers(CRelayManager* newProtocol, CRelayManager* oldProtocol) {
  std::lock_guard lock(m_managersLock);
  m_newProtocol = newProtocol;
  m_oldProtocol = oldProtocol;
}

bool CWANThread::Start() {
  std::lock_guard lock(m_queueLock);
  if (m_started) {
    return true;
  }
  m_started = true;
  m_stop = false;
  m_worker = std::thread([this] { WorkerThread(); });
  m_sender = std::thread([this] { SendThread(); });
  SetRemoteConnection(kConnectionKindRelay, this);
  return true;
}

void CWANThread::Stop() {
  {
    std::lock_guard lock(m_queueLock);
    if (!m_started) {
      return;
    }
    m_started = false;
    m_stop = true;
    m_queue.clear();
  }
  SetRemoteConnection(kConnectionKindRelay, nullptr);
  m_sendEvent.notify_all();
  m_port.PostQueuedCompletionStatus({kStopKey, 0, 0, 0});
  if (m_worker.joinable()) m_worker.join();
  if (m_sender.joinable()) m_sender.join();
}

CRelayManager* CWANThread::Owner(PhoneSocket socket) {
  std::lock_guard lock(m_managersLock);
  if (m_newProtocol != nullptr && m_newProtocol->IsMainSocket(socket)) {
    return m_newProtocol;
  }
  return m_oldProtocol;
}

bool CWANThread::HasClient(PhoneSocket socket) {
  CRelayManager* owner = Owner(socket);
  return owner != nullptr && owner->HasClient(socket);
}

void CWANThread::CloseClient(PhoneSocket socket) {
  if (CRelayManager* owner = Owner(socket)) owner->CloseClient(socket);
}

bool CWANThread::PostSend(PhoneSocket socket, const uint8_t* data, size_t size) {
  if (!HasClient(socket)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CWANThread::PostSend, cannot find client by socket(%d)",
             int(socket));
    return false;
  }
  auto framed = FramePacket(data, size);
  if (!framed) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CWANThread::PostSend, sock=%d, datasize=%d", int(socket),
             int(size));
    return false;
  }
  if (framed->size() > kRelayBufferBytes) {
    return false;
  }
  {
    std::lock_guard lock(m_queueLock);
    if (m_stop) {
      return false;
    }
    m_queue.push_back({socket, std::make_shared<const std::vector<uint8_t>>(std::move(*framed))});
  }
  m_sendEvent.notify_one();
  return true;
}

void CWANThread::PostReceived(PhoneSocket socket, int error, size_t bytes) {
  m_port.PostQueuedCompletionStatus({uintptr_t(socket), uint32_t(bytes), kOperationReceive, error});
}

void CWANThread::WorkerThread() {
  SCompletion completion;
  while (m_port.GetQueuedCompletionStatus(completion)) {
    if (completion.key == kStopKey) {
      return;
    }
    const PhoneSocket socket = PhoneSocket(completion.key);
    CRelayManager* owner = Owner(socket);
    if (owner == nullptr) {
      continue;
    }
    if (completion.error != 0 || completion.bytes == 0) {
      owner->CloseClient(socket);
    } else {
      owner->HandleRecvData(socket, completion.bytes);
    }
  }
}

void CWANThread::SendThread() {
  std::unique_lock lock(m_queueLock);
  while (!m_stop) {
    m_sendEvent.wait(lock, [this] { return m_stop || !m_queue.empty(); });
    std::deque<SSendItem> batch;
    batch.swap(m_queue);
    lock.unlock();
    for (SSendItem& item : batch) {
      if (CRelayManager* owner = Owner(item.socket)) owner->SendPacket(item.socket, std::move(item.bytes));
    }
    lock.lock();
  }
}
