#include "platform/win/debug_output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/win/utf8.h"

namespace {

std::mutex& SinkLock() {
  static std::mutex lock;
  return lock;
}

DebugOutputSink& Sink() {
  static DebugOutputSink sink;
  return sink;
}

bool DeveloperWatchesStandardError() {
  const char* setting = std::getenv("ORVASHOW_DEBUG_OUTPUT");
  return setting != nullptr && *setting != '\0' && std::strcmp(setting, "0") != 0;
}

}  // namespace

void SetDebugOutputSink(DebugOutputSink sink) {
  std::lock_guard lock(SinkLock());
  Sink() = std::move(sink);
}

void OutputDebugStringA(const char* text) {
  if (text == nullptr) {
    return;
  }
  std::lock_guard lock(SinkLock());
  if (Sink()) Sink()(text);
  if (DeveloperWatchesStandardError()) {
    const size_t length = std::strlen(text);
    std::fputs(text, stderr);
    if (length == 0 || text[length - 1] != '\n') std::fputc('\n', stderr);
  }
}

void OutputDebugStringW(const wchar_t* text) {
  if (text != nullptr) {
    OutputDebugStringA(orva::win::ToUtf8(text).c_str());
  }
}
