// The world of a phone cloud-file test: a fresh program folder whose settings
// point the content-service SDK at the loopback cloud (content service and
// visitor sessions over one store), the SDK made on the test thread (the
// user-interface thread), the command tree, and a recording phone link that
// hands out fixture slide pictures and records every message to the phones.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/app_settings.h"
#include "core/text/string_convert.h"
#include "core/thread/main_thread_queue.h"
#include "net/cloudfile/cloud_file_phone_link.h"
#include "net/cmds/cmd_mgr.h"
#include "net/cssdk/cssdk_holder.h"
#include "net/proto/PavletCSFileTransferModule.pb.h"
#include "net/proto/PavletTransferModule.pb.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/search_module.h"
#include "tests/support/program_folder.h"

namespace orva::test {

// One cloud-file message a phone received.
struct SPhoneMessage {
  uint32_t userId = 0;
  uint32_t envelopeCommand = 0;
  uint32_t command = 0;  // the cloud-file CommandId
  std::string protoData;
  bool wrappedAsPhonesRead = false;  // Encrypt 1, IsProtoData 1, ProtoDataType 1

  template <typename Message>
  Message As() const {
    Message message;
    message.ParseFromString(protoData);
    return message;
  }
};

// What the phone remote control is asked to do, in order ("send", "received <name>").
class CRecordingPhoneLink : public ICloudFilePhoneLink {
 public:
  void SendToPhone(uint32_t userId, uint32_t commandId, const std::string& commonData) override {
    PavletTransfer transfer;
    PavletCSFileTransfer inner;
    SPhoneMessage message;
    message.userId = userId;
    message.envelopeCommand = commandId;
    if (transfer.ParseFromString(commonData) && inner.ParseFromString(transfer.transferdata())) {
      message.command = inner.commandid();
      message.protoData = inner.protodata();
      message.wrappedAsPhonesRead =
          transfer.encrypt() == 1 && transfer.isprotodata() == 1 && transfer.protodatatype() == 1;
    }
    sent.push_back(message);
    events.push_back("send");
  }
  void OnCloudFileReceived(const std::string& fileName, const std::string& randomId, uint32_t fileType) override {
    received.push_back({fileName, randomId, fileType});
    events.push_back("received " + fileName);
  }
  std::wstring GetSlideImagePath(uint32_t fileType, uint32_t index) override {
    const auto found = paths.find({fileType, index});
    return found == paths.end() ? std::wstring() : found->second;
  }

  struct SReceived {
    std::string name;
    std::string randomId;
    uint32_t fileType;
  };
  std::vector<SPhoneMessage> sent;
  std::vector<SReceived> received;
  std::vector<std::string> events;
  std::map<std::pair<uint32_t, uint32_t>, std::wstring> paths;
};

class CloudFileTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    util::detail::MainThreadFuncQueue::Instance();
    const std::wstring base = Utf8ToWide(m_server.SecureUrl("/v0.1"));
    GetAppSettings()->WriteString(setting::kContentServiceBase, base);
    GetAppSettings()->WriteString(setting::kContentServiceCdnBase, base);
    GetAppSettings()->WriteString(setting::kVisitorSessionBase, Utf8ToWide(m_server.SecureUrl("")));
    ASSERT_TRUE(CreateCssdkInstance());
    InstallCloudFilePhoneLink(&m_phones);
  }
  void TearDown() override {
    ReleaseCssdkInstance();
    InstallCloudFilePhoneLink(nullptr);
    ProgramFolderTest::TearDown();
  }

  // The CommonData of a command 48 from a phone carrying a cloud-file command.
  static std::string Transfer(uint32_t command, const std::string& protoData, uint32_t isProtoData = 1,
                              uint32_t protoDataType = 1) {
    PavletCSFileTransfer inner;
    inner.set_commandid(command);
    inner.set_protodata(protoData);
    PavletTransfer transfer;
    transfer.set_encrypt(1);
    transfer.set_transferdata(inner.SerializeAsString());
    if (isProtoData != 0) transfer.set_isprotodata(isProtoData);
    transfer.set_protodatatype(protoDataType);
    return transfer.SerializeAsString();
  }
  // On a thread of its own, as the packet processor's thread hands commands
  // over; what the command raises is raised here.
  void FromPhone(uint32_t userId, const std::string& commonData, int64_t socket = 11) {
    cmds::SCommandSource source;
    source.socket = socket;
    source.controllerId = userId;
    std::exception_ptr raised;
    std::thread packets([&] {
      try {
        m_commands.Notify(cmds::CmdMgr::kFileTransferCommand, source, commonData);
      } catch (...) {
        raised = std::current_exception();
      }
    });
    packets.join();
    if (raised) std::rethrow_exception(raised);
  }
  bool PumpUntilSent(size_t count) {
    return PumpUntil([&] { return m_phones.sent.size() >= count; });
  }
  std::wstring Fixture(const std::string& name, const std::string& bytes) const {
    std::ofstream(Root() / name, std::ios::binary) << bytes;
    return Utf8ToWide((Root() / name).string());
  }
  std::filesystem::path Received(const std::string& name) const { return Home() / "Cache" / "RecvFiles" / name; }

  cloudsim::CloudServer m_server;
  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::ContentModule& m_content = m_server.AddModule<cloudsim::ContentModule>(m_store);
  cloudsim::SearchModule& m_sessions = m_server.AddModule<cloudsim::SearchModule>(m_store);
  CRecordingPhoneLink m_phones;
  cmds::CmdMgr m_commands;
};

}  // namespace orva::test
