// What a host sees of the update library: one update-assistant object from the factory,
// driven through eight operations, and the 532-byte progress record it polls. Texts are
// 8-bit and NUL-terminated; paths are UTF-8. The object is process-wide and never
// destroyed; its operations are meant for one host thread, while the work goes on on the
// library's own threads. Hosts bind the classes below by their decorated names, so their
// special members are defined in the library, not inline.
#pragma once

#include <cstddef>
#include <cstdint>

#include "updatebus/export.h"

namespace assistantOrvane::kyr {

struct DispatchProgress {
  int32_t succeed_num;      // done with error 0
  int32_t failed_num;       // done with another error
  int32_t dispatching_num;  // not done
  int32_t errcode;          // 0, or -201 when there is no job
  char package_name[256];
  char version_name[256];
  int32_t version_code;
};
static_assert(sizeof(DispatchProgress) == 532);
static_assert(offsetof(DispatchProgress, package_name) == 16);
static_assert(offsetof(DispatchProgress, version_name) == 272);
static_assert(offsetof(DispatchProgress, version_code) == 528);

constexpr int32_t kDispatchOk = 0;
constexpr int32_t kPackageUnreadable = -200;
constexpr int32_t kJobNotRecorded = -14;
constexpr int32_t kNoJob = -201;

class TANDREL_EXPORT UpdateAssistantInterface {
 public:
  UpdateAssistantInterface();
  UpdateAssistantInterface(const UpdateAssistantInterface&);
  UpdateAssistantInterface& operator=(const UpdateAssistantInterface&);

  virtual bool Start(const char* name, const char* ip, uint16_t port, uint16_t broadcastPort) = 0;
  virtual bool OpenRecordDb(const char* folder) = 0;
  virtual void InitLog(const char* logDir, const char* sdkLogPath) = 0;
  virtual int32_t DispatchApk(const char* apkPath, const char* resultFilePath) = 0;
  virtual DispatchProgress QueryProgress() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;

 protected:
  ~UpdateAssistantInterface() = default;  // hosts never destroy the object
};

class TANDREL_EXPORT CUpdateAssistantFactory {
 public:
  static UpdateAssistantInterface* GetInstance();
  CUpdateAssistantFactory& operator=(const CUpdateAssistantFactory&);
};

}  // namespace assistantOrvane::kyr
