// CLua_Manager: the classroom Lua host. It owns the sandboxed Lua state whose
// globals are the host functions, one event source per host function that the
// program's windows subscribe to (CLua_Wrapper), the relay that mirrors this
// program's events to the peer computer, and the job thread that runs the
// peer's events in the state.
//
// Threads: subscriptions, relaying and the copy-data handlers run on the UI
// thread; the job thread alone calls into the state, and each host function it
// calls hands its record to the main window by a synchronous message 10031, so
// subscribers run on the UI thread. The manager lives until process exit; the
// frame's close stops the job thread.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/services/frame_services.h"
#include "app/services/routing_services.h"
#include "classroom/lua/lua_event_relay.h"
#include "classroom/lua/lua_host_functions.h"
#include "classroom/lua/lua_job_thread.h"
#include "classroom/lua/lua_sandbox.h"
#include "core/helpers/observable.h"
#include "platform/dui/delegate.h"

class CLua_Manager : public ILuaManager, public ILuaCopyData, public CObserver, private ILuaEventSink {
 public:
  static constexpr UINT kDeliverMessage = 10031;

  // The program's one manager, over the audio program it started, limits from the settings.
  static CLua_Manager* GetInstance();
  CLua_Manager(ILuaLineLink& link, ILuaJobPacing& pacing, SLuaSandboxLimits limits);
  ~CLua_Manager() override;

  // ILuaManager
  void RegisterHostFunctions() override;
  void SetMainWindow(HWND frame) override { m_mainWindow = frame; }
  void RegisterLuaEvent(const std::string& name, CLua_Wrapper* receiver) override;
  void UnregisterLuaEvents(CLua_Wrapper* receiver) override;
  void CallLuaEvent(const std::string& name, const std::string& argument) override;
  std::wstring CurrentCourseId() override { return m_syncCourseId; }
  void SetCurrentCourseId(const std::wstring& id) override { m_syncCourseId = id; }
  void SetScriptFile(const std::wstring& file) override { m_syncCourseTitle = file; }
  void WakeWaiter(const std::wstring& name) override { m_jobs.WakeWaiter(name); }
  void Stop() override { m_jobs.Stop(); }

  // ILuaCopyData: an event message (40001) and a state message (40003) from the peer.
  void HandleLuaCopyData(const std::string& text) override;
  void HandleLuaCopyDataCommand(const std::string& text) override { ProcessStateMessage(text); }

  // A destroyed wrapper: its delegates go.
  void Update(CObservable* subject) override { RemoveDelegate(subject); }

  // Makes the delegate the name's only subscriber; a name without a host function changes nothing.
  void Subscribe(const std::wstring& name, DuiLib::CDelegate delegate);
  void RelayEvent(const std::wstring& name, const std::wstring& argument);
  void SendLineCommand(const std::string& text) override { m_relay.SendLineCommand(text); }
  void ProcessStateMessage(const std::string& text);
  // The job thread's call of one job in the state.
  void CallGlobal(const LuaJob& job);

  int ReceivedSyncId() const { return m_receivedSyncId; }
  const std::wstring& SyncCourseTitle() const { return m_syncCourseTitle; }
  const LuaEventHistory& History() const { return m_relay.History(); }

 private:
  void DeliverLuaEvent(const char* name, LuaEventArgs& args) override;
  void RemoveDelegate(const void* object);

  CLuaSandbox m_sandbox;
  std::map<std::wstring, std::unique_ptr<DuiLib::CEventSource>> m_eventSources;
  std::set<const CObservable*> m_watched;
  std::atomic<HWND> m_mainWindow{nullptr};
  std::atomic<int> m_receivedSyncId{0};
  std::wstring m_syncCourseId;
  std::wstring m_syncCourseTitle;
  CLuaEventRelay m_relay;
  CLuaJobThread m_jobs;
};

// The sandbox's limits as the settings give them.
SLuaSandboxLimits LuaSandboxLimitsFromSettings();
