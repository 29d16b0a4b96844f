// A test phone drives the whole phone link, once over the LAN server on
// loopback and once through the loopback relay: it logs on and is brought up
// to date (the presentation, the tools it may show, the interactive
// classroom's state), starts the show on the in-memory
// host, moves it on, hears the new slide, asks for its image and receives it
// through the phone file transfer byte for byte. Each thread that asks the
// host gets a controller of its own, as the controller manager gives them;
// the files go through the program's own file transfer, which the link starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/hash/crc32.h"
#include "core/text/program_paths.h"
#include "remote/info/ppt_info_sender.h"
#include "remote/users/mobile_oper_state.h"
#include "tests/remote/processor/per_thread_host.h"
#include "tests/remote/processor/phone_host_fixture.h"
#include "tests/support/relaysim/relay_sim.h"

namespace {

using phone::CPhoneUser;
using phone::Packet;
using phone::SReceived;

std::vector<std::pair<uint32_t, uint32_t>> Types(const std::vector<SReceived>& received) {
  std::vector<std::pair<uint32_t, uint32_t>> types;
  for (const SReceived& packet : received) types.push_back({packet.Major(), packet.Minor()});
  return types;
}

enum class ERoute { Lan, Relay };

const char* Name(ERoute route) { return route == ERoute::Lan ? "Lan" : "Relay"; }
void PrintTo(ERoute route, std::ostream* out) { *out << Name(route); }

class PhoneEndToEndTest : public orva::test::PresentationHostTest, public testing::WithParamInterface<ERoute> {
 protected:
  static constexpr uint32_t kRelayPhoneId = 4242;

  void SetUp() override {
    PresentationHostTest::SetUp();
    PhonePresentationHost::Install(perThread);
    std::optional<SRelayLinkParts> relay;
    if (GetParam() == ERoute::Relay) {
      relay.emplace();
      relay->host = "127.0.0.1";
      relay->port = sim.Port();
      relay->timings.firstHeartbeat = std::chrono::hours(1);
    }
    orva::test::SLoopbackLink started = orva::test::StartLoopbackLink(relay);
    link = std::move(started.link);
    code = started.code;
  }
  bool Connect(CPhoneUser& phone) {
    if (GetParam() == ERoute::Lan) return phone.Connect(link->Lan().Port());
    return sim.WaitFor([&] { return !sim.Logons().empty(); }) && phone.ConnectRelay(sim.Port(), kRelayPhoneId) &&
           sim.WaitFor([&] { return sim.IsPaired(kRelayPhoneId); });
  }
  void TearDown() override {
    link->Stop();
    PhonePresentationHost::Install(nullptr);
    PresentationHostTest::TearDown();
  }
  // The n-th packet of that type the phone received after `from` packets.
  static std::optional<SReceived> Nth(const std::vector<SReceived>& received, size_t from, uint32_t major,
                                      uint32_t minor) {
    for (size_t i = from; i < received.size(); ++i) {
      if (received[i].Major() == major && received[i].Minor() == minor) return received[i];
    }
    return std::nullopt;
  }
  bool Answered(CPhoneUser& phone, size_t from, uint32_t command) {
    return phone.WaitFor([&](const std::vector<SReceived>& received) {
      for (size_t i = from; i < received.size(); ++i) {
        if (received[i].Major() == 2 && received[i].Minor() == 8 && received[i].Word(3) == command) return true;
      }
      return false;
    });
  }

  orva::test::CRelaySim sim;
  std::shared_ptr<orva::test::SPerThreadHost> perThread = std::make_shared<orva::test::SPerThreadHost>();
  std::unique_ptr<CPhoneLinkService> link;
  std::string code;
};

TEST_P(PhoneEndToEndTest, APhonePlaysMovesOnAndReceivesTheNewSlidesPicture) {
  PowerPoint::_Presentation presentation = Presentation(3);
  presentation.SaveAs((Home() / "lesson.pptx").wstring());
  presentation.PutSaved(msoTrue);
  presentation.GetSlides().Item(VARIANT::I4(1)).Select();
  g_nLastSelectedSlideIndex = 1;

  // A random selection runs and a button has a state, as the plug-in last told.
  CMobileOperState::GetInstance()->SetOperState(6);
  CMobileOperState::GetInstance()->SetButtonState(3, 1);
  CPhoneUser ann({7, "Ann"});
  ASSERT_TRUE(Connect(ann));
  ASSERT_TRUE(ann.Logon(code));
  ASSERT_TRUE(ann.WaitFor([](const std::vector<SReceived>& received) {
    return std::count_if(received.begin(), received.end(), [](const SReceived& packet) {
             return packet.Major() == 3 && packet.Minor() == 17;
           }) == 3;
  }));
  CMobileOperState::GetInstance()->Clear();
  const std::vector<SReceived> catchUp = ann.Received();
  EXPECT_EQ(Types(catchUp), (std::vector<std::pair<uint32_t, uint32_t>>{
                                {1, 1}, {7, 3}, {3, 3}, {3, 1}, {3, 26}, {3, 10}, {3, 20}, {3, 24}, {3, 17}, {3, 17},
                                {3, 17}}));
  const std::vector<std::vector<uint32_t>> interactive = {{8, 1}, {8, 3}, {3, 5, 1}};
  for (size_t i = 0; i < interactive.size(); ++i) {
    for (size_t word = 0; word < interactive[i].size(); ++word) {
      EXPECT_EQ(catchUp[8 + i].Word(3 + word), interactive[i][word]) << "interactive packet " << i;
    }
  }

  size_t from = ann.Received().size();
  ASSERT_TRUE(ann.Send(Packet(2, 1, {1u, 1u})));
  ASSERT_TRUE(Answered(ann, from, 1));
  EXPECT_EQ(Nth(ann.Received(), from, 2, 8)->Word(4), 1u) << "played";
  NoteShow(presentation);  // as the event sink records the show's start
  g_nShowSlideIndex = 1;
  EXPECT_EQ(ShowPosition(presentation), 1);

  from = ann.Received().size();
  ASSERT_TRUE(ann.Send(Packet(2, 1, {4u})));
  ASSERT_TRUE(Answered(ann, from, 4));
  EXPECT_EQ(Nth(ann.Received(), from, 2, 8)->Word(4), 1u);
  ASSERT_EQ(ShowPosition(presentation), 2) << "the host's show moved";
  // The frame's reaction to the host's slide change, standing in here.
  g_nShowSlideIndex = 2;
  ASSERT_TRUE(GetPPTInfoSender()->SendPlayStateToAllUsers(2));
  SReceived playState;
  ASSERT_TRUE(ann.WaitForPacket(3, 5, &playState));
  EXPECT_EQ(playState.Word(3), 2u);

  from = ann.Received().size();
  ASSERT_TRUE(ann.Send(Packet(5, 1, {1u, 2u})));
  ASSERT_TRUE(ann.WaitFor([&](const std::vector<SReceived>& received) {
    return Nth(received, from, 6, 2).has_value();
  }));
  const std::vector<SReceived> received = ann.Received();
  const std::optional<SReceived> start = Nth(received, from, 6, 1);
  ASSERT_TRUE(start);
  std::string bytes;
  for (size_t i = from; i < received.size(); ++i) {
    if (received[i].Major() != 6 || received[i].Minor() != 3) continue;
    bytes.append(received[i].packet.begin() + 16, received[i].packet.end());
  }
  const std::filesystem::path image =
      ToFsPath(ProgramPath(L"Cache\\PPTSlides", L"lesson.pptx")) / "Slide_2.png";
  std::ifstream file(image, std::ios::binary);
  const std::string exported((std::istreambuf_iterator<char>(file)), {});
  ASSERT_FALSE(exported.empty()) << image;
  EXPECT_EQ(bytes, exported) << "the phone's bytes are the exported slide picture";
  EXPECT_EQ(start->Word(3), uint32_t(exported.size()));
  EXPECT_EQ(start->Word(4), GetFileCrc32(FromFsPath(image)));
  EXPECT_EQ(start->Word(5), 2u) << "a slide image";
  EXPECT_EQ(start->Word(6), 2u) << "of slide 2";
}

INSTANTIATE_TEST_SUITE_P(Routes, PhoneEndToEndTest, testing::Values(ERoute::Lan, ERoute::Relay),
                         [](const testing::TestParamInfo<ERoute>& route) { return std::string(Name(route.param)); });

}  // namespace
