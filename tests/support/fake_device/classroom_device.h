// One fake classroom device on the classroom bus: joins the hub under its id,
// announces {"deviceId", "deviceIp", "versionName"}, takes the package the hub
// sends, checks its size and MD5, and reports state 2, paced "progress" and
// state 4 (or 32 with "errorCode" 1000 for a bad file). Asked to upgrade, it
// reports 8, then 16 with its new "versionName", or 32 with the error code it
// was given. It can drop its link once this much of the first file came, and
// come back (announcing itself again in state 1) a moment later, or stop
// taking the file midway, so that the run stays dispatching until the test ends it.
// Link events arrive on the link's reader thread; Run waits on the main thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "platform/maker/actora/wire/hub_link.h"

struct ClassroomDeviceOptions {
  uint16_t port = 0;
  std::string deviceId;
  std::string ip = "127.0.0.1";
  std::string versionName;
  std::string newVersionName;
  int32_t errorCode = 0;          // set: the upgrade fails with it
  int64_t dropAfterBytes = -1;    // drop the link once this much of the first file came
  bool reconnect = false;         // link up again after the drop
  int paceMs = 0;                 // pause after each piece of the file
  int64_t holdAfterBytes = -1;    // once this much of the first file came, take no more of it
  std::string folder;             // where the package and the event log go
};

class CClassroomDevice : public orva::actora::IHubLinkEvents {
 public:
  explicit CClassroomDevice(ClassroomDeviceOptions options);
  ~CClassroomDevice() override;
  int Run();  // until the process is told to end

 private:
  bool LinkUp();
  void Report(Json::Value data);
  void Note(const std::string& line);
  void OnBusMessage(const orva::actora::BusMessage& message) override;
  void OnFileBegin(const Json::Value& description) override;
  void OnFileData(const char* data, size_t length) override;
  void OnFileEnd() override;
  void OnFileCancel() override;
  void OnLinkClosed() override;

  ClassroomDeviceOptions m_options;
  orva::actora::CHubLink m_link;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_dropped = false;
  bool m_linkClosed = false;
  bool m_dropDone = false;
  std::ofstream m_file;
  std::string m_path;
  bool m_receiving = false;
  int64_t m_expectedSize = 0;
  std::string m_expectedMd5;
  int64_t m_received = 0;
  int m_lastReported = -1;
};
