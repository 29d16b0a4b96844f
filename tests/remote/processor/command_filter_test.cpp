#include "remote/processor/mobile_command_filter.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/qr/connection_qr_code.h"
#include "remote/processor/connection_code.h"

namespace {

std::vector<uint8_t> Packet(std::initializer_list<uint32_t> words, uint32_t claimedSize = 0) {
  std::vector<uint8_t> packet;
  const uint32_t size = claimedSize ? claimedSize : uint32_t(4 * (words.size() + 1));
  for (uint32_t word : std::initializer_list<uint32_t>{size})
    for (int i = 0; i < 4; ++i) packet.push_back(uint8_t(word >> (8 * i)));
  for (uint32_t word : words)
    for (int i = 0; i < 4; ++i) packet.push_back(uint8_t(word >> (8 * i)));
  return packet;
}

}  // namespace

TEST(MobileCommandFilter, BuiltInRulesAllowKnownCommandsOnly) {
  const CMobileCommandFilter filter;
  struct Case {
    uint32_t major, minor;
    bool allowed;
  } cases[] = {{1, 1, true},  {1, 5, true},  {1, 2, false}, {2, 1, true},  {2, 17, true}, {2, 18, false},
               {4, 2, true},  {5, 2, false}, {6, 5, true},  {7, 2, true},  {7, 1, false}, {8, 5, true},
               {9, 1, false}, {2048, 3, true}, {0, 0, false}};
  for (const auto& c : cases) {
    const auto packet = Packet({c.major, c.minor});
    EXPECT_EQ(filter.IsAllowed(packet.data(), packet.size()), c.allowed) << c.major << "/" << c.minor;
  }
}

TEST(MobileCommandFilter, FirstMatchDecidesAndWordsPastTheSizeReadZero) {
  const CMobileCommandFilter filter({{false, {{2, 2}, {1, 1}}}, {true, {{2, 2}}}, {true, {{3, 3}, {17, 17}, {0, 0}}}});
  auto refused = Packet({2, 1});
  auto allowed = Packet({2, 3});
  EXPECT_FALSE(filter.IsAllowed(refused.data(), refused.size()));
  EXPECT_TRUE(filter.IsAllowed(allowed.data(), allowed.size()));
  // The third range looks at word 3, past a 12-byte packet: it reads 0 and matches.
  auto shortPacket = Packet({3, 17});
  EXPECT_TRUE(filter.IsAllowed(shortPacket.data(), shortPacket.size()));
  auto longer = Packet({3, 17, 5});
  EXPECT_FALSE(filter.IsAllowed(longer.data(), longer.size()));
}

TEST(ConnectionCode, IsRandomRenewableAndInTheAddress) {
  CConnectionCode code;
  const std::string first = code.Current();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_TRUE(code.Matches(first));
  EXPECT_FALSE(code.Matches(first.substr(0, 31)));
  EXPECT_FALSE(code.Matches(""));
  code.Renew();
  EXPECT_NE(code.Current(), first);
  EXPECT_FALSE(code.Matches(first));

  SConnectionInfo info;
  info.presentationId = 1000;
  info.connectionCode = code.Current();
  info.addresses.assign(60, "192.168.100.200");
  const std::string address = BuildConnectionAddress(info);
  EXPECT_LE(address.size(), kMaxConnectionAddress);
  EXPECT_NE(address.find("&code&" + code.Current()), std::string::npos);
}
