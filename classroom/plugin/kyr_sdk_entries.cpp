#include "classroom/plugin/kyr_sdk_entries.h"

#include "platform/win/dynamic_library.h"

namespace {

struct SEntryBinding {
  const char* name;
  bool required;
  void (*bind)(SKyrSdkEntries&, FARPROC);
};

template <auto Member>
void Bind(SKyrSdkEntries& entries, FARPROC address) {
  entries.*Member = reinterpret_cast<std::remove_reference_t<decltype(entries.*Member)>>(address);
}

constexpr SEntryBinding kBindings[] = {
    {"KyrInit", true, &Bind<&SKyrSdkEntries::init>},
    {"KyrSetCallback", true, &Bind<&SKyrSdkEntries::setCallback>},
    {"KyrSetInvokePavletMethodCallback", true, &Bind<&SKyrSdkEntries::setInvokePavletMethodCallback>},
    {"KyrOnStart", true, &Bind<&SKyrSdkEntries::onStart>},
    {"KyrOnClick", true, &Bind<&SKyrSdkEntries::onClick>},
    {"KyrOnPageIndexChange", true, &Bind<&SKyrSdkEntries::onPageIndexChange>},
    {"KyrOnRecvExamEvent", true, &Bind<&SKyrSdkEntries::onRecvExamEvent>},
    {"KyrGetOnlineStudents", true, &Bind<&SKyrSdkEntries::getOnlineStudents>},
    {"KyrInvokeNativeMethod", true, &Bind<&SKyrSdkEntries::invokeNativeMethod>},
    {"KyrInvokeKyrMethod", true, &Bind<&SKyrSdkEntries::invokeKyrMethod>},
    {"KyrSendCmd", false, &Bind<&SKyrSdkEntries::sendCmd>},
    {"KyrRelease", true, &Bind<&SKyrSdkEntries::release>},
    {"KyrStop", true, &Bind<&SKyrSdkEntries::stop>},
    {"KyrUnInit", true, &Bind<&SKyrSdkEntries::unInit>},
};

}  // namespace

SKyrSdkEntries BindKyrSdkEntries(HMODULE module, const char** missing) {
  SKyrSdkEntries entries;
  for (const SEntryBinding& binding : kBindings) {
    FARPROC address = ::GetProcAddress(module, binding.name);
    if (address == nullptr && binding.required) {
      if (missing != nullptr) *missing = binding.name;
      return SKyrSdkEntries{};
    }
    binding.bind(entries, address);
  }
  return entries;
}
