#include "app/services/modular_detection.h"

#include "app/services/frame_services.h"

bool CModularDetection::Subscribe(const std::wstring& module, Callback completed, Callback checked) {
  m_subscriptions[module] = SCallbacks{std::move(completed), std::move(checked)};
  ModuleCatalogSlot::Get().QueueCheck(module);
  return IsModuleInstalled(module);
}

void CModularDetection::OnModuleChecked(const std::wstring& module, bool completed) {
  auto found = m_subscriptions.find(module);
  if (found == m_subscriptions.end()) return;
  const Callback& callback = completed ? found->second.completed : found->second.checked;
  if (callback) callback(module);
}

bool IsModuleInstalled(const std::wstring& module) { return ModuleCatalogSlot::Get().IsModuleInstalled(module); }
