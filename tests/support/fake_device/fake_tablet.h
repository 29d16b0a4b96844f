// One fake classroom tablet: logs in with its device uid, reports an installed version,
// stores a received package under its own folder (by its bare name only) and checks it
// against the announced MD5, and answers install commands with a configured result. It
// can drop its link part-way through the first transfer and link up again, or freeze
// there (the whole process stops until it is continued), and notes a transfer whose
// link ended before the file did as cut. Link events
// arrive on the link's reader thread; Run waits on the main thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include <json/json.h>

#include "platform/maker/peerkit/device_link.h"

struct evp_md_ctx_st;

struct TabletOptions {
  uint16_t port = 0;
  std::string mac;
  std::string package;
  int32_t installedVersion = 0;
  int32_t installResult = 0;
  int64_t dropAfterBytes = -1;  // close the link once this much of the first file came
  bool reconnect = false;       // link up again after the drop
  int64_t freezeAfterBytes = -1;  // stop the process (SIGSTOP) once this much of the first file came
  std::string folder;           // where packages and the event log go
};

class FakeTablet {
 public:
  explicit FakeTablet(TabletOptions options);
  ~FakeTablet();
  int Run();  // until the process is told to end

 private:
  bool LinkUp();
  void OnCmd(uint64_t sessionId, const std::string& text);
  void OnFileBegin(uint64_t sessionId, uint64_t size, const std::string& description, const std::string& name);
  void OnFileData(uint64_t sessionId, const char* data, size_t length);
  void OnFileEnd(uint64_t sessionId);
  void Reply(const char* cmd, Json::Value data);
  void Note(const std::string& line);

  TabletOptions m_options;
  std::unique_ptr<peerkitsdk::DeviceLink> m_link;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_dropRequested = false;
  bool m_dropped = false;
  // The transfer the drop broke: the link's reader may still hand over its rest
  // before the link is closed, and a broken link delivers none of it.
  bool m_transferCut = false;
  bool m_inTransfer = false;  // a file began and neither ended nor was cancelled
  bool m_frozen = false;
  bool m_closing = false;
  std::ofstream m_file;
  evp_md_ctx_st* m_md5 = nullptr;
  uint64_t m_received = 0;
  std::string m_expectedMd5;
  int32_t m_offeredVersion = 0;
  bool m_packageOk = false;
};
