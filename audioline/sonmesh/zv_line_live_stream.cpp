/*
 * Passes the engine's calls on to the live-stream module and routes its callbacks to two
 * process-wide targets, the notify window and the data sink. The callbacks carry no context
 * argument, so the targets are globals that all instances share. Load comes first; Initialise then
 * registers the notify callback and Receive the data callback.
 */
#include "audioline/sonmesh/zv_line_live_stream.h"

#include <atomic>
#include <mutex>

#include "audioline/sonmesh/copy_data_sender.h"
#include "audioline/sonmesh/live_stream_reports.h"
#include "audioline/sonmesh/report_codes.h"
#include "audioline/sonmesh/trace.h"

namespace ZVLineWin {

namespace {

constexpr const char* kExports[] = {"InitNetworkEnv",         "SetNotifyCallback", "SetHandleDataFNCallback",
                                    "SendLiveData",           "RequestLiveClientState", "UninitNetworkEnv"};

std::atomic<HWND> g_notifyWindow{nullptr};
std::mutex g_sinkMutex;
IZvLiveStreamDataIn* g_dataSink = nullptr;

}  // namespace

void CZVLineLiveStream::Load() {
  m_initialised = false;
  SetDataSink(nullptr);
  m_module.Load();
  if (!m_module.IsLoaded()) {
    Trace("live-stream library missing: " + m_module.Error());
    return;
  }
  // A missing export is only traced. The calls that depend on one test for it again.
  for (const char* name : kExports) {
    if (!m_module.HasExport(name)) {
      Trace(std::string("live-stream library lacks ") + name);
    }
  }
}

bool CZVLineLiveStream::Initialise(const std::string& name, int a, uint32_t b, uint32_t c) {
  // Without the export m_initialised keeps its value, which is false after Load.
  if (m_module.HasExport("InitNetworkEnv")) {
    m_initialised = m_module.InitNetworkEnv(name.c_str(), a, b, c);
  }
  m_module.SetNotifyCallback(&OnNotify);
  return m_initialised;
}

bool CZVLineLiveStream::Send(int type, const char* data, int length) {
  return m_module.SendLiveData(type, data, length);
}

bool CZVLineLiveStream::Receive(IZvLiveStreamDataIn* sink) {
  if (!m_module.HasExport("SetHandleDataFNCallback")) {
    return false;
  }
  // Set before the callback is registered, so that the first message already finds its receiver.
  SetDataSink(sink);
  return m_module.SetHandleDataFNCallback(&OnData);
}

bool CZVLineLiveStream::RequestState() { return m_module.RequestLiveClientState(); }

void CZVLineLiveStream::Uninitialise() {
  if (m_module.HasExport("UninitNetworkEnv")) {
    m_initialised = false;
    m_module.UninitNetworkEnv();
  }
}

void CZVLineLiveStream::Release() {
  // Cleared first, so that messages arriving while the library shuts down are dropped.
  SetDataSink(nullptr);
  Uninitialise();
  m_module.Forget();
}

void CZVLineLiveStream::SetNotifyWindow(HWND window) { g_notifyWindow = window; }

HWND CZVLineLiveStream::NotifyWindow() { return g_notifyWindow; }

void CZVLineLiveStream::SetDataSink(IZvLiveStreamDataIn* sink) {
  std::lock_guard lock(g_sinkMutex);
  g_dataSink = sink;
}

bool CZVLineLiveStream::OnNotify(const char* text) {
  SendCopyData(g_notifyWindow, kReportLiveNotify, NotifyReport(text ? text : ""));
  return true;
}

bool CZVLineLiveStream::OnData(int type, const char* data, int length) {
  // Held throughout OnLiveData, which is what makes SetDataSink wait. The mutex is not recursive,
  // so a sink must not call SetDataSink from inside OnLiveData.
  std::lock_guard lock(g_sinkMutex);
  if (g_dataSink && data && length >= 0) {
    g_dataSink->OnLiveData(type, data, length);
  }
  return true;
}

}  // namespace ZVLineWin
