// The JSON texts exchanged with tablets: the styled outgoing form and the reading rules.
#include <gtest/gtest.h>

#include "updatebus/command/device_messages.h"

using namespace assistantOrvane;

namespace {

TEST(DeviceMessages, BuildsTheStyledForm) {
  EXPECT_EQ(BuildPackageInfoCmd(42, "com.example.app"),
            "{\n   \"cmd\" : \"packageinfo\",\n   \"data\" : {\n      \"packagename\" : \"com.example.app\",\n"
            "      \"sessionid\" : 42\n   }\n}\n");
  EXPECT_EQ(BuildInstallCmd("app.apk", 43),
            "{\n   \"cmd\" : \"installandstartservice\",\n   \"data\" : {\n      \"filename\" : \"app.apk\",\n"
            "      \"fullpath\" : false,\n      \"sessionid\" : 43\n   }\n}\n");
  EXPECT_NE(BuildFileInfo("d41d8cd98f00b204e9800998ecf8427e", 44, "p", "0x1F").find("\"versioncode\" : 31"),
            std::string::npos);
  EXPECT_NE(BuildFileInfo("", 44, "p", "").find("\"versioncode\" : 0"), std::string::npos);
  EXPECT_NE(BuildPackageInfoCmd(static_cast<int64_t>(uint64_t{1} << 63), "p").find("-9223372036854775808"),
            std::string::npos);
}

TEST(DeviceMessages, ReadsPackageReplies) {
  struct Case {
    const char* text;
    int64_t session;
    bool matches;
    const char* name;
    const char* code;
  } cases[] = {
      {R"({"cmd":"packageinfo","data":{"packagename":"a","versioncode":11,"sessionid":5}})", 5, true, "a", "11"},
      {R"({"cmd":"packageinfo","data":{"packagename":"a","versioncode":11,"sessionid":6}})", 5, false, "", ""},
      {R"({"cmd":"packageinfo","data":{"versioncode":2.9,"sessionid":5}})", 5, true, "", "2"},
      {R"({"cmd":"packageinfo","data":{"packagename":"a","versioncode":"11","sessionid":5}})", 5, false, "", ""},
      {R"({"cmd":"packageinfo","data":{"packagename":"a","versioncode":11}})", 0, true, "a", "11"},
      {R"({"cmd":"Packageinfo","data":{"packagename":"a","sessionid":5}})", 5, false, "", ""},
      {R"({"cmd":"packageinfo ","data":{"packagename":"a","sessionid":5}})", 5, false, "", ""},
      {R"({"cmd":"packageinfo","data":{}})", 0, false, "", ""},
      {R"({"cmd":"packageinfo"})", 0, false, "", ""},
      {R"({"cmd":"packageinfo","data":[1]})", 0, false, "", ""},
      {R"(/* note */ {"cmd":"packageinfo","data":{"packagename":"a","sessionid":-9223372036854775808}})",
       INT64_MIN, true, "a", "0"},
      {"not json", 0, false, "", ""},
  };
  for (const auto& c : cases) {
    std::string name, code;
    EXPECT_EQ(ParsePackageInfoReply(c.text, c.session, name, code), c.matches) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
  }
  const std::string withNul = std::string(R"({"cmd":"packageinfo","data":{"packagename":"a","sessionid":1}})") +
                              std::string("\0garbage", 8);
  std::string name, code;
  EXPECT_TRUE(ParsePackageInfo(withNul, name, code));
}

TEST(DeviceMessages, ReadsInstallRepliesAndConversions) {
  int32_t result = -7;
  EXPECT_TRUE(ParseInstallReply(R"({"cmd":"installandstartservice","data":{"res":3,"sessionid":9}})", 9, result));
  EXPECT_EQ(result, 3);
  result = -7;
  EXPECT_FALSE(ParseInstallReply(R"({"cmd":"installandstartservice","data":{"res":0,"sessionid":8}})", 9, result));
  EXPECT_EQ(result, -7);

  DeviceMessage message;
  ASSERT_TRUE(ReadDeviceMessage(R"({"cmd":"login","data":{"level":3.9,"status":"0","big":4294967296}})", message));
  int32_t level = 0;
  bool status = false;
  EXPECT_TRUE(ReadInt32(message.data, "level", level));
  EXPECT_EQ(level, 3);
  EXPECT_TRUE(ReadBool(message.data, "status", status));
  EXPECT_TRUE(status) << "a non-empty text reads as true";
  EXPECT_FALSE(ReadInt32(message.data, "big", level));
  std::string missing = "x";
  EXPECT_TRUE(ReadString(message.data, "absent", missing));
  EXPECT_EQ(missing, "");
}

}  // namespace
