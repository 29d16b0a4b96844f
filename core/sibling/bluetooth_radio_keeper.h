// Keeps the local Bluetooth radios discoverable and connectable while the
// phone-connection QR dialog is open, and publishes the first radio's address
// (event 1023) so the connection address can carry it. When the dialog
// closes, every radio the keeper changed is set back to the state it had.
//
// The keeper's thread (started by Start, stopped and joined by Stop or the
// destructor) makes one pass every 500 ms; the dialog flips the active flag
// from the UI thread; the address is read under the keeper's lock. The radios
// are reached through IBluetoothRadios: the system one talks to the kernel's
// Bluetooth stack and finds no radio on a machine without an adapter, so the
// keeper then does nothing and the address stays empty.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SRadioState {
  int id = 0;
  std::string address;  // "00:1a:7d:da:71:13", most significant byte first
  bool discoverable = false;
  bool connectable = false;
};

class IBluetoothRadios {
 public:
  virtual ~IBluetoothRadios() = default;
  virtual std::vector<SRadioState> List() = 0;
  virtual bool SetScan(int id, bool discoverable, bool connectable) = 0;
};

// The kernel's radios through raw HCI control requests.
std::unique_ptr<IBluetoothRadios> MakeSystemBluetoothRadios();

// "%.2x" bytes from the most significant to the least, joined by ':'.
std::string RadioAddressText(const uint8_t (&littleEndian)[6]);

class CBluetoothRadioKeeper {
 public:
  static CBluetoothRadioKeeper* GetInstance();
  CBluetoothRadioKeeper();  // the system's radios, publishing event 1023
  CBluetoothRadioKeeper(std::unique_ptr<IBluetoothRadios> radios, std::function<void()> publishAddress);
  ~CBluetoothRadioKeeper();
  CBluetoothRadioKeeper(const CBluetoothRadioKeeper&) = delete;
  CBluetoothRadioKeeper& operator=(const CBluetoothRadioKeeper&) = delete;

  bool Start();  // false when there is no radio to keep
  void Stop();
  // Set by the QR dialog when it opens and closes; closing sets the radios back.
  void SetActive(bool active);
  std::string GetRadioAddress() const;

  // One pass of the keeper's thread.
  void RunOnce();

 private:
  void RestoreRadios();

  std::unique_ptr<IBluetoothRadios> m_radios;
  std::function<void()> m_publishAddress;
  std::atomic<bool> m_active{false};
  mutable std::mutex m_lock;  // the address, the saved states and the radios
  std::string m_address;
  std::map<int, SRadioState> m_savedStates;  // radios we changed, as they were
  std::mutex m_wakeLock;
  std::condition_variable m_wake;
  bool m_running = false;
  std::thread m_thread;
};
