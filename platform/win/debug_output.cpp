#include "platform/win/debug_output.h"

#include <cstdio>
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
  if (Sink()) {
    Sink()(text);
  } else {
    std::fputs(text, stderr);
  }
}

void OutputDebugStringW(const wchar_t* text) {
  if (text != nullptr) {
    OutputDebugStringA(orva::win::ToUtf8(text).c_str());
  }
}
