// Every packet a phone sends passes through the one CPacketProcessor. The
// transports call OnProcessPacket on their I/O threads; it only classifies,
// filters and copies the packet into a queue and signals the processing
// thread, which takes the whole queue at each wake-up and handles the packets
// one at a time in arrival order. It waits on that signal only (no polling);
// the same signal asks it to tell every phone the tools it may show.
//
// A binary packet goes to the handler of its major type (a table later parts
// of the program fill; 1 logon and 7 heartbeat are here). A protobuf envelope
// is a register (16), a status or heartbeat, a cloud-file command for the
// command manager, or a transfer carrying a binary packet, perhaps in parts,
// which is dispatched like a bare one. Until a connection has logged on with
// the connection code, only its logon and register are handled; a protobuf
// connection then acts only under the controller id it logged on under.
//
// Init starts the heartbeat manager and the thread; Stop (and the destructor)
// ends the thread and joins it. Close callbacks come from the transports'
// threads with no transport lock held; a close is queued behind the
// connection's packets and handled on the processing thread (on the caller's
// before Init and after Stop, which also handles the closes still queued).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "net/cmds/cmd_mgr.h"
#include "platform/win/win_types.h"
#include "remote/packet/common_protocol.h"
#include "remote/processor/mobile_command_filter.h"
#include "remote/processor/phone_logon.h"
#include "remote/processor/phone_packet_types.h"
#include "remote/processor/phone_sessions.h"
#include "remote/processor/received_files.h"
#include "remote/processor/subject_tool_catalogue.h"
#include "remote/processor/tools/image_control.h"
#include "remote/processor/tools/phone_tools.h"

class CPacketProcessor {
 public:
  using MajorHandler = std::function<void(SPhonePacket& packet)>;

  static CPacketProcessor* GetInstance();
  CPacketProcessor();
  ~CPacketProcessor();
  CPacketProcessor(const CPacketProcessor&) = delete;
  CPacketProcessor& operator=(const CPacketProcessor&) = delete;

  void Init();
  void Stop();

  void OnProcessPacket(PhoneSocket socket, int connectionKind, const uint8_t* packet);
  void OnClientClosed(PhoneSocket socket, int connectionKind);

  // Installs the handler of a major type; before Init.
  void SetMajorHandler(uint32_t major, MajorHandler handler);

  void ProcessOnePacket(const QueuedPacket& packet);
  void DispatchBinaryPacket(SPhonePacket& packet);

  // Major 2: refused while the frame opens a presentation, else by minor type.
  void DispatchPPTPacket(SPhonePacket& packet);
  // 2/1: one presentation command, answered 2/8 to every phone.
  void PPTControl(SPhonePacket& packet);
  // 2/11 and 2/12: the tool bar's subject tools and the interactive classroom.
  void SubjectToolsControl(SPhonePacket& packet);
  void InteractClassControl(SPhonePacket& packet);
  // 3/20 and 3/24 to the phone of uid, or to every phone for 0.
  void PushToolVisibility(uint32_t uid);
  // The classroom plug-in has told its tools: the processing thread tells every phone. Any thread.
  void RequestToolVisibilityPush();
  CSubjectToolCatalogue& SubjectTools() { return m_subjectTools; }
  // The presentation catch-up of a phone that just logged on.
  void SendPresentationState(uint32_t uid);
  // The classroom name of the settings file, kept once read.
  std::wstring ReadConfigClassName();
  const CStartedFiles& StartedFiles() const { return m_startedFiles; }
  // The main frame starts a slide show: the titles named the last show's subject tools.
  void ResetToolStates() {
    m_tools.ResetToolStates();
    m_subjectTools.ClearTitles();
  }
  CPhoneTools& Tools() { return m_tools; }
  CPhoneImageControl& Images() { return m_images; }
  void OpenImageCtrlDlg(const std::wstring& name) { m_images.OpenImageCtrlDlg(name); }
  // The navigation commands' clock in milliseconds; before Init.
  void SetClockSource(std::function<DWORD()> clock) { m_clock = std::move(clock); }

 private:
  void PacketLoop();
  void ProcessBinary(const QueuedPacket& packet);
  void ProcessEnvelope(const QueuedPacket& packet);
  bool EnvelopeAllowed(const QueuedPacket& packet, const tagProtoRecvNodeInfo& record, bool admitted) const;
  bool HandledAsCloudFileCommand(const QueuedPacket& packet, const tagProtoRecvNodeInfo& record,
                                 const std::string& commonData);
  bool AnswerRegister(const QueuedPacket& packet, const tagProtoRecvNodeInfo& record, const std::string& secureCode);
  static void UnregisterOwnUser(const QueuedPacket& packet, uint32_t uid);
  std::optional<std::vector<uint8_t>> CarriedPacket(const QueuedPacket& packet, const tagProtoRecvNodeInfo& record,
                                                    const std::string& payload, bool admitted);
  void ProcessUserData(SPhonePacket& packet);
  void CatchUpNewPhone(const SPhonePacket& packet);
  void SendOtherPhones(uint32_t uid, bool& goOn);
  void Rename(const SPhonePacket& packet);
  void ChangeRole(const SPhonePacket& packet);
  void HandOverAccount(const SPhonePacket& packet);
  void ProcessDownloadRequest(SPhonePacket& packet);
  void ProcessActionSyncData(SPhonePacket& packet);
  void SyncSlideImgRequest(SPhonePacket& packet);
  void ProcessFileTransferData(SPhonePacket& packet);
  void CheckRecvFileExists(SPhonePacket& packet);
  void ProcessHeartbeat(SPhonePacket& packet);
  void HandleClose(PhoneSocket socket, int connectionKind);
  bool Admits(const SPhonePacket& packet) const;

  CMobileCommandFilter m_filter;
  CPhoneSessions m_sessions;
  CPhoneLogon m_logon{m_sessions};
  std::shared_ptr<cmds::CmdMgr> m_commands = std::make_shared<cmds::CmdMgr>();
  std::map<uint32_t, MajorHandler> m_handlers;
  std::map<uint32_t, MajorHandler> m_pptHandlers;
  CPhoneTools m_tools;
  CPhoneImageControl m_images;
  CStartedFiles m_startedFiles;
  CSubjectToolCatalogue m_subjectTools;
  std::wstring m_className;
  std::function<DWORD()> m_clock;
  DWORD m_navigationClock = 0;
  bool m_navigationClockSet = false;

  std::mutex m_queueLock;
  std::condition_variable m_wake;
  std::deque<std::unique_ptr<QueuedPacket>> m_queue;
  bool m_stop = false;
  // Between Init and Stop: a close is queued, else handled on the caller's thread.
  bool m_running = false;
  bool m_toolVisibilityPending = false;
  std::thread m_thread;
};

// Files the phone's cloud-file commands fetched: kind 1 is a picture a
// phone's batch announced, kind 5 opens as a presentation; flag is always 0
// from there.
void OpenPhoneFile(const std::string& name, const std::string& unused, CPacketProcessor* processor, int kind,
                   int flag);
