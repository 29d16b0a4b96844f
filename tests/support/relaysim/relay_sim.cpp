#include "tests/support/relaysim/relay_sim.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace orva::test {

namespace {

constexpr uint32_t kLogon = 0xFFFE;
constexpr uint32_t kHello = 0xFFFD;
constexpr uint32_t kHeartbeat = 0xFFFB;
constexpr uint32_t kAck = 0xFFFC;
constexpr uint32_t kDuplicate = 0xFFF9;

uint32_t Word(const std::vector<uint8_t>& bytes, size_t index) {
  uint32_t word = 0;
  if (bytes.size() >= 4 * index + 4) std::memcpy(&word, bytes.data() + 4 * index, 4);
  return word;
}

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> bytes(4 * words.size());
  size_t at = 0;
  for (uint32_t word : words) {
    std::memcpy(bytes.data() + at, &word, 4);
    at += 4;
  }
  return bytes;
}

}  // namespace

struct CRelaySim::SConnection {
  enum class ERole { kUnknown, kMain, kProgramPhone, kTestPhone } role = ERole::kUnknown;
  int fd = -1;
  uint32_t phoneId = 0;
  std::shared_ptr<SConnection> peer;
  std::vector<uint8_t> early;  // a test phone's bytes before it is paired
  std::mutex writeLock;
};

CRelaySim::CRelaySim() {
  m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(m_listener, 16) == 0 &&
      ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    m_port = ntohs(address.sin_port);
  }
  m_acceptThread = std::thread([this] { AcceptLoop(); });
}

CRelaySim::~CRelaySim() {
  std::vector<std::shared_ptr<SConnection>> all;
  {
    std::lock_guard lock(m_lock);
    m_stopping = true;
    all = m_all;
  }
  ::shutdown(m_listener, SHUT_RDWR);
  for (auto& connection : all) ::shutdown(connection->fd, SHUT_RDWR);
  if (m_acceptThread.joinable()) m_acceptThread.join();
  for (auto& thread : m_threads) thread.join();
  for (auto& connection : all) {
    connection->peer.reset();
    ::close(connection->fd);
  }
  ::close(m_listener);
}

void CRelaySim::AcceptLoop() {
  while (true) {
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    auto connection = std::make_shared<SConnection>();
    connection->fd = fd;
    std::lock_guard lock(m_lock);
    if (m_stopping) {
      ::close(fd);
      return;
    }
    m_all.push_back(connection);
    m_threads.emplace_back([this, connection] { Serve(connection); });
  }
}

bool CRelaySim::Write(int fd, const std::vector<uint8_t>& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += size_t(n);
  }
  return true;
}

void CRelaySim::Serve(std::shared_ptr<SConnection> connection) {
  std::vector<uint8_t> pending;
  uint8_t chunk[4096];
  while (true) {
    const ssize_t n = ::recv(connection->fd, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    pending.insert(pending.end(), chunk, chunk + n);
    if (connection->role == SConnection::ERole::kUnknown) {
      if (pending.size() < 16) continue;
      const uint32_t type = Word(pending, 1);
      std::unique_lock lock(m_lock);
      if (type == kHello) {
        connection->role = SConnection::ERole::kTestPhone;
        connection->phoneId = Word(pending, 3);
        pending.erase(pending.begin(), pending.begin() + 16);
        m_phones[connection->phoneId] = connection;
        auto main = m_main;
        lock.unlock();
        if (main) {
          std::lock_guard write(main->writeLock);
          Write(main->fd, Words({24, kLogon, 0, 0, connection->phoneId, 0}));
        }
      } else if (type == kLogon && pending.size() >= 24) {
        SLogon logon{Word(pending, 4), Word(pending, 5), {pending.begin(), pending.begin() + 24}};
        pending.erase(pending.begin(), pending.begin() + 24);
        m_logons.push_back(logon);
        if (logon.id == 0) {
          connection->role = SConnection::ERole::kMain;
          m_main = connection;
        } else {
          connection->role = SConnection::ERole::kProgramPhone;
          connection->phoneId = logon.id;
          m_programs[logon.id] = connection;
          auto phone = m_phones.count(logon.id) ? m_phones[logon.id] : nullptr;
          if (phone) {
            connection->peer = phone;
            phone->peer = connection;
            Write(connection->fd, phone->early);
            phone->early.clear();
          }
        }
        m_changed.notify_all();
      } else {
        continue;
      }
    }
    if (connection->role == SConnection::ERole::kMain) {
      ServeMain(connection, pending);
    } else {
      Forward(connection, pending);
    }
  }
  std::shared_ptr<SConnection> peer;
  {
    std::lock_guard lock(m_lock);
    if (m_main == connection) m_main.reset();
    if (connection->role == SConnection::ERole::kProgramPhone && m_programs[connection->phoneId] == connection) {
      m_programs.erase(connection->phoneId);
    }
    peer = connection->peer;
    connection->peer.reset();
    // A program's phone connection that ends leaves its test phone waiting
    // for a new one, unless a newer connection took it already.
    if (peer && peer->peer == connection) peer->peer.reset();
    m_changed.notify_all();
  }
  ::shutdown(connection->fd, SHUT_RDWR);
}

void CRelaySim::ServeMain(const std::shared_ptr<SConnection>& connection, std::vector<uint8_t>& pending) {
  while (pending.size() >= 12) {
    const uint32_t size = Word(pending, 0);
    if (size < 12 || pending.size() < size) return;
    const std::vector<uint8_t> packet(pending.begin(), pending.begin() + size);
    pending.erase(pending.begin(), pending.begin() + size);
    const uint32_t type = Word(packet, 1);
    bool answer = false;
    {
      std::lock_guard lock(m_lock);
      if (type == kHeartbeat) {
        ++m_heartbeats;
        answer = !m_silent;
        m_changed.notify_all();
      } else if (type == kLogon) {
        m_logons.push_back({Word(packet, 4), Word(packet, 5), packet});
        m_changed.notify_all();
      }
    }
    if (answer) {
      std::lock_guard write(connection->writeLock);
      Write(connection->fd, Words({12, kAck, 0}));
    }
  }
}

void CRelaySim::Forward(const std::shared_ptr<SConnection>& from, std::vector<uint8_t>& pending) {
  std::shared_ptr<SConnection> peer;
  {
    std::lock_guard lock(m_lock);
    peer = from->peer;
    if (!peer && from->role == SConnection::ERole::kTestPhone) {
      from->early.insert(from->early.end(), pending.begin(), pending.end());
      pending.clear();
      return;
    }
  }
  if (peer) {
    std::lock_guard write(peer->writeLock);
    Write(peer->fd, pending);
  }
  pending.clear();
}

std::vector<CRelaySim::SLogon> CRelaySim::Logons() {
  std::lock_guard lock(m_lock);
  return m_logons;
}

int CRelaySim::Heartbeats() {
  std::lock_guard lock(m_lock);
  return m_heartbeats;
}

bool CRelaySim::IsPaired(uint32_t phoneId) {
  std::lock_guard lock(m_lock);
  auto it = m_programs.find(phoneId);
  return it != m_programs.end() && it->second->peer != nullptr;
}

bool CRelaySim::WaitFor(const std::function<bool()>& test, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(m_lock);
  while (true) {
    lock.unlock();
    if (test()) return true;
    lock.lock();
    if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout) {
      lock.unlock();
      return test();
    }
  }
}

void CRelaySim::SetSilent(bool silent) {
  std::lock_guard lock(m_lock);
  m_silent = silent;
}

bool CRelaySim::SendOnMain(const std::vector<uint8_t>& bytes) {
  std::shared_ptr<SConnection> main;
  {
    std::lock_guard lock(m_lock);
    main = m_main;
  }
  if (!main) return false;
  std::lock_guard write(main->writeLock);
  return Write(main->fd, bytes);
}

bool CRelaySim::Announce(uint32_t phoneId) { return SendOnMain(Words({24, kLogon, 0, 0, phoneId, 0})); }

bool CRelaySim::SendDuplicateId() { return SendOnMain(Words({12, kDuplicate, 0})); }

void CRelaySim::DropMain() {
  std::lock_guard lock(m_lock);
  if (m_main) ::shutdown(m_main->fd, SHUT_RDWR);
}

void CRelaySim::DropPhone(uint32_t phoneId) {
  std::lock_guard lock(m_lock);
  auto it = m_programs.find(phoneId);
  if (it != m_programs.end()) ::shutdown(it->second->fd, SHUT_RDWR);
}

}  // namespace orva::test
