// A relay phone of the protobuf protocol gets its files through the content
// service: the file-transfer manager takes the cloud route, the file lands in
// the loopback cloud under the server path's session, and the phone is told
// where to fetch it; nothing goes over its connection.
#include <gtest/gtest.h>

#include "core/hash/crc32.h"
#include "remote/files/cloud_file_sender.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "tests/net/cloudfile/cloud_file_test_world.h"
#include "tests/remote/files/recording_transport.h"

namespace orva::test {
namespace {

class CloudFileSenderTest : public CloudFileTest {
 protected:
  void SetUp() override {
    CloudFileTest::SetUp();
    manager.SetCloudSender(&cloud);
    transport.AddPhone(21, 210, kProtocolProto);
  }
  void TearDown() override {
    transport.RemovePhones();
    CloudFileTest::TearDown();
  }

  CRecordingTransport transport;
  CCloudFileSender cloud;
  CPhoneFileTransferManager manager;
};

TEST_F(CloudFileSenderTest, ASlidePictureIsUploadedAndItsPhoneToldWhereItIs) {
  const std::string slide = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, 's');
  const std::string session = m_store->OpenSession("/ppt_message/ppt");
  m_server.Script("POST", "/v0.1/visitor/fsession",
                  cloudsim::Reply::Json(R"({"session":")" + session + R"(","path":"/ppt_message/ppt"})"));
  ASSERT_TRUE(manager.SendFile(kConnectionKindRelay, Fixture("Slide_4.png", slide), 21, kFileTypeSlideImage, 4,
                               false));
  ASSERT_TRUE(PumpUntilSent(1));

  ASSERT_EQ(m_server.RequestsTo("/v0.1/visitor/fsession").size(), 1u);
  EXPECT_EQ(m_server.RequestsTo("/v0.1/visitor/fsession")[0].body, "{\"path\":\"/ppt_message/ppt\"}\n");
  const auto stored = m_store->ByPath("/ppt_message/ppt/Slide_4.png");
  ASSERT_TRUE(stored.has_value());
  const auto ready = m_phones.sent[0].As<PavletCSFileDownload>();
  EXPECT_EQ(m_phones.sent[0].userId, 21u);
  EXPECT_EQ(ready.dentryid(), stored->dentryId);
  EXPECT_EQ(ready.filecrc(), Crc32(slide.data(), slide.size()));
  EXPECT_EQ(ready.filetype(), uint32_t(kFileTypeSlideImage));
  EXPECT_EQ(ready.fileid(), 4u);
  EXPECT_TRUE(transport.Sent(210).empty()) << "nothing over the phone's connection";
}

TEST_F(CloudFileSenderTest, AFileThatCannotBeReadStartsNoUpload) {
  EXPECT_FALSE(manager.SendFile(kConnectionKindRelay, Fixture("gone.png", "x") + L".missing", 21,
                                kFileTypeSlideImage, 1, false));
  EXPECT_TRUE(m_server.Requests().empty());
  EXPECT_TRUE(m_phones.sent.empty());
}

}  // namespace
}  // namespace orva::test
