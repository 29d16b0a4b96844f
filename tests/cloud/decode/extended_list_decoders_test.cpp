#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cloud/decode/extended_list_decoders.h"
#include "core/stream/byte_stream.h"
#include "tests/cloud/decode/saved_answer.h"

namespace {

int Length(const std::string& text) {
  return static_cast<int>(text.size());
}

TEST(ExtendedLists, ThreeDRecordsTakeTheFileByFormat) {
  const std::string answer = SavedAnswer("three_d_list.json");
  CByteStream stream(1024);
  ASSERT_TRUE(Parse3DResourceList(answer.data(), &stream, Length(answer)));
  ASSERT_EQ(stream.ReadInt(), 2);
  EXPECT_EQ(stream.ReadInt(), 1);  // packaged
  EXPECT_EQ(stream.ReadInt(), 1);  // status present
  EXPECT_EQ(stream.ReadInt(), 4096);
  EXPECT_EQ(stream.ReadWString(), L"t1");
  EXPECT_EQ(stream.ReadWString(), L"Bundle");
  EXPECT_EQ(stream.ReadWString(), L"http://cdn.example/t1.bundle");
  EXPECT_EQ(stream.ReadWString(), L"http://cdn.example/t1.png");
  EXPECT_EQ(stream.ReadWString(), L"2026-09-09");  // no md5: the last update
  EXPECT_EQ(stream.ReadWString(), L"");
  EXPECT_EQ(stream.ReadInt(), 0);
  EXPECT_EQ(stream.ReadInt(), 0);
  EXPECT_EQ(stream.ReadInt(), 512);
  stream.ReadWString();
  stream.ReadWString();
  EXPECT_EQ(stream.ReadWString(), L"http://cdn.example/t2.zip");
  stream.ReadWString();
  EXPECT_EQ(stream.ReadWString(), L"m2");
  stream.ReadWString();
  EXPECT_EQ(stream.ReadInt(), 2);
  EXPECT_EQ(stream.position, stream.size);
}

TEST(ExtendedLists, VRPutsDeliveredItemsFirstDropsOtherFormatsAndAlwaysCountsSummaries) {
  const std::string answer = SavedAnswer("vr_list.json");
  CByteStream stream(1024);
  ASSERT_TRUE(ParseVRResourceList(answer.data(), &stream, Length(answer)));
  ASSERT_EQ(stream.ReadInt(), 3);
  struct Expected {
    int32_t online, kind;
    std::wstring identifier, location, cover, package;
    int32_t size;
    std::vector<std::wstring> summaries;
  };
  const Expected expected[] = {
      {0, 0, L"B", L"http://cdn.example/b.zip", L"", L"", 100, {}},
      {0, 1, L"C", L"http://cdn.example/c6k.jpg", L"http://cdn.example/c.png", L"", 66, {}},
      {1, 0, L"A", L"", L"http://cdn.example/a240.png", L"org.example.vr", 0, {L"s1", L"s2"}},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(stream.ReadInt(), e.online) << e.identifier.c_str();
    EXPECT_EQ(stream.ReadInt(), e.kind);
    EXPECT_EQ(stream.ReadWString(), e.identifier);
    stream.ReadWString();
    stream.ReadWString();
    EXPECT_EQ(stream.ReadWString(), e.location);
    EXPECT_EQ(stream.ReadInt(), 0);
    EXPECT_EQ(stream.ReadWString(), e.cover);
    EXPECT_EQ(stream.ReadWString(), e.package);
    stream.ReadWString();
    stream.ReadWString();
    EXPECT_EQ(stream.ReadInt(), e.size);
    ASSERT_EQ(stream.ReadInt(), static_cast<int32_t>(e.summaries.size()));
    for (const std::wstring& summary : e.summaries) {
      EXPECT_EQ(stream.ReadWString(), summary);
    }
  }
  EXPECT_EQ(stream.ReadInt(), 4);
  EXPECT_EQ(stream.ReadInt(), 0);
  EXPECT_EQ(stream.ReadInt(), 18);
}

TEST(ExtendedLists, SchoolsCarryTheirLongNodeIdAndNoTrailer) {
  const std::string answer =
      R"({"items":[{"node_id":8589934593,"name":"N","school_full_name":"F","address":"A","short_name":"S"}]})";
  CByteStream stream(256);
  ASSERT_TRUE(ParseSchoolList(answer.data(), &stream, Length(answer)));
  EXPECT_EQ(stream.ReadInt(), 1);
  EXPECT_EQ(stream.ReadInt64(), 8589934593LL);
  for (const wchar_t* text : {L"N", L"F", L"A", L"S"}) {
    EXPECT_EQ(stream.ReadWString(), text);
  }
  EXPECT_EQ(stream.position, stream.size);
}

TEST(ExtendedLists, UploadListsFillTheTitleListWithTheWrittenLocation) {
  const std::string answer =
      R"js({"total":1,"items":[{"identifier":"u1","title":"Clip","tech_info":{"source":{"location":"http://cdn.example/u1.avi","format":"video/avi"},)js"
      R"js("href":{"location":"http://cdn.example/u1.mp4"}},"preview":{"frame1":"http://cdn.example/u1.jpg"}}]})js";
  std::vector<CloudTitleEntry> titles;
  CByteStream stream(1024);
  ASSERT_TRUE(ParseUploadVideoList(answer.data(), titles, &stream, Length(answer)));
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].title, L"Clip");
  EXPECT_EQ(titles[0].identifier, L"u1");
  EXPECT_EQ(titles[0].fileUrl, L"http://cdn.example/u1.mp4");
  EXPECT_EQ(stream.ReadInt(), 1);
  stream.ReadWString();
  stream.ReadWString();
  EXPECT_EQ(stream.ReadWString(), L"http://cdn.example/u1.mp4");
  EXPECT_EQ(stream.ReadWString(), L"http://cdn.example/u1.jpg");

  const std::string textTotal = R"({"total":"1","items":[]})";
  CByteStream a(64);
  CByteStream b(64);
  EXPECT_TRUE(ParseUploadAssetListA(textTotal.data(), titles, &a, Length(textTotal)));
  EXPECT_FALSE(ParseUploadAssetListB(textTotal.data(), titles, &b, Length(textTotal)));
  EXPECT_EQ(b.size, 0);
}

TEST(ExtendedLists, AreaCodesKeepTheirFirstName) {
  const std::string answer =
      R"({"items":[{"area_code":"11","area_name":"first"},{"area_code":"11","area_name":"second"},{"area_code":"12"}]})";
  std::map<std::wstring, std::wstring> areas;
  ASSERT_TRUE(ParseAreaList(answer.data(), areas, nullptr, Length(answer)));
  EXPECT_EQ(areas, (std::map<std::wstring, std::wstring>{{L"11", L"first"}, {L"12", L""}}));
  EXPECT_FALSE(ParseAreaList("{", areas, nullptr, 1));
}

TEST(ExtendedLists, RefusedAnswersWriteNothing) {
  using Decoder = bool (*)(const char*, CByteStream*, int);
  const Decoder decoders[] = {Parse3DResourceList, ParseSchool3DResourceList, ParseVRResourceList, ParseVRCourseList,
                              ParseCategoryDataList, ParseSchoolList};
  for (const Decoder decoder : decoders) {
    for (const std::string& answer : {std::string("[]"), std::string("{\"total\":1,\"items\":["), std::string()}) {
      CByteStream stream(64);
      EXPECT_FALSE(decoder(answer.data(), &stream, Length(answer)));
      EXPECT_EQ(stream.size, 0);
    }
  }
  const std::string withoutItems = R"({"total":1})";
  CByteStream stream(64);
  EXPECT_FALSE(ParseVRCourseList(withoutItems.data(), &stream, Length(withoutItems)));
  EXPECT_TRUE(ParseCategoryDataList(withoutItems.data(), &stream, Length(withoutItems)));
}

}  // namespace
