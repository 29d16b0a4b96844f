/*
 * Checks that the network object is one shared instance and that a Stop returns true and leaves
 * exactly one record of the call.
 */
#include "platform/maker/kyrnetwork/kyr_network.h"

#include <gtest/gtest.h>

#include "tests/support/program_folder.h"

namespace {

class KyrNetworkTest : public orva::test::ProgramFolderTest {};

TEST_F(KyrNetworkTest, EachStopIsRecorded) {
  EXPECT_EQ(KyrNetwork::GetInstance(), KyrNetwork::GetInstance());
  EXPECT_TRUE(KyrNetwork::GetInstance()->Stop());
  auto records = RecordsOf("kyrNetwork");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["call"].asString(), "Stop");
}

}  // namespace
