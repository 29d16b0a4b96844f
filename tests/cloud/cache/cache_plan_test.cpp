/*
 * Checks, without network or disk, the pure functions that turn a cloud request into a download
 * plan. A kind and a request go into PlanCacheDownload together with a fixed context, and out
 * comes an address with a local path and some flags, or nothing when the request is refused. The
 * helpers beneath it are checked on their own: splitting names, reducing addresses, making record
 * keys, encoding progress counts and confining recorded paths. The tables keep input and expected
 * result side by side, so a change in naming shows up in the row it affects.
 */
#include "cloud/cache/cache_download_plan.h"

#include <gtest/gtest.h>

#include "cloud/cache/cache_location.h"

// The tables name only the request fields a case needs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// The first value is the CDN host, which is removed from addresses that carry it; the second is
// the folder that fonts go to, outside the ZVCloud tree.
const SCacheContext kContext{L"cdn.example:81", L"/home/t/.local/share/fonts"};

struct SKeyCase {
  const wchar_t* address;
  uint32_t key;
};

TEST(CacheKeyTest, KeysAreTheCrcOfTheEncodedAddressWithoutItsSession) {
  // The two room.zip rows with and without a session share a key, so a file recorded in one
  // session is found again in the next. A size stays part of the key, because each size is a file
  // of its own.
  const SKeyCase cases[] = {
      {L"/v0.1/download?path=/a/b/photo.jpg&size=240", 0x9DEC43B4},
      {L"/v0.1/download?path=/vr/room.zip", 0xD4659856},
      {L"/v0.1/download?path=/vr/room.zip&session=abc", 0xD4659856},
      {L"/v0.1/download?path=/c/t1.png&size=240", 0x6EF5E178},
      {L"/v0.1/download?dentryId=abc", 0x523D43A7},
  };
  for (const SKeyCase& item : cases) {
    EXPECT_EQ(DownloadKey(item.address), item.key) << item.address;
  }
  // The key is computed over these exact characters, so even the letter case matters: the UTF-8
  // bytes get upper-case hex while the plus sign becomes %2b. The slash and the equals sign stay
  // as they are.
  EXPECT_EQ(EncodeDownloadAddress(L"课件 a+b/c=d"), L"%E8%AF%BE%E4%BB%B6%20a%2bb/c=d");
}

TEST(CacheLocationTest, SplitAndAddressHelpersFollowTheirForms) {
  // Without a slash there is no file part, so the name is empty.
  EXPECT_EQ(SplitFileName(L"nothing-here").name, L"");
  EXPECT_EQ(SplitFileName(L"${ref-path}/a/movie.mp4?v=3#t").ext, L"mp4");
  // The extension begins at the first dot of the file part, so a double extension stays together.
  EXPECT_EQ(SplitFileName(L"/a/archive.tar.gz").ext, L"tar.gz");
  // A name of sixty characters is cut to fifty; the count is in characters, not bytes.
  const std::wstring sixty(60, L'名');
  EXPECT_EQ(SplitFileName(L"/x/" + sixty + L".png").name, std::wstring(50, L'名'));
  // An address without the marker gives nothing. With it, the old query is dropped and a size is
  // added when it is above zero, so ?v=2 with 160 becomes &size=160.
  EXPECT_EQ(BuildDownloadUrlByPath(L"/plain/a.png", 0), L"");
  EXPECT_EQ(BuildDownloadUrlByPath(L"${ref-path}/a/b.png?size=80", 0), L"/v0.1/download?path=/a/b.png");
  EXPECT_EQ(BuildDownloadUrlByPath(L"${ref-path}/a/b.png?v=2", 160), L"/v0.1/download?path=/a/b.png&size=160");
  EXPECT_EQ(StripHttpHost(L"http://host:9/p/q.png"), L"/p/q.png");
  // Another scheme, or a host as long as the 200 characters below, leaves the address untouched.
  EXPECT_EQ(StripHttpHost(L"ftp://host/p"), L"ftp://host/p");
  EXPECT_EQ(StripHttpHost(L"http://" + std::wstring(200, L'h') + L"/p"), L"http://" + std::wstring(200, L'h') + L"/p");
  EXPECT_EQ(ReduceCdnLocation(L"http://cdn.example:81/v0.1/static/a.png", L"cdn.example:81"), L"/v0.1/static/a.png");
  // The parameters follow the path with an ampersand and no question mark. The pair with two
  // equals signs does not disturb the others.
  const SLocationQuery query = ParseLocationQuery(L"${ref-path}/vr/room.zip&size=3&session=abc&odd=1=2");
  EXPECT_EQ(query.refPath, L"${ref-path}/vr/room.zip");
  EXPECT_EQ(query.size, 3);
  EXPECT_EQ(query.session, L"abc");
}

struct SPlanCase {
  ECacheKind kind;
  SCacheRequest request;
  const wchar_t* address;  // nullptr: refused
  const wchar_t* localPath;
  // True unless a row says otherwise; the kImage row with an address and the kImageBySize row
  // expect false.
  bool readResume = true;
};

TEST(CachePlanTest, EachKindBuildsItsAddressAndLocalPath) {
  // Numbers in the request pick the variant. For course thumbnails 1 gives size 240, 3 gives 1200,
  // and 2 gives the full picture outside the Thumbnails folder. A course name without an extension
  // gets .pptx, while lesson.v2.ppt keeps its own.
  const SPlanCase cases[] = {
      {ECacheKind::kVideo, {L"${ref-path}/l/lesson1.mp4?v=3"}, L"/v0.1/download?path=/l/lesson1.mp4",
       L"ZVCloud/Video/lesson1.mp4"},
      {ECacheKind::kVolume, {L"${ref-path}/s/song.mp3"}, L"/v0.1/download?path=/s/song.mp3", L"ZVCloud/Volume/song.mp3"},
      {ECacheKind::kFlash, {L"/no/marker.swf"}, nullptr, nullptr},
      {ECacheKind::kImage, {L"${ref-path}/a/b/photo.jpg?size=80", L"g1", 240},
       L"/v0.1/download?path=/a/b/photo.jpg&size=240", L"ZVCloud/Image/photo_g1_240.jpg", false},
      {ECacheKind::kImage, {L"${ref-path}/a/b/photo.jpg", L"g1", 100}, nullptr, nullptr},
      {ECacheKind::kImageEx, {L"${ref-path}/a/p.png", L"g2", 0}, L"/v0.1/download?path=/a/p.png",
       L"ZVCloud/Image/p_g2_0.png"},
      {ECacheKind::kImageBySize, {L"http://x/y/pic.jpg", L"g", 80}, L"http://x/y/pic.jpg", L"ZVCloud/Image/pic_80.png",
       false},
      {ECacheKind::kHeadIcon, {L"http://cdn.example:81/icons/me.png", L"", 0, 0, L"42"}, L"/icons/me.png",
       L"ZVCloud/HeadIcon/42_me.png"},
      {ECacheKind::kQuestion, {L"http://other/q/item.json"}, L"/q/item.json", L"ZVCloud/Question/item.json"},
      {ECacheKind::kZvpCourse, {L"${ref-path}/z/c.zvp", L"guid7"}, L"/v0.1/download?path=/z/c.zvp",
       L"ZVCloud/ZvpCourse/guid7/c.zvp"},
      {ECacheKind::k3DResource, {L"/m/model.fbx"}, L"/v0.1/download?path=/m/model.fbx", L"ZVCloud/3DResource/model.fbx"},
      {ECacheKind::kVRResource, {L"${ref-path}/vr/room.zip&size=3&session=abc"}, L"/v0.1/download?path=/vr/room.zip",
       L"ZVCloud/VRResource/room.zip"},
      {ECacheKind::kEBook, {L"http://cdn.example:81/e/book.pdf", L"b1", 17}, L"/e/book.pdf", L"ZVCloud/EBook/book.pdf"},
      {ECacheKind::kEBook, {L"/e/book.pdf", L"b1", 19}, L"/v0.1/download?path=/e/book.pdf",
       L"ZVCloud/EBook/b1_book.pdf"},
      {ECacheKind::kEBook, {L"/e/pic.png", L"b1", 20, 320}, L"/v0.1/download?path=/e/pic.png&size=320",
       L"ZVCloud/EBook/b1.pkg/resources/pic_320.png"},
      {ECacheKind::kEBook, {L"/e/pic.png", L"b1", 18}, nullptr, nullptr},
      {ECacheKind::kCourseThumbnails, {L"${ref-path}/c/t1.png", L"cg", 1}, L"/v0.1/download?path=/c/t1.png&size=240",
       L"ZVCloud/Course/cg/Thumbnails/t1_240.png"},
      {ECacheKind::kCourseThumbnails, {L"${ref-path}/c/t1.png", L"cg", 3}, L"/v0.1/download?path=/c/t1.png&size=1200",
       L"ZVCloud/Course/cg/Thumbnails/t1_1200.png"},
      {ECacheKind::kCourseThumbnails, {L"${ref-path}/c/t1.png", L"cg", 2}, L"/v0.1/download?path=/c/t1.png",
       L"ZVCloud/Course/cg/t1.png"},
      {ECacheKind::kCourse, {L"d9", L"lesson", 2}, L"/v0.1/download?dentryId=d9", L"ZVCloud/Course/d9/lesson.pptx"},
      {ECacheKind::kCourse, {L"d9", L"lesson.v2.ppt", 2}, L"/v0.1/download?dentryId=d9",
       L"ZVCloud/Course/d9/lesson.v2.ppt"},
      {ECacheKind::kFont, {L"http://fonts/f/Kai.ttf"}, L"http://fonts/f/Kai.ttf", L"/home/t/.local/share/fonts/Kai.ttf"},
      {ECacheKind::kFromUrl, {L"http://h:8/w/tool.html?x=1", L"tool", 35}, L"/w/tool.html?x=1",
       L"ZVCloud/WebTool/tool.html"},
      {ECacheKind::kFromUrl, {L"http://h/w/deck.pptx", L"deck", 1}, L"/w/deck.pptx", L"ZVCloud/Course/deck.pptx"},
      {ECacheKind::kFromUrl, {L"http://h/w/Deck.ODP?v=2", L"deck", 1}, L"/w/Deck.ODP?v=2", L"ZVCloud/Course/deck.ODP"},
      {ECacheKind::kFromUrl, {L"http://h/w/get.php?id=7", L"deck", 1}, L"/w/get.php?id=7", L"ZVCloud/Course/deck.ppt"},
      {ECacheKind::kFromUrl, {L"http://h/w/nodot", L"n", 2}, nullptr, nullptr},
      {ECacheKind::kFromUrl, {L"http://127.0.0.1:8/w/nodot", L"n", 2}, nullptr, nullptr},
      {ECacheKind::kFromUrl, {L"http://h/w/a.swf", L"n", 4}, L"/w/a.swf", L"ZVCloud/Flash/n.swf"},
      {ECacheKind::kFromUrl, {L"http://h/b/green_16x9.png", L"b1_16x9", 8}, L"/b/green_16x9.png",
       L"ZVCloud/Image/b1_16x9.png"},
      {ECacheKind::kFromUrl, {L"http://h/w/a.mp4", L"n", 6}, nullptr, nullptr},
  };
  for (const SPlanCase& item : cases) {
    const auto plan = PlanCacheDownload(item.kind, item.request, kContext);
    // Names the row's location in any failure below, since all rows run through the same lines.
    SCOPED_TRACE(item.request.location);
    if (item.address == nullptr) {
      EXPECT_FALSE(plan.has_value());
      // A refused row has null pointers for its expected strings, so it must not reach the
      // comparisons.
      continue;
    }
    // Ends the test here if there is no plan, because the lines below read through it.
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->address, item.address);
    EXPECT_EQ(plan->localPath, item.localPath);
    EXPECT_EQ(plan->readResume, item.readResume);
  }
}

TEST(CachePlanTest, PlansCarryTheirHostSessionFoldersAndIdentifierFiling) {
  // The session is carried beside the address and not inside it, which keeps it out of the record
  // key.
  const auto vr = PlanCacheDownload(ECacheKind::kVRResource, {L"${ref-path}/vr/room.zip&session=abc"}, kContext);
  EXPECT_EQ(vr->session, L"abc");
  const auto url = PlanCacheDownload(ECacheKind::kFromUrl, {L"http://h:8/v/a.mp4", L"a", 2}, kContext);
  // The port stays with the host, since the address itself has been reduced to its path.
  EXPECT_EQ(url->host, L"h:8");
  const auto book = PlanCacheDownload(ECacheKind::kEBook, {L"/e/p.png", L"b1", 20, 8}, kContext);
  // The parent stands before the child, so the folders can be made in the order listed.
  EXPECT_EQ(book->folders, (std::vector<std::wstring>{L"ZVCloud/EBook/b1.pkg", L"ZVCloud/EBook/b1.pkg/resources"}));
  // Extended images and questions are also filed under an identifier; a plain image is not.
  EXPECT_TRUE(PlanCacheDownload(ECacheKind::kImageEx, {L"${ref-path}/p.png", L"g", 0}, kContext)->registerIdentifier);
  EXPECT_TRUE(PlanCacheDownload(ECacheKind::kQuestion, {L"/q/a.json"}, kContext)->registerIdentifier);
  EXPECT_FALSE(PlanCacheDownload(ECacheKind::kImage, {L"${ref-path}/p.png", L"g", 0}, kContext)->registerIdentifier);
}

struct STraversalCase {
  ECacheKind kind;
  SCacheRequest request;
};

// Cloud names and ids that would leave the kind's folder are refused, never followed.
TEST(CachePlanTest, NamesThatWouldLeaveTheKindsFolderAreRefused) {
  // The length is given because the text contains a zero character; without it the string would
  // end after /a/x.
  const std::wstring nul(L"/a/x\0y.png", 10);
  // The rows try both kinds of slash, empty and dotted names, and each field that becomes part of
  // a path. In the last row the name fits the limit of fifty, but its 240-character extension
  // makes 291 in all, too long for a file name.
  const STraversalCase cases[] = {
      {ECacheKind::kVideo, {L"${ref-path}/a/..\\..\\evil.dll"}},
      {ECacheKind::kVideo, {L"${ref-path}/a/.."}},
      {ECacheKind::kVideo, {L"${ref-path}/a/"}},
      {ECacheKind::kVolume, {L"${ref-path}" + nul}},
      {ECacheKind::kFont, {L"http://f/..\\..\\evil.dll"}},
      {ECacheKind::kFont, {L"http://f/a\\b.ttf"}},
      {ECacheKind::kZvpCourse, {L"${ref-path}/z/c.zvp", L"../up"}},
      {ECacheKind::kZvpCourse, {L"${ref-path}/z/c.zvp", L".."}},
      {ECacheKind::kZvpCourse, {L"${ref-path}/z/c.zvp", L"/etc"}},
      {ECacheKind::kCourse, {L"a/b", L"lesson", 2}},
      {ECacheKind::kCourse, {L"d1", L"../../x.ppt", 2}},
      {ECacheKind::kCourse, {L"..", L"lesson", 2}},
      {ECacheKind::kHeadIcon, {L"http://h/i/me.png", L"", 0, 0, L"../7"}},
      {ECacheKind::kEBook, {L"/e/p.png", L"a\\b", 20, 8}},
      {ECacheKind::kEBook, {L"/e/p.png", L"../b", 19}},
      {ECacheKind::kCourseThumbnails, {L"${ref-path}/c/t1.png", L"../g", 1}},
      {ECacheKind::kImageEx, {L"${ref-path}/a/p.png", L"x/../../y", 0}},
      {ECacheKind::kFromUrl, {L"http://h/w/a.mp4", L"../a", 2}},
      {ECacheKind::kFromUrl, {L"http://h.example/noext", L"a", 2}},
      {ECacheKind::kVideo, {L"${ref-path}/a/" + std::wstring(50, L'n') + L"." + std::wstring(240, L'e')}},
  };
  for (const STraversalCase& item : cases) {
    // The message gives the kind as a number and the location's length, enough to find the row
    // without printing a zero character.
    EXPECT_FALSE(PlanCacheDownload(item.kind, item.request, kContext).has_value())
        << static_cast<int>(item.kind) << " " << item.request.location.size();
  }
}

TEST(CacheLocationTest, ProgressCountsTakeFourBytesBelowFourGibAndEightAbove) {
  // The lowest byte comes first, so 0x01020304 is stored as 04 03 02 01.
  EXPECT_EQ(EncodeResumeOffset(0x01020304), std::string("\x04\x03\x02\x01", 4));
  // The smallest count that needs eight bytes. The explicit length keeps the zero bytes, which
  // would otherwise end the expected text at once.
  EXPECT_EQ(EncodeResumeOffset(0x100000000LL), std::string("\0\0\0\0\x01\0\0\0", 8));
}

TEST(CacheLocationTest, RecordedPathsMustStayInTheTreeOrTheFontFolder) {
  // Recorded paths may use either slash, and both forms have to be accepted.
  EXPECT_TRUE(IsConfinedLocalPath(L"ZVCloud\\Image\\a.png", kContext.fontFolder));
  EXPECT_TRUE(IsConfinedLocalPath(L"ZVCloud/Video/v.mp4", kContext.fontFolder));
  EXPECT_TRUE(IsConfinedLocalPath(L"/home/t/.local/share/fonts/Kai.ttf", kContext.fontFolder));
  EXPECT_FALSE(IsConfinedLocalPath(L"ZVCloud\\..\\..\\x", kContext.fontFolder));
  EXPECT_FALSE(IsConfinedLocalPath(L"Other/a.png", kContext.fontFolder));
  EXPECT_FALSE(IsConfinedLocalPath(L"/etc/passwd", kContext.fontFolder));
  // Starts with the font folder's path but leaves it again, so comparing the beginning alone would
  // not be enough.
  EXPECT_FALSE(IsConfinedLocalPath(L"/home/t/.local/share/fonts/../x", kContext.fontFolder));
  EXPECT_FALSE(IsConfinedLocalPath(L"", kContext.fontFolder));
}

}  // namespace
