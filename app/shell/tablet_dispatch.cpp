#include "app/shell/tablet_dispatch.h"

#include "app/services/progress_updating_ui.h"
#include "core/log/log.h"
#include "platform/win/dynamic_library.h"
#include "updatebus/update_assistant.h"

namespace {

using AssistantFactory = assistantOrvane::kyr::UpdateAssistantInterface* (*)();

// The factory's exported name, as the library's symbol map lists it.
constexpr char kFactorySymbol[] = "_ZN15assistantOrvane3kyr23CUpdateAssistantFactory11GetInstanceEv";

}  // namespace

assistantOrvane::kyr::UpdateAssistantInterface* CTandrelTabletAppUpdater::Assistant() {
  if (m_loaded) return m_assistant;
  m_loaded = true;
  HMODULE library = LoadLibrary(m_library.c_str());
  auto factory = library ? reinterpret_cast<AssistantFactory>(GetProcAddress(library, kFactorySymbol)) : nullptr;
  m_assistant = factory ? factory() : nullptr;
  return m_assistant;
}

STabletDispatchProgress CTandrelTabletAppUpdater::GetProgress() {
  assistantOrvane::kyr::UpdateAssistantInterface* assistant = Assistant();
  if (assistant == nullptr) return {0, 0, 0, kNoUpdateAssistant};
  const assistantOrvane::kyr::DispatchProgress progress = assistant->QueryProgress();
  return {progress.succeed_num, progress.failed_num, progress.dispatching_num, progress.errcode};
}

void ShowTabletDispatch(bool downloadNow) {
  ITabletAppUpdater& updater = TabletAppUpdaterSlot::Get();
  if (!downloadNow || updater.IsUpdateEnabled()) return;
  const STabletDispatchProgress progress = updater.GetProgress();
  if (progress.result != 0 || progress.dispatching <= 0) return;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"DispatchProgress:succeed_num:%d failed_num:%d dispatching_num:%d",
           progress.succeeded, progress.failed, progress.dispatching);
  ProgressUpdatingUISlot::Get().Show();
}
