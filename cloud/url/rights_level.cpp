#include "cloud/url/rights_level.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_readerLock;
std::function<int()> g_reader;

}  // namespace

void SetRightsLevelReader(std::function<int()> reader) {
  std::lock_guard lock(g_readerLock);
  g_reader = std::move(reader);
}

int CurrentRightsLevel() {
  std::function<int()> reader;
  {
    std::lock_guard lock(g_readerLock);
    reader = g_reader;
  }
  return reader ? reader() : 0;
}
