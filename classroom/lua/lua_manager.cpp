/*
 * Connects the peer's messages, the sandbox and the program's windows. Incoming text becomes jobs,
 * the job thread calls them in the sandbox, and the host function called comes back through
 * DeliverLuaEvent, which sends the record to the main window. Local events take the other way,
 * through the relay. RegisterHostFunctions has to run before subscriptions, as Subscribe ignores
 * names that have no event source.
 */
#include "classroom/lua/lua_manager.h"

#include "app/services/lua_wrapper.h"
#include "app/settings/app_settings.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "platform/win/message_queue.h"

CLua_Manager* CLua_Manager::GetInstance() {
  // Never destroyed: wrappers that go at exit still unregister here.
  static CSonmeshLineLink* const link = new CSonmeshLineLink;
  static CSystemLuaJobPacing* const pacing = new CSystemLuaJobPacing;
  static CLua_Manager* const instance = new CLua_Manager(*link, *pacing, LuaSandboxLimitsFromSettings());
  return instance;
}

CLua_Manager::CLua_Manager(ILuaLineLink& link, ILuaJobPacing& pacing, SLuaSandboxLimits limits)
    : m_sandbox(limits), m_relay(link), m_jobs([this](const LuaJob& job) { CallGlobal(job); }, pacing) {}

// Joins the worker while the sandbox and the event sources it uses still exist.
CLua_Manager::~CLua_Manager() { m_jobs.Stop(); }

void CLua_Manager::RegisterHostFunctions() {
  // A filled map marks the registration as done, so a second call changes nothing.
  if (!m_eventSources.empty()) return;
  if (!m_sandbox.IsOpen()) {
    WriteLog(nullptr, kLogChannelLua, kLogModeDated, L"the Lua state could not be made: no host functions");
    return;
  }
  RegisterLuaHostFunctions(m_sandbox, *this);
  for (const SLuaHostFunction& function : LuaHostFunctions()) {
    m_eventSources[Utf8ToWide(function.name)] = std::make_unique<DuiLib::CEventSource>();
  }
  m_jobs.CreateWaitEvents();
}

void CLua_Manager::RegisterLuaEvent(const std::string& name, CLua_Wrapper* receiver) {
  if (receiver == nullptr) return;
  // The CObservable address is the delegate's identity. Update and UnregisterLuaEvents pass the
  // same base pointer; a CLua_Wrapper address could differ from it and match no delegate.
  const CObservable* watched = receiver;
  // Once per wrapper: each attachment is one more notice at its end.
  if (m_watched.insert(watched).second) receiver->Attach(this);
  Subscribe(Utf8ToWide(name), DuiLib::CDelegate(watched, [receiver](void* args) {
              return receiver->OnLuaEvent(args);
            }));
}

void CLua_Manager::UnregisterLuaEvents(CLua_Wrapper* receiver) {
  if (receiver != nullptr) RemoveDelegate(static_cast<const CObservable*>(receiver));
}

void CLua_Manager::Subscribe(const std::wstring& name, DuiLib::CDelegate delegate) {
  const auto source = m_eventSources.find(name);
  if (source == m_eventSources.end()) return;
  // The latest subscriber replaces the previous one; the relay's history is left as it is.
  source->second->Clear();
  *source->second += std::move(delegate);
}

void CLua_Manager::RemoveDelegate(const void* object) {
  m_watched.erase(static_cast<const CObservable*>(object));
  for (auto& [name, source] : m_eventSources) {
    // Sources that were empty before are passed over, so only a name that loses its subscriber
    // here cuts the history. With A, B, C remembered, removing the subscriber of B leaves A.
    if (source->IsEmpty()) continue;
    *source -= object;
    if (source->IsEmpty()) m_relay.CutHistory(name);
  }
}

// Relayed only: the window that raised the event has acted already.
void CLua_Manager::CallLuaEvent(const std::string& name, const std::string& argument) {
  RelayEvent(Utf8ToWide(name), Utf8ToWide(argument));
}

void CLua_Manager::RelayEvent(const std::wstring& name, const std::wstring& argument) {
  m_relay.RelayEvent(name, argument);
}

void CLua_Manager::HandleLuaCopyData(const std::string& text) {
  if (std::optional<LuaJob> job = ReadLuaEventMessage(text)) m_jobs.Enqueue(std::move(*job));
}

void CLua_Manager::ProcessStateMessage(const std::string& text) {
  std::optional<SLuaStateMessage> state = ReadLuaStateMessage(text);
  if (!state) return;
  // The id is kept even when the message yields no jobs.
  if (state->id) m_receivedSyncId = *state->id;
  for (LuaJob& job : state->jobs) m_jobs.Enqueue(std::move(job));
}

void CLua_Manager::CallGlobal(const LuaJob& job) {
  WriteLog(nullptr, kLogChannelLua, kLogModeDated, L"key:%s,value:%s", Utf8ToWide(job.key).c_str(),
           Utf8ToWide(job.value).c_str());
  m_sandbox.CallGlobal(job.key, job.value);
}

// Runs on the job thread. The synchronous send keeps the worker, and with it the record on its
// stack, in place until the main window has handled the message. Before a main window is set,
// events are dropped.
void CLua_Manager::DeliverLuaEvent(const char* name, LuaEventArgs& args) {
  const HWND main = m_mainWindow.load();
  if (main == nullptr) return;
  const auto source = m_eventSources.find(Utf8ToWide(name));
  if (source == m_eventSources.end()) return;
  ::SendMessage(main, kDeliverMessage, reinterpret_cast<WPARAM>(source->second.get()), reinterpret_cast<LPARAM>(&args));
}

SLuaSandboxLimits LuaSandboxLimitsFromSettings() {
  CAppSettings* settings = GetAppSettings();
  SLuaSandboxLimits limits;
  // Low settings are raised to a floor: 0 gives 256 KB, which is 262144 bytes, and at least 1000
  // instructions.
  limits.memoryBytes = static_cast<size_t>(std::max(settings->ReadInt(setting::kLuaMemoryLimitKB), 256)) * 1024;
  limits.instructionsPerCall = static_cast<uint64_t>(std::max(settings->ReadInt(setting::kLuaInstructionLimit), 1000));
  return limits;
}
