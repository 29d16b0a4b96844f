/*
 * Pins down the board's file format in both directions. SerializeBoardPages turns pages into a
 * payload whose positions are fractions of the screen size passed in, and WriteBlackBoardFile puts
 * seven bytes before it; ReadBlackBoardFile and ParseBoardPages go the same way back. The
 * fixture's tests use a file in the program folder or a stream in memory, while the BoardPayload
 * tests hand bytes straight to the parser. Expected bytes are spelled out, so a format change
 * shows even when writer and reader still agree.
 */
#include "classroom/blackboard/blackboard_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "classroom/blackboard/board_pages.h"
#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian fields: page count 1, current page 0, entry count 1, entry code 1, width 3, colour
// 0xFFEA3745, point count 2, then x and y as 32-bit floats. On a 1000 by 500 screen the point
// (100, 50) becomes 0.1 and 0.1, and (200, 100) becomes 0.2 and 0.2. That makes 44 bytes.
const Bytes kGoldenPayload = {
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
    0x00, 0x03, 0x00, 0x00, 0x00, 0x45, 0x37, 0xEA, 0xFF, 0x02, 0x00, 0x00, 0x00, 0xCD, 0xCC,
    0xCC, 0x3D, 0xCD, 0xCC, 0xCC, 0x3D, 0xCD, 0xCC, 0x4C, 0x3E, 0xCD, 0xCC, 0x4C, 0x3E};
// Three fixed bytes, then four that depend on the payload: these go with kGoldenPayload, while an
// empty payload has four zeros there. A change to the payload above needs new ones.
const Bytes kGoldenHeader = {0xEF, 0xBB, 0xBF, 0x13, 0x64, 0xE6, 0xB5};

// The phone's stroke of colour 0x4437EA, stored swapped with the pen's alpha rule.
SBoardPages GoldenBoard() {
  SBoardStroke stroke;
  stroke.width = 3;
  // The low byte is 0x45 where the phone's colour has 0x44, just as colour 0 comes back as
  // 0xFF000001 in TruncatedStrokeReadsZeros.
  stroke.color = 0xFFEA3745;
  stroke.points = {{100, 50}, {200, 100}};
  SBoardPages board;
  board.pages.push_back(SBoardPage{{stroke}, std::nullopt});
  board.current = 0;
  return board;
}

Bytes Written(const CByteStream& stream) { return Bytes(stream.data, stream.data + stream.size); }

class BlackBoardFileTest : public orva::test::ProgramFolderTest {
 protected:
  std::filesystem::path FilePath() const { return ToFsPath(BlackBoardFilePath()); }

  void WriteRaw(const Bytes& bytes) const {
    std::filesystem::create_directories(FilePath().parent_path());
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  Bytes ReadRaw() const {
    std::ifstream in(FilePath(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Header and payload as the program writes them.
  void WritePayload(const Bytes& payload) const {
    // Borrowed is given a non-const pointer, hence the local copy, which has to live until the
    // write returns. A failing ASSERT here ends this helper only, not the calling test.
    Bytes copy = payload;
    CByteStream stream = CByteStream::Borrowed(copy.data(), int(copy.size()));
    stream.size = int(copy.size());
    ASSERT_TRUE(WriteBlackBoardFile(BlackBoardFilePath(), stream));
  }
};

TEST_F(BlackBoardFileTest, GoldenFileIsWrittenAndReadByteForByte) {
  CByteStream payload = SerializeBoardPages(GoldenBoard(), 1000, 500);
  EXPECT_EQ(Written(payload), kGoldenPayload);
  ASSERT_TRUE(WriteBlackBoardFile(BlackBoardFilePath(), payload));
  Bytes expected = kGoldenHeader;
  expected.insert(expected.end(), kGoldenPayload.begin(), kGoldenPayload.end());
  EXPECT_EQ(ReadRaw(), expected);
  EXPECT_EQ(ReadRaw().size(), 51u);

  Bytes read;
  ASSERT_TRUE(ReadBlackBoardFile(BlackBoardFilePath(), read));
  EXPECT_EQ(read, kGoldenPayload);
  EXPECT_EQ(ParseBoardPages(read, 1000, 500), GoldenBoard());
}

// Two pages, the second current: a stroke and an arc on the first, a
// template on the second; the background goes last on its page.
SBoardPages TwoPageBoard() {
  SBoardStroke line;
  line.color = 0xFF0000FF;
  line.points = {{300, 600}, {960, 540}, {1917, 1077}};
  SBoardStroke arc;
  arc.type = kBoardShapeArc;
  arc.width = 4;
  arc.color = 0xFF00FF00;
  arc.rect = {192, 108, 492, 408};
  arc.startAngle = 30;
  arc.sweepAngle = 90;
  SBoardBackground grid{-1, -1, L"ScreenTool\\blackboard\\grid.png", 10, 20, 10, 20, 5, 5};
  SBoardPages board;
  board.pages = {SBoardPage{{line, arc}, std::nullopt}, SBoardPage{{}, grid}};
  board.current = 1;
  return board;
}

TEST_F(BlackBoardFileTest, SavedLoadedAndSavedAgainGivesTheSameBytes) {
  ASSERT_TRUE(WriteBlackBoardFile(BlackBoardFilePath(), SerializeBoardPages(TwoPageBoard(), 1920, 1080)));
  const Bytes first = ReadRaw();

  Bytes payload;
  ASSERT_TRUE(ReadBlackBoardFile(BlackBoardFilePath(), payload));
  const auto loaded = ParseBoardPages(payload, 1920, 1080);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, TwoPageBoard());
  // Saving the loaded board again catches drift: a coordinate that came back one pixel off would
  // change the bytes.
  ASSERT_TRUE(WriteBlackBoardFile(BlackBoardFilePath(), SerializeBoardPages(*loaded, 1920, 1080)));
  EXPECT_EQ(ReadRaw(), first);

  // Page count 2, index 1; the first page's 2 entries begin with code 1; the
  // second page holds one entry, code 3.
  const Bytes head(payload.begin(), payload.begin() + 16);
  EXPECT_EQ(head, (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0}));
  // Entry count 1 and code 3, then the grid's first -1. The bytes are searched for because their
  // offset depends on the strokes before them.
  const Bytes backgroundStart = {1, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_NE(std::search(payload.begin(), payload.end(), backgroundStart.begin(), backgroundStart.end()),
            payload.end());
}

TEST_F(BlackBoardFileTest, BoardOfOneMonitorComesBackScaledOnAnother) {
  CByteStream payload = SerializeBoardPages(TwoPageBoard(), 1920, 1080);
  const auto read = ParseBoardPages(Written(payload), 1280, 720);
  ASSERT_TRUE(read);
  const SBoardStroke& line = read->pages[0].strokes[0];
  ASSERT_EQ(line.points.size(), 3u);
  EXPECT_EQ(line.points[0].x, 200);
  EXPECT_EQ(line.points[0].y, 400);
  EXPECT_EQ(line.points[1].x, 640);
  EXPECT_EQ(line.points[1].y, 360);
  EXPECT_EQ(line.points[2].x, 1278);  // 1917 * 2/3 = 1278
  EXPECT_EQ(line.points[2].y, 718);
  // The arc's box comes back square, with the width's scale.
  const RECT& box = read->pages[0].strokes[1].rect;
  EXPECT_EQ(box.left, 128);
  EXPECT_EQ(box.top, 72);
  EXPECT_EQ(box.right - box.left, 200);
  EXPECT_EQ(box.bottom - box.top, 200);
  // The background's margins and gaps are not scaled: 10, 20 and 5 stay as they were on the larger
  // screen.
  EXPECT_EQ(read->pages[1].background, TwoPageBoard().pages[1].background);
}

TEST_F(BlackBoardFileTest, ArcInABoxOfHundredByFortyComesBackSquare) {
  SBoardStroke arc;
  arc.type = kBoardShapeArc;
  arc.width = 4;
  arc.color = 0xFF0000FF;
  arc.rect = {100, 40, 200, 80};
  arc.startAngle = 30;
  arc.sweepAngle = 90;
  CByteStream out(64);
  // The 28 bytes are width 4, the colour, left 100/1000 = 0.1, top 40/500 = 0.08, box width
  // 100/1000 = 0.1, and the angles 30 and 90 as floats. The height of 40 is not stored, so the box
  // comes back 100 high.
  SerializeBoardStroke(out, arc, 1000, 500);
  EXPECT_EQ(Written(out), (Bytes{0x04, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xCD, 0xCC, 0xCC, 0x3D, 0x0A, 0xD7,
                                 0xA3, 0x3D, 0xCD, 0xCC, 0xCC, 0x3D, 0x00, 0x00, 0xF0, 0x41, 0x00, 0x00, 0xB4, 0x42}));
  CByteStream in = CByteStream::Borrowed(out.data, out.size);
  SBoardStroke read;
  // The type has to be set before reading, since the bytes do not carry it.
  read.type = kBoardShapeArc;
  ASSERT_TRUE(DeserializeBoardStroke(in, read, 1000, 500));
  EXPECT_EQ(read.rect.bottom - read.rect.top, 100);
  EXPECT_EQ(read.startAngle, 30);
  EXPECT_EQ(read.sweepAngle, 90);
}

TEST_F(BlackBoardFileTest, ShortFilesFailAndStay) {
  // Sizes below the header's 7 bytes. Such a file is left alone, unlike one whose header is whole
  // but does not match its payload.
  for (size_t size : {1u, 3u, 6u}) {
    SCOPED_TRACE(size);
    const Bytes bytes(kGoldenHeader.begin(), kGoldenHeader.begin() + std::ptrdiff_t(size));
    WriteRaw(bytes);
    Bytes payload;
    EXPECT_FALSE(ReadBlackBoardFile(BlackBoardFilePath(), payload));
    EXPECT_EQ(ReadRaw(), bytes);
  }
}

TEST_F(BlackBoardFileTest, MissingFileFailsAndNothingAppears) {
  Bytes payload;
  EXPECT_FALSE(ReadBlackBoardFile(BlackBoardFilePath(), payload));
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

// A file that cannot be opened now is the teacher's board all the same.
TEST_F(BlackBoardFileTest, FileThatCannotBeOpenedIsKept) {
  std::filesystem::create_directories(FilePath());
  Bytes payload;
  EXPECT_FALSE(ReadBlackBoardFile(BlackBoardFilePath(), payload));
  EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
}

TEST_F(BlackBoardFileTest, ChangedPayloadByteDeletesTheFile) {
  WritePayload(kGoldenPayload);
  Bytes damaged = ReadRaw();
  // Byte 20 is payload byte 13, after the 7 of the header. Length and header stay the same, so
  // only checking the payload against the header's last four bytes can notice the change.
  damaged[20] ^= 0x01;
  WriteRaw(damaged);
  Bytes payload;
  EXPECT_FALSE(ReadBlackBoardFile(BlackBoardFilePath(), payload));
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

TEST_F(BlackBoardFileTest, EmptyPayloadReadsAsABoardWithoutPages) {
  WriteRaw({0xEF, 0xBB, 0xBF, 0, 0, 0, 0});
  // The leftover byte shows that a successful read replaces what the vector held.
  Bytes payload = {1};
  ASSERT_TRUE(ReadBlackBoardFile(BlackBoardFilePath(), payload));
  EXPECT_TRUE(payload.empty());
  const auto board = ParseBoardPages(payload, 1920, 1080);
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->pages.empty());
}

// Payloads as a damaged or hand-made file brings them.
struct SPayloadCase {
  const char* name;
  Bytes payload;
  // The two counts below matter only where this is true, and such a case needs at least one page
  // because the loop looks into pages[0].
  bool parses;
  size_t pages;
  size_t strokesOnFirst;
};

Bytes Ints(std::initializer_list<uint32_t> values) {
  Bytes bytes;
  for (uint32_t value : values) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(value >> shift));
  }
  return bytes;
}

TEST(BoardPayload, DamagedAndUnusualPayloads) {
  // The values run as in kGoldenPayload. Codes 7 and 0 take up just their own four bytes, so the
  // third entry, a stroke of width 3 without points, is still found. With {3, 0, 0} the data ends
  // after the first page's entry count, yet three pages are made. 0xFFFFFFFF as an entry count
  // means none, but as a point count it fails the parse.
  const SPayloadCase cases[] = {
      {"huge page count", Ints({0x7FFFFFFF, 0}), false, 0, 0},
      {"huge entry count", Ints({1, 0, 0x7FFFFFFF, 1}), false, 0, 0},
      {"huge point count", Ints({1, 0, 1, 1, 3, 0xFF000000, 0xFFFFFFFF}), false, 0, 0},
      {"unknown codes skipped", Ints({1, 0, 3, 7, 0, 1, 3, 0xFF000000, 0}), true, 1, 1},
      {"pages announced beyond the data", Ints({3, 0, 0}), true, 3, 0},
      {"negative counts read nothing", Ints({1, 0, 0xFFFFFFFF}), true, 1, 0},
  };
  for (const SPayloadCase& test : cases) {
    SCOPED_TRACE(test.name);
    const auto board = ParseBoardPages(test.payload, 1000, 500);
    ASSERT_EQ(board.has_value(), test.parses);
    if (!board) continue;
    EXPECT_EQ(board->pages.size(), test.pages);
    EXPECT_EQ(board->pages[0].strokes.size(), test.strokesOnFirst);
  }
}

TEST(BoardPayload, TruncatedStrokeReadsZeros) {
  // Two points announced, only the first x present.
  Bytes payload = Ints({1, 0, 1, 1, 3, 0, 2});
  // This is 0.1, so x = 100 on a width of 1000. The other three coordinates lie past the end and
  // read as 0, and the parse still succeeds.
  const Bytes x = {0xCD, 0xCC, 0xCC, 0x3D};
  payload.insert(payload.end(), x.begin(), x.end());
  const auto board = ParseBoardPages(payload, 1000, 500);
  ASSERT_TRUE(board);
  const SBoardStroke& stroke = board->pages[0].strokes[0];
  EXPECT_EQ(stroke.color, 0xFF000001u);  // black without alpha, as the pen stores it
  ASSERT_EQ(stroke.points.size(), 2u);
  EXPECT_EQ(stroke.points[0].x, 100);
  EXPECT_EQ(stroke.points[0].y, 0);
  EXPECT_EQ(stroke.points[1].x, 0);
  EXPECT_EQ(stroke.points[1].y, 0);
}

}  // namespace
