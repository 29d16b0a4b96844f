#include "platform/dui/resource_misses.h"

#include <algorithm>
#include <mutex>

#include "platform/win/debug_output.h"

namespace DuiLib {

namespace {

struct Record {
  std::mutex mutex;
  std::vector<std::wstring> misses;
};

Record& Misses() {
  static Record record;
  return record;
}

}  // namespace

void CResourceMisses::Report(const std::wstring& what) {
  Record& record = Misses();
  {
    std::lock_guard lock(record.mutex);
    if (std::find(record.misses.begin(), record.misses.end(), what) != record.misses.end()) return;
    record.misses.push_back(what);
  }
  OutputDebugStringW((L"Missing resource: " + what + L"\n").c_str());
}

std::vector<std::wstring> CResourceMisses::List() {
  Record& record = Misses();
  std::lock_guard lock(record.mutex);
  return record.misses;
}

void CResourceMisses::Clear() {
  Record& record = Misses();
  std::lock_guard lock(record.mutex);
  record.misses.clear();
}

}  // namespace DuiLib
