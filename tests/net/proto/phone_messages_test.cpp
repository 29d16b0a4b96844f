// The schema as both sides compile it: field numbers, labels and wire forms.
#include <gtest/gtest.h>

#include <string>

#include "net/proto/ControllerRegisterModule.pb.h"
#include "net/proto/PavletCSFileTransferModule.pb.h"
#include "net/proto/PavletRegisterModule.pb.h"
#include "net/proto/PavletTransferModule.pb.h"
#include "net/proto/ProtocolModule.pb.h"

namespace {

// Writes each byte as two uppercase digits with single spaces between, so 0xB9 becomes "B9". The
// loop variable is unsigned because a signed char of 0x80 or more would give a negative index into
// digits.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

}  // namespace

TEST(PhoneMessages, SecureCodeIsRequiredOnlyInTheProgramsRegister) {
  ControllerRegister phone;
  PavletRegister program;
  EXPECT_TRUE(phone.IsInitialized());
  EXPECT_FALSE(program.IsInitialized());
  program.set_securecode("x");
  EXPECT_TRUE(program.IsInitialized());
}

TEST(PhoneMessages, TimeStampAboveThirtyTwoBitsRoundTrips) {
  PavletTransfer transfer;
  transfer.set_encrypt(1);
  transfer.set_timestamp((uint64_t(1) << 32) + 5);
  const std::string bytes = transfer.SerializeAsString();
  // 48 is the tag of field 9 as a varint (9 << 3 | 0). The value follows in groups of seven bits,
  // lowest first: 5 with the continuation bit is 85, three empty groups are 80, and bit 32 is bit
  // 4 of the fifth group, 10.
  EXPECT_NE(Hex(bytes).find("48 85 80 80 80 10"), std::string::npos) << Hex(bytes);
  PavletTransfer back;
  ASSERT_TRUE(back.ParseFromString(bytes));
  EXPECT_EQ(back.timestamp(), (uint64_t(1) << 32) + 5);
}

TEST(PhoneMessages, HeartbeatEnvelopeIsByteExact) {
  CommonProtocol envelope;
  auto* header = envelope.mutable_commheader();
  header->set_commandid(255);
  header->set_seqid(1);
  header->set_version(1);
  auto* ppt = envelope.mutable_pptheader();
  ppt->set_pavlettype(2);
  ppt->set_pavletid(12345);
  ppt->set_controllertype(1);
  ppt->set_controllerid(1);
  // Field 1 holds 7 bytes and field 2 holds 9. 255 takes two bytes, FF 01; 12345 is 96 * 128 + 57,
  // which gives B9 60.
  EXPECT_EQ(Hex(envelope.SerializeAsString()), "0A 07 08 FF 01 10 01 18 01 12 09 08 02 10 B9 60 18 01 20 01");
}

TEST(PhoneMessages, AcknowledgementIdsAreUnsigned) {
  CommonProtocol envelope;
  envelope.mutable_commheader()->set_commandid(0x80000031u);
  CommonProtocol back;
  // The partial calls are needed because required fields are left unset, as the last check
  // confirms.
  back.ParsePartialFromString(envelope.SerializePartialAsString());
  EXPECT_EQ(back.commheader().commandid(), 0x80000031u);
  EXPECT_FALSE(back.IsInitialized());
}

TEST(PhoneMessages, FileTransferCarriesItsCommand) {
  PavletCSFileUpload upload;
  upload.set_randomid("r1");
  upload.set_serverpath("/a");
  upload.set_filetype(3);
  PavletCSFileTransfer transfer;
  transfer.set_commandid(2);
  transfer.set_protodata(upload.SerializeAsString());
  PavletCSFileTransfer back;
  ASSERT_TRUE(back.ParseFromString(transfer.SerializeAsString()));
  PavletCSFileUpload inner;
  // protodata is opaque bytes to the outer message, so the inner one needs its own parse.
  ASSERT_TRUE(inner.ParseFromString(back.protodata()));
  EXPECT_EQ(inner.serverpath(), "/a");
}
