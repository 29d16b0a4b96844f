// A service record in this computer's Bluetooth service directory, so phones
// find an RFCOMM server by its service class id and learn its channel. The
// record stays registered while the object lives. Nothing is registered where
// no local directory answers (no radio, no Bluetooth daemon). Any thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct SBluetoothService {
  std::string name;
  std::array<uint8_t, 16> classId{};  // in the order the id's text reads
};

class CBluetoothServiceRecord {
 public:
  static std::unique_ptr<CBluetoothServiceRecord> Register(const SBluetoothService& service, uint8_t channel);
  ~CBluetoothServiceRecord();
  CBluetoothServiceRecord(const CBluetoothServiceRecord&) = delete;
  CBluetoothServiceRecord& operator=(const CBluetoothServiceRecord&) = delete;

 private:
  CBluetoothServiceRecord(void* session, void* record) : m_session(session), m_record(record) {}
  void* m_session;
  void* m_record;
};
