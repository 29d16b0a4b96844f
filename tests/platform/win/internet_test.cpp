#include "platform/win/internet.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(InternetState, TheTestSettingDecidesTheConnection) {
  DWORD flags = 99;
  setenv("ORVASHOW_NETWORK", "down", 1);
  EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
  EXPECT_EQ(flags, 0u);
  setenv("ORVASHOW_NETWORK", "up", 1);
  EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
  EXPECT_EQ(flags, INTERNET_CONNECTION_LAN);
  unsetenv("ORVASHOW_NETWORK");
  BOOL connected = InternetGetConnectedState(&flags, 0);
  EXPECT_EQ(flags, connected ? INTERNET_CONNECTION_LAN : 0u);
}

}  // namespace
