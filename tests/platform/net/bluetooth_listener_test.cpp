// An RFCOMM server exists only together with the record that lets phones find
// it. This machine has no radio: the listener must then not come up at all.
#include <gtest/gtest.h>

#include "platform/net/bluetooth_service_record.h"
#include "platform/net/stream_listener.h"

TEST(BluetoothListener, ListensOnlyWhereItsServiceRecordIsRegistered) {
  const SBluetoothService service{"TestService", {0x12, 0x34}};
  const bool directory = CBluetoothServiceRecord::Register(service, 1) != nullptr;
  auto listener = CStreamListener::ListenRfcomm(service);
  if (!directory) {
    EXPECT_EQ(listener, nullptr);
    GTEST_SKIP() << "no Bluetooth service directory here";
  }
  ASSERT_NE(listener, nullptr);
  EXPECT_GT(listener->Port(), 0);
}
