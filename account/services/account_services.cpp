// The stand-ins for the later subsystems, and the ones they install.
#include "account/services/config_command_manager.h"
#include "account/services/least_cloud_file.h"

namespace {

class CIdleConfigCommandManager : public IConfigCommandManager {
 public:
  void ResetLaserPenRight() override {}
  void RequestIsAuth(const std::wstring&) override {}
  DuiLib::CEventSource& RightsAnswered() override { return m_answered; }
  bool HasVipEntries() override { return false; }

 private:
  DuiLib::CEventSource m_answered;
};

template <typename Interface>
Interface*& Installed() {
  static Interface* installed = nullptr;
  return installed;
}

template <typename Interface, typename Idle>
Interface& InstalledOrIdle() {
  static Idle idle;
  Interface* installed = Installed<Interface>();
  return installed != nullptr ? *installed : idle;
}

}  // namespace

IConfigCommandManager& ConfigCommandManager() {
  return InstalledOrIdle<IConfigCommandManager, CIdleConfigCommandManager>();
}
void InstallConfigCommandManager(IConfigCommandManager* manager) {
  Installed<IConfigCommandManager>() = manager;
}

IZVCloudFileCache& ZVCloudFile() { return InstalledOrIdle<IZVCloudFileCache, CLeastCloudFile>(); }
void InstallZVCloudFile(IZVCloudFileCache* cache) { Installed<IZVCloudFileCache>() = cache; }
