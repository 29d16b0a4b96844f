#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cloud/decode/resource_list_decoders.h"
#include "cloud/tree/category_tree.h"
#include "core/stream/byte_stream.h"
#include "tests/cloud/decode/saved_answer.h"

namespace {

using Decoder = bool (*)(const char*, CByteStream*, int);

bool Decode(Decoder decoder, const std::string& answer, CByteStream& stream) {
  return decoder(answer.data(), &stream, static_cast<int>(answer.size()));
}

std::vector<std::wstring> ReadTexts(CByteStream& stream, int count) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < count; ++i) {
    texts.push_back(stream.ReadWString());
  }
  return texts;
}

TEST(ListStream, EmptyPageGivesCountTotalAndPagingBytes) {
  const std::string answer = R"js({"total":0,"items":[],"limit":"(0,30)"})js";
  CByteStream stream(1024);
  ASSERT_TRUE(Decode(ParseImageList, answer, stream));
  const uint8_t expected[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1E, 0, 0, 0};
  ASSERT_EQ(stream.size, static_cast<int32_t>(sizeof expected));
  EXPECT_EQ(std::memcmp(stream.data, expected, sizeof expected), 0);
  EXPECT_EQ(stream.position, 0);
}

TEST(ListStream, RecordTextsAreUtf16WithTerminator) {
  const std::string answer = R"({"total":1,"items":[{"identifier":"i","title":"t"}]})";
  CByteStream stream(1024);
  ASSERT_TRUE(Decode(ParseImageList, answer, stream));
  // count, "i", "t", "", "", item text, total; no paging pair without a limit
  const uint8_t head[] = {1, 0, 0, 0, 'i', 0, 0, 0, 't', 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(stream.data, head, sizeof head), 0);
  const std::wstring itemText = L"{\"identifier\":\"i\",\"title\":\"t\"}\n";
  ASSERT_EQ(stream.size, static_cast<int32_t>(sizeof head + (itemText.size() + 1) * 2 + 4));
  EXPECT_EQ(std::memcmp(stream.data + stream.size - 4, "\x01\0\0\0", 4), 0);
}

struct PagingCase {
  const char* limit;
  std::vector<int32_t> tail;  // what follows the total
};

TEST(ListStream, PagingPairFollowsTheScanfPattern) {
  const PagingCase cases[] = {
      {"\"(0,30)\"", {0, 30}}, {"\"(30)\"", {}},      {"\"(0,30\"", {0, 30}},   {"\"( 5, 7)x\"", {5, 7}},
      {"\"(5 ,7)\"", {}},      {"\"0,30\"", {}},      {"12", {}},               {"\"(9999999999,1)\"", {}},
  };
  for (const PagingCase& c : cases) {
    const std::string answer = std::string(R"({"total":4,"items":[],"limit":)") + c.limit + "}";
    CByteStream stream(64);
    ASSERT_TRUE(Decode(ParseVolumeList, answer, stream)) << c.limit;
    EXPECT_EQ(stream.ReadInt(), 0);
    EXPECT_EQ(stream.ReadInt(), 4);
    std::vector<int32_t> tail;
    while (stream.position < stream.size) {
      tail.push_back(stream.ReadInt());
    }
    EXPECT_EQ(tail, c.tail) << c.limit;
  }
}

TEST(ListStream, RefusedAnswersWriteNothing) {
  const std::string image = SavedAnswer("image_list.json");
  const std::string refused[] = {
      "", "not json", "[1,2]", image.substr(0, image.size() / 2), R"({"total":"12","items":[]})",
      R"({"total":1.5,"items":[]})", R"({"items":[]})",
  };
  for (const std::string& answer : refused) {
    CByteStream stream(1024);
    EXPECT_FALSE(Decode(ParseImageList, answer, stream)) << answer;
    EXPECT_EQ(stream.size, 0) << answer;
    EXPECT_EQ(ParseTotalCount(answer.data(), static_cast<int>(answer.size())), 0);
  }
  CByteStream stream(16);
  EXPECT_FALSE(ParseImageList(nullptr, &stream, 0));
  EXPECT_FALSE(ParseImageList(image.data(), nullptr, static_cast<int>(image.size())));
}

TEST(ListStream, OnlyTheGivenLengthIsRead) {
  const std::string answer = R"({"total":3,"items":[]})";
  const std::string withTrailer = answer + "garbage that would not parse";
  CByteStream stream(64);
  EXPECT_TRUE(Decode(ParseImageList, answer, stream));
  EXPECT_TRUE(ParseImageList(withTrailer.data(), &stream, static_cast<int>(answer.size())));
}

TEST(ResourceLists, ImagesTakeTheDeliveredCopyFirst) {
  CByteStream stream(1024);
  ASSERT_TRUE(Decode(ParseImageList, SavedAnswer("image_list.json"), stream));
  ASSERT_EQ(stream.ReadInt(), 2);
  const auto first = ReadTexts(stream, 5);
  EXPECT_EQ(first[0], L"9a1f0c2e-0001");
  EXPECT_EQ(first[1], L"\u7ec6\u80de\u7ed3\u6784\u56fe");
  EXPECT_EQ(first[2], L"http://cdn.example/img/cell.png");
  EXPECT_EQ(first[3], L"0cc175b9c0f1b6a831c399e269772661");
  EXPECT_TRUE(first[4].starts_with(L"{\"identifier\":\"9a1f0c2e-0001\"")) << first[4].c_str();
  EXPECT_TRUE(first[4].ends_with(L"}\n"));
  const auto second = ReadTexts(stream, 5);
  EXPECT_EQ(second[0], L"");  // no identifier: still a full record
  EXPECT_EQ(second[2], L"http://cdn.example/src/leaf.jpg");
  EXPECT_EQ(second[3], L"");
  EXPECT_EQ(stream.ReadInt(), 57);
  EXPECT_EQ(stream.ReadInt(), 0);
  EXPECT_EQ(stream.ReadInt(), 30);
}

TEST(ResourceLists, VideoPrefersAnMp4SourceElseTheDeliveredCopy) {
  CByteStream stream(1024);
  ASSERT_TRUE(Decode(ParseVideoList, SavedAnswer("video_list.json"), stream));
  ASSERT_EQ(stream.ReadInt(), 3);
  const std::wstring expectedUrls[] = {L"http://cdn.example/v1.mp4", L"http://cdn.example/v2.mp4",
                                       L"http://cdn.example/v3.mp4"};
  for (const std::wstring& url : expectedUrls) {
    const auto record = ReadTexts(stream, 6);
    EXPECT_EQ(record[2], url);
    EXPECT_EQ(record[3], url == expectedUrls[0] ? L"http://cdn.example/v1.jpg" : L"");
  }
  EXPECT_EQ(stream.ReadInt(), 3);
  EXPECT_EQ(stream.position, stream.size);
}

TEST(ResourceLists, QuestionsCarryTypeTextThumbnailAndDeliveredFile) {
  CByteStream stream(1024);
  ASSERT_TRUE(Decode(ParseQuestionList, SavedAnswer("question_list.json"), stream));
  ASSERT_EQ(stream.ReadInt(), 2);
  const auto first = ReadTexts(stream, 8);
  EXPECT_EQ(first[0], L"\u9009\u62e9\u9898");
  EXPECT_EQ(first[1], L"q1");
  EXPECT_EQ(first[2], L"d1");
  EXPECT_EQ(first[3], L"\u5355\u9009\u9898");
  EXPECT_EQ(first[4], L"http://cdn.example/q1s.png");
  EXPECT_EQ(first[5], L"http://cdn.example/q1.zip");
  EXPECT_EQ(first[6], L"2026-11-02T10:00:00");
  const auto second = ReadTexts(stream, 8);
  EXPECT_EQ(second[3], L"");  // one foreign entry and no second one
  EXPECT_EQ(second[4], L"http://cdn.example/q2.png");
  EXPECT_EQ(second[5], L"");
  EXPECT_EQ(stream.ReadInt(), 2);
  EXPECT_EQ(stream.ReadInt(), 18);
  EXPECT_EQ(stream.ReadInt(), 18);
}

TEST(ResourceLists, EBooksCarryTheVersionMark) {
  CByteStream stream(1024);
  ASSERT_TRUE(Decode(ParseEBookList, SavedAnswer("ebook_list.json"), stream));
  ASSERT_EQ(stream.ReadInt(), 2);
  EXPECT_EQ(ReadTexts(stream, 5), (std::vector<std::wstring>{L"Book", L"e1", L"", L"http://cdn.example/e1.pdf",
                                                              L"2026-10-01"}));
  EXPECT_EQ(ReadTexts(stream, 5)[4], L"abc");
  EXPECT_EQ(stream.ReadInt(), 2);
}

TEST(ResourceLists, NewWordsGiveOneRecordPerPictureInNameOrder) {
  CCategoryTree::GetInstance()->SetGradeCode(L"$ON020100");
  CByteStream stream(1024);
  ASSERT_TRUE(Decode(ParseNewWordList, SavedAnswer("newword_list.json"), stream));  // a text total is accepted
  ASSERT_EQ(stream.ReadInt(), 3);
  const wchar_t* names[] = {L"aa", L"mm", L"zz"};
  for (const wchar_t* name : names) {
    const auto record = ReadTexts(stream, 10);
    EXPECT_EQ(record[0], L"apple");
    EXPECT_EQ(record[5], L"http://cdn.example/w1.zip");
    EXPECT_EQ(record[7], L"$ON020100");
    EXPECT_EQ(record[8], name);
  }
  EXPECT_EQ(stream.ReadInt(), 0);  // the text total reads as 0
  EXPECT_EQ(stream.ReadInt(), 0);
  EXPECT_EQ(stream.ReadInt(), 30);
}

TEST(ResourceLists, ReadyCountLeavesOutItemsBeingCreated) {
  const std::string answer =
      R"({"total":10,"items":[{"life_cycle":{"status":"CREATING"}},{"life_cycle":{"status":"creating"}},)"
      R"({"life_cycle":{"status":"ONLINE"}},{"life_cycle":{"status":5}}]})";
  EXPECT_EQ(ParseReadyTotalCount(answer.data(), static_cast<int>(answer.size())), 8);
  EXPECT_EQ(ParseTotalCount(answer.data(), static_cast<int>(answer.size())), 10);
  EXPECT_EQ(ParseReadyTotalCount("{", 1), 0);
}

TEST(ResourceLists, MembersOfAnotherTypeReadAsMissing) {
  const std::string answer =
      R"({"total":1,"items":[{"identifier":5,"title":["x"],"tech_info":"none","preview":{"frame1":null}}],)"
      R"("limit":7})";
  CByteStream stream(1024);
  ASSERT_TRUE(Decode(ParseFlashList, answer, stream));
  ASSERT_EQ(stream.ReadInt(), 1);
  const auto record = ReadTexts(stream, 6);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(record[i], L"") << i;
  }
  EXPECT_EQ(stream.ReadInt(), 1);
  EXPECT_EQ(stream.position, stream.size);
}

}  // namespace
