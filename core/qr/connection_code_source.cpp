#include "core/qr/connection_code_source.h"

#include <atomic>

namespace {

std::atomic<IConnectionCodeSource*> g_source{nullptr};

}  // namespace

void SetConnectionCodeSource(IConnectionCodeSource* source) { g_source = source; }

std::string CurrentConnectionCode() {
  IConnectionCodeSource* source = g_source.load();
  return source ? source->CurrentConnectionCode() : std::string();
}
