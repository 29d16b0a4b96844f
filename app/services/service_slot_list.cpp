#include "app/services/service_slot.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

struct SListedSlot {
  std::string name;
  bool (*isInstalled)();
};

// Filled while the program loads, before any thread but the first runs.
std::vector<SListedSlot>& Slots() {
  static std::vector<SListedSlot> slots;
  return slots;
}

// The tag's name as the source spells it, without the pointer it came as.
std::string Readable(const std::type_info& tagPointer) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(tagPointer.name(), nullptr, nullptr, &status), &std::free);
  std::string readable = status == 0 && name ? std::string(name.get()) : std::string(tagPointer.name());
  if (readable.ends_with('*')) readable.pop_back();
  return readable;
}

}  // namespace

bool CServiceSlotList::Add(const std::type_info& tag, bool (*isInstalled)()) {
  Slots().push_back({Readable(tag), isInstalled});
  return true;
}

std::vector<std::string> CServiceSlotList::AtDefault() {
  std::vector<std::string> names;
  for (const SListedSlot& slot : Slots()) {
    if (!slot.isInstalled()) names.push_back(slot.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

size_t CServiceSlotList::Count() { return Slots().size(); }
