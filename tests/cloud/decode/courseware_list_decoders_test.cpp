#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cloud/decode/courseware_list_decoders.h"
#include "core/stream/byte_stream.h"
#include "tests/cloud/decode/saved_answer.h"

namespace {

class CoursewareLists : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMissingResourceReporter([this](const std::string& body) { reports.push_back(body); });
  }
  void TearDown() override { SetMissingResourceReporter(nullptr); }
  std::vector<std::string> reports;
};

struct CoursewareRecord {
  int32_t kind, provider;
  std::wstring title, identifier, url, md5;
  int32_t size;
  std::vector<std::wstring> slides;
};

CoursewareRecord ReadCourseware(CByteStream& stream) {
  CoursewareRecord record;
  record.kind = stream.ReadInt();
  record.provider = stream.ReadInt();
  record.title = stream.ReadWString();
  record.identifier = stream.ReadWString();
  record.url = stream.ReadWString();
  record.md5 = stream.ReadWString();
  record.size = stream.ReadInt();
  for (int32_t n = stream.ReadInt(); n > 0; --n) {
    record.slides.push_back(stream.ReadWString());
  }
  EXPECT_EQ(stream.ReadInt(), record.provider);
  EXPECT_TRUE(stream.ReadWString().ends_with(L"}\n"));
  return record;
}

TEST_F(CoursewareLists, RecordsTakeTheFileByFormatAndBigThumbnails) {
  const std::string answer = SavedAnswer("courseware_list.json");
  CByteStream stream(2048);
  ASSERT_TRUE(ParseCoursewareList(answer.data(), &stream, static_cast<int>(answer.size())));
  ASSERT_EQ(stream.ReadInt(), 4);
  const CoursewareRecord interactive = ReadCourseware(stream);
  EXPECT_EQ(interactive.kind, 1);
  EXPECT_EQ(interactive.provider, 1);
  EXPECT_EQ(interactive.url, L"http://cdn.example/k1.webp.zip");
  EXPECT_EQ(interactive.md5, L"m1");
  EXPECT_EQ(interactive.slides, (std::vector<std::wstring>{L"http://cdn.example/k1/Thumbnails_Big/1.png",
                                                           L"http://cdn.example/k1/Thumbnails_Big/2.png"}));
  const CoursewareRecord packaged = ReadCourseware(stream);
  EXPECT_EQ(packaged.kind, 2);
  EXPECT_EQ(packaged.url, L"http://cdn.example/k2.zvf");
  EXPECT_EQ(packaged.size, 2048);
  const CoursewareRecord slides = ReadCourseware(stream);
  EXPECT_EQ(slides.kind, 0);
  EXPECT_EQ(slides.url, L"http://cdn.example/k3.ppt");
  EXPECT_TRUE(slides.slides.empty());
  EXPECT_EQ(ReadCourseware(stream).url, L"");
  EXPECT_EQ(stream.ReadInt(), 0);  // the text total reads as 0
  EXPECT_EQ(stream.ReadInt(), 0);
  EXPECT_EQ(stream.ReadInt(), 18);
  // Only the item without files is reported, its title form-encoded.
  EXPECT_EQ(reports, (std::vector<std::string>{"missing_resource=[PPT File Url Missing]: No files %26 more | k4"}));
}

TEST_F(CoursewareLists, TitleListKeepsThumbnailsAndListsItemsWithSlides) {
  const std::string answer = SavedAnswer("courseware_list.json");
  std::vector<CloudTitleEntry> titles;
  CByteStream stream(2048);
  ASSERT_TRUE(ParseCoursewareTitleList(answer.data(), titles, static_cast<int>(answer.size()), &stream));
  ASSERT_EQ(stream.ReadInt(), 4);
  EXPECT_EQ(ReadCourseware(stream).slides[0], L"http://cdn.example/k1/Thumbnails/1.png");
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].identifier, L"k1");
  EXPECT_EQ(titles[0].fileUrl, L"http://cdn.example/k1.webp.zip");
}

TEST_F(CoursewareLists, TemplatesAreJpegOnlyAndReportMissingPictures) {
  const std::string answer = SavedAnswer("template_list.json");
  CByteStream stream(2048);
  ASSERT_TRUE(ParsePPTTemplateList(answer.data(), &stream, static_cast<int>(answer.size())));
  ASSERT_EQ(stream.ReadInt(), 3);
  struct Expected {
    std::wstring identifier;
    int32_t size1024, size1200;
    std::wstring url1024, url1200;
  };
  const Expected expected[] = {
      {L"t1", 1024, 1200, L"http://cdn.example/t1_1024.jpg", L"http://cdn.example/t1_1200.jpg"},
      {L"t2", 77, 0, L"http://cdn.example/t2.jpg", L"http://cdn.example/t2.jpg"},
      {L"t4", 0, 5, L"http://cdn.example/t4.jpg", L"http://cdn.example/t4.jpg"},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(stream.ReadInt(), 1);
    EXPECT_EQ(stream.ReadInt(), 0);
    stream.ReadWString();
    EXPECT_EQ(stream.ReadWString(), e.identifier);
    EXPECT_EQ(stream.ReadInt(), e.size1024);
    EXPECT_EQ(stream.ReadInt(), e.size1200);
    EXPECT_EQ(stream.ReadWString(), e.url1024);
    EXPECT_EQ(stream.ReadWString(), e.url1200);
    stream.ReadWString();
    EXPECT_EQ(stream.ReadInt(), 0);
    stream.ReadWString();
  }
  EXPECT_EQ(stream.ReadInt(), 4);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(CoursewareLists, RefusedAnswersWriteAndReportNothing) {
  for (const std::string& answer : {std::string("{\"items\":[{}]}"), std::string("{\"total\":1,\"items\":[{}")}) {
    CByteStream stream(64);
    EXPECT_FALSE(ParseCoursewareList(answer.data(), &stream, static_cast<int>(answer.size())));
    EXPECT_FALSE(ParsePPTTemplateList(answer.data(), &stream, static_cast<int>(answer.size())));
    EXPECT_EQ(stream.size, 0);
  }
  EXPECT_TRUE(reports.empty());
}

}  // namespace
