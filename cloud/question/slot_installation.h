// An object installed in a service slot for as long as its installation
// lives, unless another implementation (a test's) is installed already:
// releasing the installation puts the slot's default back while the object
// is still the one installed, then deletes the object.
#pragma once

#include <memory>

template <typename Slot, typename Service>
std::shared_ptr<void> InstallInSlot(std::unique_ptr<Service> made) {
  if (Slot::IsInstalled()) return nullptr;
  Service* service = made.release();
  Slot::Install(service);
  return std::shared_ptr<void>(service, [](void* installed) {
    auto* own = static_cast<Service*>(installed);
    if (&Slot::Get() == own) Slot::Install(nullptr);
    delete own;
  });
}
