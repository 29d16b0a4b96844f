// A phone logged on over a recording LAN transport, the in-memory presentation
// host with a controller that the phone handlers use as the processing
// thread's own, the English language table, and packets handed to a
// processor of the test's own on the test's thread, as the processing thread
// hands them on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "platform/pptcom/presentation_host.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/sink/ppt_event_handler.h"
#include "core/qr/connection_qr_code.h"
#include "platform/net/stream_listener.h"
#include "remote/processor/connection_code.h"
#include "remote/processor/packet_processor.h"
#include "remote/service/phone_link_service.h"
#include "remote/processor/phone_neighbours.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/remote/packet/packet_test_support.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"

namespace orva::test {

// The host neighbour: the test's controller, and a count of the shows stopped.
struct STestPresentationHost : IPhonePresentationHost {
  CPPTController* controller = nullptr;
  int stops = 0;
  CPPTController* Controller() override { return controller; }
  bool StopPlay() override { return ++stops > 0; }
  bool CheckPresentationState() override { return true; }
  bool ObtainVideoList() override { return true; }
  bool PostShownNotesCommand() override { return true; }
  bool SyncPPTInfo(bool) override { return true; }
};

struct STestClassroom : IPhoneClassroom {
  bool opening = false;
  bool toolbar = false;
  std::wstring question;
  std::vector<std::wstring> players;
  bool IsPresentationOpening() override { return opening; }
  bool HasScreenToolbar() override { return toolbar; }
  std::wstring GetKyrToolMetadataPath() override { return question; }
  void RunAnimatedImagePlayer(const std::wstring& argument) override { players.push_back(argument); }
};

// The zero-ended text of a packet from a byte offset.
inline std::string TextAt(const std::vector<uint8_t>& packet, size_t offset) {
  std::string text;
  for (size_t i = offset; i < packet.size() && packet[i] != 0; ++i) text += char(packet[i]);
  return text;
}

struct SAnswer28 {
  uint32_t command = 0;
  uint32_t result = 0;
  std::string text;
  bool operator==(const SAnswer28&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SAnswer28& answer) {
  return out << "(" << answer.command << ", " << answer.result << ", \"" << answer.text << "\")";
}

// The whole phone link started over loopback, with a relay when given its
// parts, and the connection code a phone reads from the connection address.
struct SLoopbackLink {
  std::unique_ptr<CPhoneLinkService> link;
  std::string code;
};

inline SLoopbackLink StartLoopbackLink(std::optional<SRelayLinkParts> relay = std::nullopt) {
  auto loopback = [] { return CStreamListener::ListenTcp(0, true); };
  SLoopbackLink started{
      std::make_unique<CPhoneLinkService>(SPhoneLinkParts{loopback, loopback}, std::move(relay)), {}};
  started.link->Start();
  SConnectionInfo info;
  info.connectionCode = CConnectionCode::GetInstance()->Current();
  started.code = phone::CodeFromAddress(BuildConnectionAddress(info));
  return started;
}

// The in-memory host, its controller as the phone handlers' own, the
// neighbours' doubles and the English language table.
class PresentationHostTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_hSlideShowWnd = nullptr;
    g_bPPTSavePending = false;
    g_nShowSlideIndex = 0;
    g_nLastSelectedSlideIndex = 0;
    g_fOfficeVersion = 0.0f;
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR "language", L"en_US"));
    PowerPoint::CPresentationHost::Install();
    host = PowerPoint::CPresentationHost::Running();
    app = host->Application();
    controller = std::make_unique<CPPTComController>();
    presentationHost->controller = controller.get();
    PhonePresentationHost::Install(presentationHost);
    PhoneClassroom::Install(classroom);
  }
  void TearDown() override {
    PhonePresentationHost::Install(nullptr);
    PhoneClassroom::Install(nullptr);
    g_hSlideShowWnd = nullptr;
    controller.reset();
    PowerPoint::CPresentationHost::Uninstall();
    ProgramFolderTest::TearDown();
  }

  PowerPoint::_Presentation Presentation(int slides) {
    PowerPoint::_Presentation presentation = app.GetPresentations().Add();
    for (int i = 1; i <= slides; ++i) presentation.GetSlides().Add(i, PowerPoint::ppLayoutBlank);
    return presentation;
  }
  // As the event sink records a show that began.
  void NoteShow(PowerPoint::_Presentation presentation) {
    g_hSlideShowWnd = presentation.GetSlideShowWindow().GetHWND();
  }
  int ShowState(PowerPoint::_Presentation presentation) {
    return presentation.GetSlideShowWindow().GetView().GetState();
  }
  int ShowPosition(PowerPoint::_Presentation presentation) {
    return presentation.GetSlideShowWindow().GetView().GetCurrentShowPosition();
  }
  static std::string Text(int id) { return WideToUtf8(DuiLib::CLanguage::GetText(id).GetData()); }

  std::shared_ptr<STestPresentationHost> presentationHost = std::make_shared<STestPresentationHost>();
  std::shared_ptr<STestClassroom> classroom = std::make_shared<STestClassroom>();
  std::shared_ptr<PowerPoint::CPresentationHost> host;
  PowerPoint::_Application app;
  std::unique_ptr<CPPTComController> controller;
};

// One phone logged on over a recording LAN transport; packets go straight to
// a processor of the test's own.
class PhoneHostTest : public PresentationHostTest {
 protected:
  static constexpr PhoneSocket kSocket = 11;
  static constexpr uint32_t kUid = 7;

  void SetUp() override {
    PresentationHostTest::SetUp();
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(kSocket, kUid, kConnectionKindLan, L"Ann"));
  }
  void TearDown() override {
    CMobileUserRegistry::GetInstance()->Unregister(kUid);
    PresentationHostTest::TearDown();
  }

  void Handle(const std::vector<uint8_t>& packet) {
    SPhonePacket phonePacket{kSocket, kConnectionKindLan, 1, kUid, 0, packet.data(), packet.size()};
    processor.DispatchBinaryPacket(phonePacket);
  }
  void Command(std::initializer_list<phone::Field> fields) { Handle(phone::Packet(2, 1, fields)); }

  std::vector<std::vector<uint8_t>> Sent(uint32_t major, uint32_t minor) {
    std::vector<std::vector<uint8_t>> found;
    for (const auto& packet : transport.SentTo(kSocket)) {
      if (phone::Word(packet, 1) == major && phone::Word(packet, 2) == minor) found.push_back(packet);
    }
    return found;
  }
  SAnswer28 LastAnswer() {
    const auto answers = Sent(2, 8);
    if (answers.empty()) return {};
    const auto& last = answers.back();
    return {phone::Word(last, 3), phone::Word(last, 4), TextAt(last, 20)};
  }
  CRecordingTransport transport{kConnectionKindLan};
  CPacketProcessor processor;
};

}  // namespace orva::test
