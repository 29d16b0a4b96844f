// The zip helper's routines on real archives, in process, and the program as
// the main program starts it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>

#include "platform/maker/unpaxo/entry_name.h"
#include "platform/maker/unpaxo/folder_packer.h"
#include "platform/maker/unpaxo/folder_unpacker.h"
#include "platform/maker/unpaxo/unpaxo_codes.h"
#include "tests/platform/maker/unpaxo/archive_builder.h"
#include "tests/support/raw_zip.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;
using namespace orva::unpaxo;

void WriteFile(const fs::path& path, const std::string& data) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << data;
}

// Every path below folder, relative, folders ending in "/".
std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.insert(fs::relative(entry.path(), folder).string() + (entry.is_directory() ? "/" : ""));
  }
  return names;
}

class UnpaxoTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    work = Root() / "work";
    target = work / "target";
    WriteFile(target / "keep.txt", "as it was");
  }

  fs::path work;
  fs::path target;
};

TEST(EntryNameTest, NamesAreConfinedToTheFolder) {
  struct Case {
    const char* name;
    const char* confined;  // null: refused
  } cases[] = {
      {"a/b.txt", "a/b.txt"},        {"a\\b.txt", "a/b.txt"},   {"./a//b/", "a/b"},
      {"..", nullptr},               {"../x", nullptr},         {"a/../../x", nullptr},
      {"a\\..\\..\\x", nullptr},     {"/abs", nullptr},         {"\\abs", nullptr},
      {"C:\\x", nullptr},            {"C:x", nullptr},          {"", nullptr},
      {"./", nullptr},               {"a..b/c..", "a..b/c.."},  {"课件/视频.mp4", "课件/视频.mp4"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> confined = ConfinedEntryPath(c.name);
    if (c.confined == nullptr) {
      EXPECT_FALSE(confined.has_value()) << c.name;
    } else {
      EXPECT_EQ(confined.value_or("<refused>"), c.confined) << c.name;
    }
  }
}

uint64_t FreeBytes(const fs::path& folder) {
  struct statvfs status {};
  ::statvfs(folder.c_str(), &status);
  return static_cast<uint64_t>(status.f_bavail) * status.f_frsize;
}

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// The archive with one byte of its first directory record changed.
std::string WithCentralByte(std::string archive, size_t offset, char value) {
  archive[archive.find("PK\x01\x02") + offset] = value;
  return archive;
}

// Many records over one local entry: each unfolds the same data again.
std::string SharedDataArchive() {
  CRawZip zip;
  const size_t shared = zip.Add({"zeros.bin", std::string(1 << 20, '\0'), true});
  for (const char* name : {"a.bin", "b.bin", "c.bin"}) zip.Record(shared, name);
  return zip.Finish();
}

TEST_F(UnpaxoTest, HostileArchivesAreRefusedWithNothingWritten) {
  SArchiveLimits tight;
  tight.maxEntries = 3;
  tight.maxTotalRatio = 100;
  const std::string zeros(8 << 20, '\0');
  const std::string good = BuildArchive(work / "good.zip", {{"one.txt", "one"}, {"two.txt", "two"}});
  std::string badCrc = BuildArchive(work / "crc.zip", {{"data.txt", "payload-payload"}}, /*stored=*/true);
  badCrc[badCrc.find("payload")] = 'P';
  struct Case {
    const char* what;
    std::string archive;
    int code;
  } cases[] = {
      {"parent", BuildArchive(work / "1.zip", {{"ok.txt", "x"}, {"../x", "escaped"}}), kUnpaxoHostileName},
      {"absolute", BuildArchive(work / "2.zip", {{"/abs", "escaped"}}), kUnpaxoHostileName},
      {"climbing", BuildArchive(work / "3.zip", {{"a/../../x", "escaped"}}), kUnpaxoHostileName},
      {"drive", BuildArchive(work / "4.zip", {{"C:\\x", "escaped"}}), kUnpaxoHostileName},
      {"backslashes", BuildArchive(work / "5.zip", {{"a\\..\\..\\x", "escaped"}}), kUnpaxoHostileName},
      {"symlink", BuildArchive(work / "6.zip", {{"link", "/etc/passwd", S_IFLNK | 0777}}), kUnpaxoSpecialEntry},
      {"fifo", BuildArchive(work / "7.zip", {{"pipe", "", S_IFIFO | 0644}}), kUnpaxoSpecialEntry},
      {"ratio bomb", BuildArchive(work / "8.zip", {{"zeros.bin", zeros}}), kUnpaxoOverBounds},
      {"too many", BuildArchive(work / "9.zip", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}),
       kUnpaxoOverBounds},
      {"truncated", good.substr(0, good.size() / 2), kUnpaxoNotAnArchive},
      {"bad crc", badCrc, kUnpaxoCorrupt},
      {"not a zip", std::string("plain text, no archive"), kUnpaxoNotAnArchive},
      {"shared data", SharedDataArchive(), kUnpaxoOverBounds},
      {"zip64 size past the entry bound", CRawZip::Of({{"big.bin", "tiny", false, 1 << 11, true, 5ull << 30}}),
       kUnpaxoOverBounds},
      {"longer than declared, deflated", CRawZip::Of({{"data.bin", std::string(4096, 'x'), true, 1 << 11, false, 100}}),
       kUnpaxoCorrupt},
      {"data past the archive's end", WithCentralByte(CRawZip::Of({{"data.bin", "short"}}), 23, '\x7F'),
       kUnpaxoCorrupt},
      {"name in no encoding", CRawZip::Of({{"\xFF\xFF.txt", "x", false, 0}}), kUnpaxoUndecodable},
      {"overlong UTF-8 dots", CRawZip::Of({{"\xC0\xAE\xC0\xAE/x", "escaped"}}), kUnpaxoUndecodable},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(UnpackArchiveBytes(c.archive, target, tight, error), c.code) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(Listing(target), std::set<std::string>{"keep.txt"}) << c.what;
    const std::set<std::string> beside = Listing(work);
    EXPECT_TRUE(std::none_of(beside.begin(), beside.end(),
                             [](const std::string& name) { return name.find("unpaxo") != std::string::npos; }))
        << c.what << ": a temporary folder was left";
    EXPECT_FALSE(fs::exists(work / "x")) << c.what;
    EXPECT_FALSE(fs::exists("/abs")) << c.what;
  }
}

TEST_F(UnpaxoTest, AnEntryLongerThanItsDeclaredSizeIsRefused) {
  // The directory says four bytes; the stored data holds more.
  std::string archive = BuildArchive(work / "long.zip", {{"data.txt", "four"}}, /*stored=*/true);
  const std::string honest = BuildArchive(work / "honest.zip", {{"data.txt", "four"}}, true);
  SArchiveLimits limits;
  std::string error;
  EXPECT_EQ(UnpackArchiveBytes(honest, target, limits, error), kUnpaxoOk) << error;
  // Lower the central directory's uncompressed size of the one entry to 2.
  const size_t central = archive.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  archive[central + 24] = 2;
  EXPECT_EQ(UnpackArchiveBytes(archive, work / "other", limits, error), kUnpaxoCorrupt);
  EXPECT_FALSE(fs::exists(work / "other"));
}

TEST_F(UnpaxoTest, RecordsThatShareTheirDataAreRefusedWhateverTheRatio) {
  SArchiveLimits loose;
  loose.maxTotalRatio = 1u << 30;
  std::string error;
  EXPECT_EQ(UnpackArchiveBytes(SharedDataArchive(), target, loose, error), kUnpaxoOverBounds);
  EXPECT_NE(error.find("share"), std::string::npos) << error;
  EXPECT_EQ(Listing(target), std::set<std::string>{"keep.txt"});
}

TEST_F(UnpaxoTest, AnUnpackLeavesTheMarginOfTheDiskFree) {
  SArchiveLimits limits;
  // More than the disk has free: not one byte may be written, yet empty files and folders still unpack.
  limits.freeMarginBytes = FreeBytes(work) + (1ull << 30);
  std::string error;
  EXPECT_EQ(UnpackArchiveBytes(CRawZip::Of({{"one.txt", "1"}}), target, limits, error), kUnpaxoOverBounds);
  EXPECT_NE(error.find("MB"), std::string::npos) << error;
  EXPECT_EQ(Listing(target), std::set<std::string>{"keep.txt"});
  EXPECT_EQ(UnpackArchiveBytes(CRawZip::Of({{"empty.txt", ""}, {"folder/", ""}}), target, limits, error), kUnpaxoOk)
      << error;
  EXPECT_EQ(Listing(target), (std::set<std::string>{"keep.txt", "empty.txt", "folder/"}));
}

TEST_F(UnpaxoTest, ARelativeTargetIsMeasuredAndMadeInTheCurrentFolder) {
  const fs::path was = fs::current_path();
  fs::current_path(work);
  std::string error;
  const int code = UnpackArchiveBytes(CRawZip::Of({{"deck.pptx", "deck"}}), "Lessons/", SArchiveLimits{}, error);
  fs::current_path(was);
  ASSERT_EQ(code, kUnpaxoOk) << error;
  EXPECT_EQ(ReadBytes(work / "Lessons" / "deck.pptx"), "deck");
}

// A helper killed mid-unpack leaves its hidden folder; the next unpack beside
// it removes it, but never the folder of an unpack that is still running.
TEST_F(UnpaxoTest, TheNextUnpackRemovesAForgottenUnpackFolderAndSparesALiveOne) {
  const fs::path forgotten = work / ".target.unpaxo-Ab12Cd";
  const fs::path live = work / ".other.unpaxo-Zz99Yy";
  WriteFile(forgotten / "half.mp4", "half written");
  WriteFile(live / "being.mp4", "being written");
  WriteFile(work / ".target.unpaxo-notes" / "mine.txt", "not an unpack folder");
  const int held = ::open(live.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::string error;
  ASSERT_EQ(UnpackArchiveBytes(CRawZip::Of({{"deck.pptx", "deck"}}), target, SArchiveLimits{}, error), kUnpaxoOk)
      << error;
  EXPECT_FALSE(fs::exists(forgotten));
  EXPECT_TRUE(fs::exists(live / "being.mp4"));
  EXPECT_TRUE(fs::exists(work / ".target.unpaxo-notes" / "mine.txt"));
  ::close(held);
}

// Deflate packs silence and blank pictures a thousand times smaller; the
// packer's own archives of them unpack all the same.
TEST_F(UnpaxoTest, EverythingThePackerWritesUnpacks) {
  std::string wav = "RIFF\x24\x00\x40\x01WAVEfmt ";
  wav.resize(20u << 20, '\0');
  std::string bmp = "BM";
  bmp.resize(12u << 20, '\xFF');
  std::string text;
  while (text.size() < (4u << 20)) text += "The water cycle: evaporation, condensation, precipitation.\n";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
  } cases[] = {
      {"silence and a blank picture",
       {{"deck.pptx", "deck"}, {"Video/Slider1/silence.wav", wav}, {"3DResource/Slider2/blank.bmp", bmp}}},
      {"silence alone", {{"Video/Slider1/silence.wav", wav}}},
      {"text", {{"notes.txt", text}}},
      {"random data", {{"Video/Slider3/clip.mp4", RandomBytes(3u << 20, 7)}}},
      {"empty files", {{"deck.pptx", ""}, {"Question/q1/main.xml", ""}}},
  };
  for (const Case& c : cases) {
    const fs::path source = work / "source";
    fs::remove_all(source);
    for (const auto& [name, data] : c.files) WriteFile(source / name, data);
    std::string error;
    ASSERT_EQ(PackFolder(work / "honest.zvpx", (source / "*").string(), error), kUnpaxoOk) << c.what << error;
    const fs::path unpacked = work / "unpacked";
    fs::remove_all(unpacked);
    EXPECT_EQ(UnpackArchiveFile(work / "honest.zvpx", unpacked, SArchiveLimits{}, error), kUnpaxoOk)
        << c.what << ": " << error;
    for (const auto& [name, data] : c.files) EXPECT_TRUE(ReadBytes(unpacked / name) == data) << c.what << name;
  }
}

// Sizes and offsets of 4 GiB and more are only in the zip64 field.
TEST_F(UnpaxoTest, SizesAndOffsetsInTheZip64FieldAreRead) {
  const std::string clip = RandomBytes(70000, 3) + std::string(200000, 'c');
  const std::string archive =
      CRawZip::Of({{"Video/Slider1/clip.mp4", clip, true, 1 << 11, true}, {"deck.pptx", "deck", false, 1 << 11, true}});
  std::string error;
  ASSERT_EQ(UnpackArchiveBytes(archive, work / "fresh", SArchiveLimits{}, error), kUnpaxoOk) << error;
  EXPECT_TRUE(ReadBytes(work / "fresh" / "Video" / "Slider1" / "clip.mp4") == clip);
  EXPECT_EQ(ReadBytes(work / "fresh" / "deck.pptx"), "deck");
}

// Tools on Chinese Windows store names in code page 936 and leave flag bit 11 clear.
TEST_F(UnpaxoTest, NamesWithoutTheUtf8FlagAreReadInCodePage936) {
  const std::string archive = CRawZip::Of({{"\xBF\xCE\xBC\xFE.pptx", "deck", false, 0},
                                           {"\xCA\xD3\xC6\xB5/clip.mp4", "clip", true, 0},
                                           {"plain.txt", "ascii", false, 0}});
  std::string error;
  ASSERT_EQ(UnpackArchiveBytes(archive, work / "fresh", SArchiveLimits{}, error), kUnpaxoOk) << error;
  EXPECT_EQ(Listing(work / "fresh"), (std::set<std::string>{"课件.pptx", "视频/", "视频/clip.mp4", "plain.txt"}));
  EXPECT_EQ(ReadBytes(work / "fresh" / "课件.pptx"), "deck");
}

TEST_F(UnpaxoTest, AFolderPacksWithRelativeUtf8NamesAndUnpacksWhole) {
  const fs::path source = work / "pack";
  WriteFile(source / "课件.pptx", "deck");
  WriteFile(source / "Video" / "Slider2" / "clip one.mp4", std::string(300000, 'v'));
  fs::create_directories(source / "Question" / "empty");
  fs::create_symlink("/etc/passwd", source / "outside");
  ::mkfifo((source / "pipe").c_str(), 0644);
  std::string error;
  ASSERT_EQ(PackFolder(work / "out.zvpx", (source / "*").string(), error), kUnpaxoOk) << error;
  EXPECT_EQ(UnpackArchiveFile(work / "out.zvpx", work / "fresh", SArchiveLimits{}, error), kUnpaxoOk) << error;
  EXPECT_EQ(Listing(work / "fresh"), (std::set<std::string>{"课件.pptx", "Video/", "Video/Slider2/",
                                                    "Video/Slider2/clip one.mp4", "Question/", "Question/empty/"}))
      << "links and pipes are left out";
  EXPECT_EQ(ReadBytes(work / "fresh" / "Video" / "Slider2" / "clip one.mp4"), std::string(300000, 'v'));
}

// The teacher's own files in the folder outlive a new unpack into it.
TEST_F(UnpaxoTest, AnUnpackIntoAFolderThatExistsReplacesOnlyTheFilesOfItsEntries) {
  WriteFile(target / "lesson.pptx", "the old deck");
  WriteFile(target / "mine" / "plan.docx", "the teacher's plan");
  const std::string archive =
      BuildArchive(work / "one.zip", {{"lesson.pptx", "the new deck"}, {"mine/clip.mp4", "clip"}});
  std::string error;
  ASSERT_EQ(UnpackArchiveBytes(archive, target.string() + "/", SArchiveLimits{}, error), kUnpaxoOk) << error;
  EXPECT_EQ(Listing(target), (std::set<std::string>{"keep.txt", "lesson.pptx", "mine/", "mine/plan.docx",
                                                    "mine/clip.mp4"}));
  EXPECT_EQ(ReadBytes(target / "lesson.pptx"), "the new deck");
  EXPECT_EQ(ReadBytes(target / "mine" / "plan.docx"), "the teacher's plan");
  EXPECT_EQ(Listing(work), (std::set<std::string>{"one.zip", "target/", "target/keep.txt", "target/lesson.pptx",
                                                  "target/mine/", "target/mine/plan.docx", "target/mine/clip.mp4"}))
      << "nothing is left beside the folder";

  // A link in the folder does not lead the files elsewhere.
  fs::create_directories(work / "elsewhere");
  fs::create_directory_symlink(work / "elsewhere", target / "linked");
  const std::string led = BuildArchive(work / "led.zip", {{"linked/x.txt", "x"}});
  EXPECT_NE(UnpackArchiveBytes(led, target, SArchiveLimits{}, error), kUnpaxoOk);
  EXPECT_TRUE(fs::is_empty(work / "elsewhere"));
}

TEST_F(UnpaxoTest, PackingAMissingFolderWritesNoArchive) {
  std::string error;
  EXPECT_EQ(PackFolder(work / "out.zvpx", (work / "absent" / "*").string(), error), kUnpaxoSourceMissing);
  EXPECT_FALSE(fs::exists(work / "out.zvpx"));
}

TEST_F(UnpaxoTest, TheProgramPacksAndUnpacksFromItsArgumentsAndExplainsARefusal) {
  const fs::path program = RunFolder() / "bin" / "Unpaxo";
  const fs::path source = work / "a \"quoted\" folder";
  WriteFile(source / "lesson.pptx", "deck");
  ChildResult packed = RunChild(program, {"pptzip", (work / "a b.zvpx").string(), (source / "*").string()});
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  ChildResult unpacked = RunChild(program, {"pptunzip", (work / "a b.zvpx").string(), target.string()});
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
  EXPECT_EQ(ReadBytes(target / "lesson.pptx"), "deck");

  BuildArchive(work / "evil.zip", {{"../x", "escaped"}});
  ChildResult refused = RunChild(program, {"pptunzip", (work / "evil.zip").string(), target.string()});
  EXPECT_EQ(refused.exitCode, kUnpaxoHostileName);
  EXPECT_NE(refused.output.find("../x"), std::string::npos) << refused.output;
  EXPECT_EQ(RunChild(program, {"pptzip", "only-one"}).exitCode, kUnpaxoUsage);

  WriteFile(work / "gbk.zip", CRawZip::Of({{"\xFF\xFF.pptx", "deck", false, 0}}));
  ChildResult undecodable = RunChild(program, {"pptunzip", (work / "gbk.zip").string(), target.string()});
  EXPECT_EQ(undecodable.exitCode, kUnpaxoUndecodable);
  EXPECT_NE(undecodable.output.find("\\xFF\\xFF.pptx"), std::string::npos) << undecodable.output;
}

TEST_F(UnpaxoTest, TheBoundsAreSettingsOfTheProgramFolder) {
  WriteFile(Home() / "Setting" / "Config.ini", "[Unpaxo]\r\nMaxEntries=1\r\n");
  BuildArchive(work / "two.zip", {{"a", "1"}, {"b", "2"}});
  ChildResult refused =
      RunChild(RunFolder() / "bin" / "Unpaxo", {"pptunzip", (work / "two.zip").string(), target.string()});
  EXPECT_EQ(refused.exitCode, kUnpaxoOverBounds) << refused.output;
}

}  // namespace
}  // namespace orva::test
