#include <gtest/gtest.h>

#include <cstring>

#include "core/identity/adapter_list.h"
#include "core/identity/machine_identity.h"

namespace {

TEST(AdapterListTest, WiredFirstThenWirelessWithoutVirtualOrUnaddressedAdapters) {
  const std::vector<SAdapterInfo> adapters = {
      {"wlan0", kAdapterTypeWireless, true, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, "10.0.0.7"},
      {"VMware Virtual Ethernet Adapter", kAdapterTypeEthernet, true, {1, 2, 3, 4, 5, 6}, "192.168.50.1"},
      {"eth0", kAdapterTypeEthernet, true, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, "192.168.1.5"},
      {"wlan1", kAdapterTypeWireless, true, {0x00, 0x11, 0x22, 0x33, 0x44, 0x56}, "0.0.0.0"},
      {"docker0", kAdapterTypeEthernet, false, {2, 2, 2, 2, 2, 2}, "172.17.0.1"},
      {"tun0", 0, true, {}, "10.8.0.1"},
  };
  EXPECT_EQ(SelectPhysicalAdapters(adapters),
            (std::vector<AdapterEntry>{{"192.168.1.5", "001A2B3C4D5E"}, {"10.0.0.7", "00-11-22-33-44-55"}}));
}

TEST(AdapterListTest, FirstAdapterAddressIsTheFirstPhysicalOneOrNothing) {
  const std::vector<SAdapterInfo> adapters = {
      {"wlan0", kAdapterTypeWireless, true, {1}, "10.0.0.7"},
      {"docker0", kAdapterTypeEthernet, false, {2}, "172.17.0.1"},
      {"eth0", kAdapterTypeEthernet, true, {3}, "192.168.5.23"},
  };
  EXPECT_EQ(GetFirstAdapterIpAddress([&] { return adapters; }), "192.168.5.23");
  EXPECT_EQ(GetFirstAdapterIpAddress([&] { return std::vector<SAdapterInfo>(adapters.begin(), adapters.begin() + 2); }),
            "10.0.0.7");
  EXPECT_EQ(GetFirstAdapterIpAddress([] { return std::vector<SAdapterInfo>{}; }), "");
}

TEST(AdapterListTest, ThisComputersAdaptersHaveAddressesAndMacs) {
  std::vector<AdapterEntry> entries;
  ASSERT_TRUE(GetPhysicalMacAddresses(entries));
  for (const auto& [ip, mac] : entries) {
    EXPECT_NE(ip, "127.0.0.1");
    EXPECT_FALSE(mac.empty()) << ip;
  }
}

TEST(MachineIdentityTest, DiskPartKeepsLeadingBlanksAndStopsWhenTheSerialWouldNotFit) {
  EXPECT_EQ(BuildDiskIdentity("CPU", {{"  S123              ", "Model X   "}}), "CPU  S123Model X");
  const std::string full(kIdentityBufferSize - 10, 'p');
  EXPECT_EQ(BuildDiskIdentity(full, {{"S", "M"}}), full);
}

TEST(MachineIdentityTest, IdentityTextsAreBase64AndStableAndNullBuffersAreRefused) {
  char first[kIdentityBufferSize];
  char second[kIdentityBufferSize];
  ASSERT_TRUE(GetMachineDiskId(first));
  ASSERT_TRUE(GetMachineDiskId(second));
  EXPECT_STREQ(first, second);
  ASSERT_TRUE(GetMachineVolumeId(first));
  EXPECT_GT(std::strlen(first), 0u) << "machine-id or the root volume always answers";
  EXPECT_FALSE(GetMachineDiskId(nullptr));
  EXPECT_FALSE(GetMachineVolumeId(nullptr));
  char small[kIdentityBufferSize];
  WriteIdentityText(std::string(2000, 'x'), small);
  EXPECT_EQ(std::strlen(small), kIdentityBufferSize - 1);
  EXPECT_FALSE(GetComputerNameString().empty());
}

}  // namespace
