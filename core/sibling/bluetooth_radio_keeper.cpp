#include "core/sibling/bluetooth_radio_keeper.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "core/events/event_bus.h"
#include "core/thread/singleton.h"

namespace {

constexpr auto kPassInterval = std::chrono::milliseconds(500);
constexpr int32_t kRadioAddressEvent = 1023;

// The kernel's HCI control interface (the constants of its Bluetooth headers).
constexpr int kAfBluetooth = 31;
constexpr int kBtProtoHci = 1;
constexpr unsigned long kHciGetDevList = _IOR('H', 210, int);
constexpr unsigned long kHciGetDevInfo = _IOR('H', 211, int);
constexpr unsigned long kHciSetScan = _IOW('H', 221, int);
constexpr uint32_t kScanInquiry = 0x01;  // discoverable
constexpr uint32_t kScanPage = 0x02;     // connectable
constexpr uint32_t kFlagPageScan = 1u << 3;
constexpr uint32_t kFlagInquiryScan = 1u << 4;

struct SHciDeviceRequest {
  uint16_t id;
  uint32_t option;
};
struct SHciDeviceList {
  uint16_t count;
  SHciDeviceRequest devices[16];
};
struct SHciDeviceInfo {
  uint16_t id;
  char name[8];
  uint8_t address[6];
  uint32_t flags;
  uint8_t type;
  uint8_t features[8];
  uint32_t packetType, linkPolicy, linkMode;
  uint16_t aclMtu, aclPackets, scoMtu, scoPackets;
  uint32_t stats[10];
};

class CSystemBluetoothRadios : public IBluetoothRadios {
 public:
  CSystemBluetoothRadios() : m_socket(::socket(kAfBluetooth, SOCK_RAW | SOCK_CLOEXEC, kBtProtoHci)) {}
  ~CSystemBluetoothRadios() override {
    if (m_socket >= 0) ::close(m_socket);
  }

  std::vector<SRadioState> List() override {
    std::vector<SRadioState> radios;
    SHciDeviceList list {};
    list.count = 16;
    if (m_socket < 0 || ::ioctl(m_socket, kHciGetDevList, &list) < 0) {
      return radios;  // no Bluetooth stack or no adapter
    }
    for (uint16_t i = 0; i < list.count && i < 16; ++i) {
      SHciDeviceInfo info {};
      info.id = list.devices[i].id;
      if (::ioctl(m_socket, kHciGetDevInfo, &info) < 0) {
        continue;  // a radio whose information cannot be read is skipped
      }
      radios.push_back({info.id, RadioAddressText(info.address), (info.flags & kFlagInquiryScan) != 0,
                        (info.flags & kFlagPageScan) != 0});
    }
    return radios;
  }

  bool SetScan(int id, bool discoverable, bool connectable) override {
    SHciDeviceRequest request{static_cast<uint16_t>(id),
                              (discoverable ? kScanInquiry : 0u) | (connectable ? kScanPage : 0u)};
    return m_socket >= 0 && ::ioctl(m_socket, kHciSetScan, &request) == 0;
  }

 private:
  int m_socket;
};

}  // namespace

std::unique_ptr<IBluetoothRadios> MakeSystemBluetoothRadios() { return std::make_unique<CSystemBluetoothRadios>(); }

std::string RadioAddressText(const uint8_t (&littleEndian)[6]) {
  char text[18];
  std::snprintf(text, sizeof text, "%.2x:%.2x:%.2x:%.2x:%.2x:%.2x", littleEndian[5], littleEndian[4],
                littleEndian[3], littleEndian[2], littleEndian[1], littleEndian[0]);
  return text;
}

CBluetoothRadioKeeper* CBluetoothRadioKeeper::GetInstance() {
  return orva::CSingleton<CBluetoothRadioKeeper>::GetInstance();
}

CBluetoothRadioKeeper::CBluetoothRadioKeeper()
    : CBluetoothRadioKeeper(MakeSystemBluetoothRadios(), [] { BroadcastEvent(kRadioAddressEvent, 0, 0); }) {}

CBluetoothRadioKeeper::CBluetoothRadioKeeper(std::unique_ptr<IBluetoothRadios> radios,
                                             std::function<void()> publishAddress)
    : m_radios(std::move(radios)), m_publishAddress(std::move(publishAddress)) {}

CBluetoothRadioKeeper::~CBluetoothRadioKeeper() {
  Stop();
  RestoreRadios();
}

bool CBluetoothRadioKeeper::Start() {
  if (m_thread.joinable() || m_radios->List().empty()) {
    return false;
  }
  m_running = true;
  m_thread = std::thread([this] {
    std::unique_lock<std::mutex> lock(m_wakeLock);
    while (m_running) {
      lock.unlock();
      RunOnce();
      lock.lock();
      m_wake.wait_for(lock, kPassInterval, [this] { return !m_running; });
    }
  });
  return true;
}

void CBluetoothRadioKeeper::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_wakeLock);
    m_running = false;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

void CBluetoothRadioKeeper::SetActive(bool active) {
  m_active = active;
  if (!active) {
    RestoreRadios();
  }
}

std::string CBluetoothRadioKeeper::GetRadioAddress() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_address;
}

void CBluetoothRadioKeeper::RunOnce() {
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_active) {
      return;
    }
    std::vector<SRadioState> radios = m_radios->List();
    for (const SRadioState& radio : radios) {
      if ((!radio.discoverable || !radio.connectable) && m_radios->SetScan(radio.id, true, true)) {
        m_savedStates.emplace(radio.id, radio);  // the first state seen is the one to go back to
      }
    }
    const std::string first = radios.empty() ? std::string() : radios.front().address;
    changed = first != m_address;
    m_address = first;
  }
  if (changed && m_publishAddress) {
    m_publishAddress();
  }
}

void CBluetoothRadioKeeper::RestoreRadios() {
  std::lock_guard<std::mutex> lock(m_lock);
  for (const auto& [id, radio] : m_savedStates) {
    m_radios->SetScan(id, radio.discoverable, radio.connectable);
  }
  m_savedStates.clear();
}
