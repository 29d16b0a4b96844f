// The update-assistant plug-in's face as the program binds it: one export that
// gives the assistant, an object called only by its virtual slots 1 (start
// handing the package out) and 2 (fill the progress record); slot 0 is never
// called. The record is 532 bytes; the program reads its first four fields.
#pragma once

#include <cstdint>

struct SKyrApkProgress {
  int32_t succeed_num = 0;
  int32_t failed_num = 0;
  int32_t dispatching_num = 0;  // devices still being served
  int32_t errcode = 0;          // 0 when the counts are valid
  char text[256] = {};
  char detail[256] = {};
  uint32_t value = 0;
};
static_assert(sizeof(SKyrApkProgress) == 532);

class IUpdateAssistantForKyr {
 public:
  virtual void Reserved() = 0;  // slot 0
  // Both paths UTF-8 and NUL-terminated: the package to hand out, the result file to write.
  virtual void StartDistribute(const char* packagePath, const char* resultPath) = 0;
  virtual void QueryProgress(SKyrApkProgress* progress) = 0;

 protected:
  ~IUpdateAssistantForKyr() = default;  // never deleted through this face
};

using GetUpdateAssistantForKyrFunction = IUpdateAssistantForKyr* (*)();
inline constexpr char kGetUpdateAssistantForKyr[] = "GetUpdateAssistantForKyr";
