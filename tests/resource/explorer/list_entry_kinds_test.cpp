// The integers that open each entry of a list stream give the entry's kind.
#include <gtest/gtest.h>

#include <vector>

#include "resource/explorer/list_entry_kinds.h"

namespace {

CByteStream StreamOf(const std::vector<int32_t>& values) {
  CByteStream stream(64);
  for (int32_t value : values) stream.WriteInt(value);
  stream.position = 0;
  return stream;
}

struct SCase {
  EListReading reading;
  int listKind;
  std::vector<int32_t> heads;  // the integers before each entry's data, all entries in a row
  std::vector<int> kinds;
  std::vector<int> subCounts;
  std::vector<bool> flags;
};

TEST(ListEntryKinds, EachListKindReadsItsHeadsAndVariantsOutsideTheirRowKeepThePreviousKind) {
  using R = EListReading;
  const SCase cases[] = {
      // courseware: format 0, 1, other; then the sub-count
      {R::kCategory, 1, {0, 4, 1, 2, 7, 3}, {1, 9, 11}, {4, 2, 3}, {true, true, true}},
      // 3D: variant then flag; an unknown variant keeps the kind before it
      {R::kCategory, 10, {1, 0, 0, 1, 5, 1}, {14, 10, 10}, {1, 1, 1}, {false, true, true}},
      // VR: flag then variant
      {R::kCategory, 12, {1, 2, 0, 1, 1, 9}, {22, 21, 21}, {1, 1, 1}, {true, false, true}},
      // templates of the paged lists: format 1 is a background
      {R::kCloudPage, 8, {1, 5, 0, 6, 3, 7}, {18, 1, 1}, {5, 6, 7}, {true, true, true}},
      // backgrounds: one unused integer, then the sub-count
      {R::kCloudPage, 18, {99, 3}, {18}, {3}, {true}},
      // category 161: variant 1 is 165
      {R::kCloudPage, 161, {1, 1, 0, 0}, {165, 161}, {1, 1}, {true, false}},
      // any other kind has no heads: the kind is the list's
      {R::kCategory, 3, {}, {3, 3}, {1, 1}, {true, true}},
  };
  for (const SCase& c : cases) {
    CByteStream stream = StreamOf(c.heads);
    CListEntryReader reader(c.reading, c.listKind);
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      const SListEntryHead head = reader.Next(stream);
      EXPECT_EQ(head.kind, c.kinds[i]) << "list " << c.listKind << " entry " << i;
      EXPECT_EQ(head.subCount, c.subCounts[i]) << "list " << c.listKind << " entry " << i;
      EXPECT_EQ(head.flag, c.flags[i]) << "list " << c.listKind << " entry " << i;
    }
  }
}

TEST(ListEntryKinds, ShortStreamsReadZerosAndANegativeCountIsNone) {
  CByteStream empty = StreamOf({});
  EXPECT_EQ(ReadEntryCount(empty), 0);
  CByteStream negative = StreamOf({-5});
  EXPECT_EQ(ReadEntryCount(negative), 0);
  CByteStream shortCourseware = StreamOf({1});
  CListEntryReader reader(EListReading::kCategory, 1);
  const SListEntryHead head = reader.Next(shortCourseware);
  EXPECT_EQ(head.kind, 9);
  EXPECT_EQ(head.subCount, 0);
}

}  // namespace
