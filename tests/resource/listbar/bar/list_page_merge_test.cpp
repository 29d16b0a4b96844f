// Pages of a list joined as the list bar caches them.
#include <gtest/gtest.h>

#include "resource/listbar/bar/list_page_merge.h"

namespace {

CByteStream Page(const std::vector<int32_t>& items, int32_t total) {
  CByteStream page(64);
  page.WriteInt(static_cast<int32_t>(items.size()));
  for (int32_t item : items) page.WriteInt(item);
  page.WriteInt(total);
  page.WriteInt(0);
  page.WriteInt(30);
  return page;
}

std::vector<int32_t> Ints(CByteStream& stream) {
  std::vector<int32_t> values;
  stream.position = 0;
  while (stream.position < stream.size) values.push_back(stream.ReadInt());
  return values;
}

TEST(ListPageMerge, CountsBothPagesAndEndsWithTheNewTrailer) {
  CByteStream list = Page({1, 2}, 5);
  CByteStream page = Page({3, 4, 5}, 6);
  ASSERT_TRUE(MergeListPage(list, page));
  EXPECT_EQ(Ints(list), (std::vector<int32_t>{5, 1, 2, 3, 4, 5, 6, 0, 30}));
  CByteStream cut(16);
  cut.WriteInt(1);
  EXPECT_FALSE(MergeListPage(list, cut));
  EXPECT_EQ(Ints(list), (std::vector<int32_t>{5, 1, 2, 3, 4, 5, 6, 0, 30}));
}

}  // namespace
