#include "core/stream/byte_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> Written(const CByteStream& stream) {
  return std::vector<uint8_t>(stream.data, stream.data + stream.size);
}

TEST(ByteStream, EncodesValuesLittleEndianWithoutPadding) {
  struct Case {
    const char* name;
    void (*write)(CByteStream&);
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"short", [](CByteStream& s) { s.WriteShort(-2); }, {0xFE, 0xFF}},
      {"int", [](CByteStream& s) { s.WriteInt(0x01020304); }, {4, 3, 2, 1}},
      {"float", [](CByteStream& s) { s.WriteFloat(1.0f); }, {0, 0, 0x80, 0x3F}},
      {"int64", [](CByteStream& s) { s.WriteInt64((int64_t{1} << 32) | 2); }, {2, 0, 0, 0, 1, 0, 0, 0}},
      {"empty wide", [](CByteStream& s) { s.WriteWString(L""); }, {0, 0}},
      {"wide AB", [](CByteStream& s) { s.WriteWString(L"AB"); }, {0x41, 0, 0x42, 0, 0, 0}},
      {"wide beyond BMP", [](CByteStream& s) { s.WriteWString(L"\U0001F600"); }, {0x3D, 0xD8, 0x00, 0xDE, 0, 0}},
      {"narrow", [](CByteStream& s) { s.WriteString("hi"); }, {'h', 'i', 0}},
      {"mixed", [](CByteStream& s) { s.WriteShort(1), s.WriteInt(2); }, {1, 0, 2, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CByteStream stream(256);
    c.write(stream);
    EXPECT_EQ(Written(stream), c.bytes) << c.name;
    EXPECT_EQ(stream.position, static_cast<int>(c.bytes.size())) << c.name;
  }
}

TEST(ByteStream, ReadsBackAndSeesZerosUpToTheCapacity) {
  CByteStream stream(256);
  for (int v = 1; v <= 4; ++v) {
    ASSERT_EQ(stream.WriteInt(v), 1);
  }
  stream.position = 0;
  for (int v = 1; v <= 4; ++v) {
    EXPECT_EQ(stream.ReadInt(), v);
  }
  EXPECT_EQ(stream.ReadInt(), 0);
  EXPECT_EQ(stream.position, 20);
  stream.position = 253;
  EXPECT_EQ(stream.ReadInt(), 0);
  EXPECT_EQ(stream.position, 253);
  EXPECT_EQ(stream.ReadFloat(), 0.0f);
  EXPECT_EQ(stream.position, 253);
}

TEST(ByteStream, StringsRoundTripAndStopAtTheBlockEnd) {
  CByteStream stream(16);
  stream.WriteWString(L"");
  stream.WriteWString(L"\u4e2d\U0001F600");
  stream.WriteString("abc");
  stream.position = 0;
  EXPECT_EQ(stream.ReadWString(), L"");
  EXPECT_EQ(stream.position, 2);
  EXPECT_EQ(stream.ReadWString(), L"\u4e2d\U0001F600");
  EXPECT_EQ(stream.ReadString(), "abc");

  uint8_t block[4] = {'x', 'y', 'z', 'w'};
  CByteStream unterminated = CByteStream::Borrowed(block, 4);
  EXPECT_EQ(unterminated.ReadString(), "xyzw");
  EXPECT_EQ(unterminated.position, 4);
  EXPECT_EQ(unterminated.ReadString(), "");
}

TEST(ByteStream, OwnedStreamDoublesToFit) {
  const std::vector<uint8_t> bytes(1100, 0xAB);
  struct Case {
    int count;
    int capacity;
  } cases[] = {{256, 256}, {300, 512}, {1100, 2048}};
  for (const Case& c : cases) {
    CByteStream stream(256);
    ASSERT_EQ(stream.WriteBytes(c.count, bytes.data()), 1);
    EXPECT_EQ(stream.capacity, c.capacity) << c.count;
    EXPECT_EQ(stream.size, c.count);
    EXPECT_EQ(std::memcmp(stream.data, bytes.data(), c.count), 0);
  }
}

TEST(ByteStream, BorrowedStreamRefusesWhatDoesNotFitAndKeepsItsBlock) {
  uint8_t block[8] = {};
  {
    CByteStream stream = CByteStream::Borrowed(block, 8);
    EXPECT_EQ(stream.WriteInt(1), 1);
    EXPECT_EQ(stream.WriteInt(2), 1);
    EXPECT_EQ(stream.WriteInt(3), 0);
    EXPECT_EQ(stream.position, 8);
    EXPECT_EQ(stream.size, 8);
    stream.Free();
    EXPECT_EQ(stream.data, block);
  }
  EXPECT_EQ(block[4], 2);  // the block outlives the stream untouched
}

TEST(ByteStream, SizeRulesOfTheWriters) {
  CByteStream stream(256);
  stream.WriteInt(7);
  stream.position = 2;
  const uint8_t four[4] = {1, 2, 3, 4};
  stream.WriteBytes(4, four);
  EXPECT_EQ(stream.position, 6);
  EXPECT_EQ(stream.size, 8);  // raw writes add their count whatever the position

  CByteStream rewritten(256);
  rewritten.WriteInt(1);
  rewritten.WriteInt(2);
  rewritten.position = 0;
  rewritten.WriteInt(9);  // overwriting inside the written part keeps the size
  EXPECT_EQ(rewritten.size, 8);

  CByteStream at(4);
  ASSERT_EQ(at.WriteBytesAt(4, 10, four), 1);
  EXPECT_EQ(at.capacity, 16);
  EXPECT_EQ(at.position, 0);
  EXPECT_EQ(at.size, 4);
  EXPECT_EQ(at.data[13], 4);
}

TEST(ByteStream, PointersTravelAsEightBytes) {
  int target = 0;
  CByteStream stream(8);
  ASSERT_EQ(stream.WritePointer(&target), 1);
  EXPECT_EQ(stream.size, 8);
  stream.position = 0;
  EXPECT_EQ(stream.ReadPointer(), &target);
}

TEST(ByteStream, AssignCopiesIntoItsOwnBlockEvenFromABorrowedOne) {
  uint8_t block[64] = {};
  CByteStream borrowed = CByteStream::Borrowed(block, 64);
  borrowed.WriteWString(L"copy me");
  CByteStream copy(8);
  copy.Assign(borrowed);
  EXPECT_NE(copy.data, block);
  EXPECT_EQ(copy.owns, 1);  // so Free releases the copy
  EXPECT_EQ(copy.size, borrowed.size);
  copy.position = 0;
  EXPECT_EQ(copy.ReadWString(), L"copy me");
  copy.Free();
  EXPECT_EQ(copy.data, nullptr);
  copy.Free();
}

}  // namespace
