#include "core/sibling/bluetooth_radio_keeper.h"

#include <gtest/gtest.h>

namespace {

// Radios kept in memory; the test keeps a view of them after the keeper takes ownership.
struct SFakeRadioTable {
  std::vector<SRadioState> radios;
  int changes = 0;
};

class CFakeRadios : public IBluetoothRadios {
 public:
  explicit CFakeRadios(std::shared_ptr<SFakeRadioTable> table) : m_table(std::move(table)) {}
  std::vector<SRadioState> List() override { return m_table->radios; }
  bool SetScan(int id, bool discoverable, bool connectable) override {
    for (SRadioState& radio : m_table->radios) {
      if (radio.id == id) {
        radio.discoverable = discoverable;
        radio.connectable = connectable;
        ++m_table->changes;
        return true;
      }
    }
    return false;
  }

 private:
  std::shared_ptr<SFakeRadioTable> m_table;
};

TEST(BluetoothRadioKeeperTest, RadiosAreOpenedOnlyWhileActiveAndSetBackAfterwards) {
  auto table = std::make_shared<SFakeRadioTable>();
  table->radios = {{0, "00:1a:7d:da:71:13", false, true}, {1, "00:1a:7d:da:71:14", true, true}};
  int published = 0;
  CBluetoothRadioKeeper keeper(std::make_unique<CFakeRadios>(table), [&] { ++published; });

  ASSERT_TRUE(keeper.Start());
  keeper.Stop();  // joins the keeper's thread without waiting out its pause
  keeper.RunOnce();
  EXPECT_EQ(table->changes, 0) << "the dialog is closed: radios are not touched";
  EXPECT_EQ(keeper.GetRadioAddress(), "");

  keeper.SetActive(true);
  keeper.RunOnce();
  keeper.RunOnce();
  EXPECT_TRUE(table->radios[0].discoverable && table->radios[0].connectable);
  EXPECT_EQ(keeper.GetRadioAddress(), "00:1a:7d:da:71:13");
  EXPECT_EQ(published, 1) << "published when the address changes only";

  keeper.SetActive(false);
  EXPECT_FALSE(table->radios[0].discoverable) << "set back when the dialog closes";
  EXPECT_TRUE(table->radios[0].connectable);
  EXPECT_TRUE(table->radios[1].discoverable) << "a radio that was open already stays as it was";
}

TEST(BluetoothRadioKeeperTest, WithoutARadioTheKeeperDoesNotStart) {
  auto table = std::make_shared<SFakeRadioTable>();
  CBluetoothRadioKeeper keeper(std::make_unique<CFakeRadios>(table), nullptr);
  EXPECT_FALSE(keeper.Start());
  keeper.SetActive(true);
  keeper.RunOnce();
  EXPECT_EQ(keeper.GetRadioAddress(), "");
}

TEST(BluetoothRadioKeeperTest, AddressTextAndTheSystemRadios) {
  const uint8_t address[6] = {0x13, 0x71, 0xDA, 0x7D, 0x1A, 0x00};
  EXPECT_EQ(RadioAddressText(address), "00:1a:7d:da:71:13");
  for (const SRadioState& radio : MakeSystemBluetoothRadios()->List()) {  // none without an adapter
    EXPECT_EQ(radio.address.size(), 17u);
  }
}

}  // namespace
