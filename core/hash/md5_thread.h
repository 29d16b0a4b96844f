// The file checksum worker: the MD5 of one file on a thread of its own, its
// hex digest handed to the completion callback on the user-interface thread
// (empty when the file is missing, empty, unreadable or the task was cancelled).
#pragma once

#include <string>

#include "core/thread/thread_task_ex.h"

namespace util {

class Md5Thread : public ThreadTaskEx {
 public:
  // path in UTF-8; progress, when given, receives the percentage as blocks are read.
  Md5Thread(CallbackBase* completion, std::string path, float* progress = nullptr);

 protected:
  void DoWork() override;

 private:
  std::string m_path;
  float* m_progress;
};

}  // namespace util

// Starts the checksum of a file; handler(0, user, hex digest) runs on the UI
// thread when it is done. False when the worker could not start.
bool StartFileMd5Task(const std::string& path, util::CallbackT::Function handler, void* user);
