// The page parameter record as JSON, both ways.
#include <gtest/gtest.h>

#include <json/json.h>

#include <sstream>

#include "app/browser/cef_param.h"
#include "platform/win/utf8.h"

namespace {

Json::Value Parse(const std::wstring& text) {
  Json::Value value;
  std::istringstream(orva::win::ToUtf8(text)) >> value;
  return value;
}

TEST(CefParamTest, AnEmptyRecordWritesAllTenKeysStyled) {
  std::wstring json = CCefParam().ToJson();
  Json::Value root = Parse(json);
  EXPECT_EQ(root.getMemberNames(),
            (std::vector<std::string>{"cefoldpath", "cefpath", "iseditable", "iskobbin", "islocal", "istools",
                                      "isupdate", "placeholderid", "slideid", "tooltype"}));
  for (const char* text : {"cefpath", "cefoldpath", "tooltype"}) {
    EXPECT_EQ(root[text], Json::Value("")) << text;
  }
  for (const char* number : {"slideid", "placeholderid"}) {
    EXPECT_EQ(root[number], Json::Value(0)) << number;
  }
  for (const char* flag : {"istools", "iseditable", "isupdate", "iskobbin", "islocal"}) {
    EXPECT_EQ(root[flag], Json::Value(false)) << flag;
  }
  EXPECT_EQ(json.substr(0, 21), L"{\n   \"cefoldpath\" : \"");
}

TEST(CefParamTest, ARecordComesBackFromItsJson) {
  CCefParam written;
  written.cefPath = L"C:\\课件\\main.xml";
  written.toolType = L"3";
  written.slideId = -7;
  written.placeholderId = 12;
  written.isTools = written.isKobbin = true;
  CCefParam read;
  read.FromJson(written.ToJson());
  EXPECT_EQ(read.cefPath, written.cefPath);
  EXPECT_EQ(read.cefOldPath, L"");
  EXPECT_EQ(read.toolType, L"3");
  EXPECT_EQ(read.slideId, -7);
  EXPECT_EQ(read.placeholderId, 12);
  EXPECT_TRUE(read.isTools && read.isKobbin);
  EXPECT_FALSE(read.isEditable || read.isUpdate || read.isLocal);
}

TEST(CefParamTest, ValuesOfTheWrongTypeFallBackByTheirRules) {
  struct Case {
    const wchar_t* json;
    int32_t slideId;
    bool isTools;
    const wchar_t* cefPath;
  } cases[] = {
      {L"{\"slideid\":\"7\",\"istools\":1}", 0, false, L"kept"},
      {L"{\"slideid\":7.5,\"istools\":\"true\",\"cefpath\":3}", 0, false, L"kept"},
      {L"{\"slideid\":9,\"istools\":true,\"cefpath\":\"new\"}", 9, true, L"new"},
      {L"{}", 0, false, L"kept"},
      {L"not json", 5, true, L"kept"},
      {L"[1,2]", 5, true, L"kept"},
  };
  for (const Case& c : cases) {
    CCefParam param;
    param.cefPath = L"kept";
    param.slideId = 5;
    param.isTools = true;
    param.FromJson(c.json);
    EXPECT_EQ(param.slideId, c.slideId) << orva::win::ToUtf8(c.json);
    EXPECT_EQ(param.isTools, c.isTools) << orva::win::ToUtf8(c.json);
    EXPECT_EQ(param.cefPath, c.cefPath) << orva::win::ToUtf8(c.json);
  }
}

}  // namespace
