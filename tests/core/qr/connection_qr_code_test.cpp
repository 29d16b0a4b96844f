#include "core/qr/connection_qr_code.h"

#include <gtest/gtest.h>

#include <qrencode.h>

#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace {

TEST(ConnectionAddressTest, QueryListsIdRadioAddressesAndRelayPort) {
  const struct {
    std::string radio;
    std::vector<std::string> addresses;
    int port;
    std::string afterHost;
  } cases[] = {
      {"R", {"192.168.1.5"}, 18888, "/?&123456&R&192.168.1.5&ipfin&port&18888"},
      {"AA:BB", {"10.0.0.2", "192.168.1.5"}, 1001, "/?&123456&AA:BB&10.0.0.2&192.168.1.5&ipfin&port&1001"},
      {"R", {"192.168.1.5"}, 0, "/?&123456&R&192.168.1.5"},
      {"R", {"192.168.1.5"}, 65535, "/?&123456&R&192.168.1.5"},
      {"", {}, 18888, "/?&123456&&ipfin&port&18888"},  // no radio, no network
  };
  for (const auto& c : cases) {
    SConnectionInfo info{"land.example", 123456, c.radio, c.addresses, c.port, ""};
    EXPECT_EQ(BuildConnectionAddress(info), "http://land.example" + c.afterHost);
  }
}

TEST(ConnectionAddressTest, EntriesThatWouldPassTheLimitAreLeftOut) {
  SConnectionInfo info{"land.example", 1, "R", std::vector<std::string>(60, "192.168.100.200"), 18888, ""};
  const std::string text = BuildConnectionAddress(info);
  EXPECT_LE(text.size(), kMaxConnectionAddress);
  EXPECT_GT(text.size(), kMaxConnectionAddress - 16);
  EXPECT_EQ(text.find("ipfin"), std::string::npos);
}

TEST(QrImageTest, ModulesAreTenPixelBlocksInTheCallersColours) {
  const std::string text = "http://land.example/?&1&R&10.0.0.1";
  QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_H);
  ASSERT_NE(code, nullptr);
  const int width = code->width;
  QRcode_free(code);

  std::optional<SQrImage> image = RenderQrCodeImage({0xFF112233, 0x00000000}, text);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->size, width * 10);
  auto pixel = [&](int x, int y) { return &image->pixels[(static_cast<size_t>(y) * image->size + x) * 4]; };
  const uint8_t dark[4] = {0x33, 0x22, 0x11, 0xFF};
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      ASSERT_TRUE(std::equal(dark, dark + 4, pixel(x, y))) << "finder pattern corner";
    }
  }
  const uint8_t* light = pixel(15, 15);  // the ring inside the finder pattern is light
  EXPECT_EQ(light[3], 0) << "a light colour with alpha 0 is transparent";
}

class QrCodeFileTest : public orva::test::ProgramFolderTest {};

TEST_F(QrCodeFileTest, SavedPngDecodesBackToTheConnectionAddress) {
  SConnectionInfo info{"land.example", 4242, "00:1A:7D:DA:71:13", {"192.168.1.5", "10.1.2.3"}, 18888, ""};
  const std::filesystem::path png = Root() / "qr.png";
  ASSERT_TRUE(SaveConnectionQrCode({0x00000000, 0xFFFFFFFF}, info, FromFsPath(png)));
  orva::test::ChildResult decoded = orva::test::RunChild("/usr/bin/zbarimg", {"--raw", "-q", png.string()});
  ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
  // zbarimg may also print notices about the system bus; the decoded text is its last line.
  const std::string expected = BuildConnectionAddress(info) + "\n";
  ASSERT_GE(decoded.output.size(), expected.size()) << decoded.output;
  EXPECT_EQ(decoded.output.substr(decoded.output.size() - expected.size()), expected);
  EXPECT_TRUE(decoded.output.size() == expected.size() || decoded.output[decoded.output.size() - expected.size() - 1] == '\n');
}

}  // namespace

namespace {

TEST(ConnectionAddressTest, SystemInfoCarriesThisComputersAddresses) {
  SConnectionInfo info = SystemConnectionInfo(77, 18888);
  EXPECT_EQ(info.presentationId, 77u);
  EXPECT_EQ(info.relayPort, 18888);
  for (const std::string& address : info.addresses) {
    EXPECT_NE(address, "127.0.0.1");
  }
  EXPECT_EQ(BuildConnectionAddress(info).rfind("http://" + std::string(kDefaultLandingHost) + "/?&77&", 0), 0u);
}

}  // namespace
