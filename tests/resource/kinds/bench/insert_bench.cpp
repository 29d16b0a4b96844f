// What a teacher waits for from the insert button to the picture on the
// slide: a 20 MB picture through the card, the handler, the cache, the real
// engine and the controller manager into the in-memory host, set against the
// command-line curl fetching the same bytes from the same loopback cloud plus
// the host's own AddPicture of that file on the current slide; and a 200 MB
// courseware from the button to its three slides, set against curl plus the
// host's own import of the slides (open, copy, paste). One run each; the
// ratio (insert / curl and the host's own step) has the goal of at most 1.2.
// A timing program, not a test: scripts/bench/resource_insert.sh.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cloud/cache/cache_location.h"
#include "platform/win/message_wait.h"
#include "resource/kinds/cloud_photo_handler.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"

extern char** environ;

namespace orva::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kPictureBytes = 20u << 20;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool Curl(const std::string& url, const std::filesystem::path& target) {
  const std::string out = target.string();
  const char* argv[] = {"curl", "-s", "-f", "-o", out.c_str(), url.c_str(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "curl", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program's own wait: sent messages (every chunk and answer) are served the moment they come, posted ones as
// they are taken; the condition is looked at within a millisecond of whatever made it hold.
template <typename Done>
void RunLoopUntil(Done done) {
  while (!done()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
}

class InsertBench : public HandlerHostTest {};

TEST_F(InsertBench, APictureOf20MBFromTheInsertButtonToTheSlide) {
  Presentation(1);
  const std::vector<CResourceItemExUI*> cards = ShowCards(3);
  ASSERT_FALSE(cards.empty());
  CResourceItemExUI* card = cards.front();
  auto* handler = dynamic_cast<CCloudPhotoHandler*>(card->GetHandler());
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
  ForgetCachedPicture(card, Root());
  const std::string file = "/files/" + WideToUtf8(handler->GetIdentifier()) + ".png";
  const std::string body = cloudsim::GreyPng(640, 400) + std::string(kPictureBytes, '\0');
  m_server.Script("GET", file, cloudsim::Reply::Bytes(body), 2);
  inserts.seen.clear();

  const auto clicked = Clock::now();
  ClickThroughInput(FindCardControl(card, L"btn1"));
  RunLoopUntil([&] { return inserts.seen.size() >= 2; });
  const double insert = Seconds(Clock::now() - clicked);
  ASSERT_EQ(InsertCodes(), (std::vector<int>{1100, 1101}));
  ASSERT_EQ(InsertResult(1).second, 1);

  const std::filesystem::path fetched = Root() / "curl.png";
  const auto started = Clock::now();
  ASSERT_TRUE(Curl(m_server.Url(file), fetched));
  ActiveSlide(1).GetShapes().AddPicture(fetched.wstring(), 0, 1, 10, 10, 480, 300);
  const double anchor = Seconds(Clock::now() - started);
  ASSERT_EQ(std::filesystem::file_size(fetched), body.size());

  std::printf("insert %.3f s, curl and AddPicture %.3f s, ratio %.2f (goal <= 1.2)\n", insert, anchor,
              insert / anchor);
}

// Three slides, each with two pictures of 25 MB of their own that nothing compresses, which the document
// carries as text: some 200 MB of presentation file.
std::string BigCourseware(const std::filesystem::path& folder, PowerPoint::_Presentation presentation) {
  uint64_t noise = 0x9E3779B97F4A7C15ull;
  for (int slide = 1; slide <= 3; ++slide) {
    PowerPoint::Shapes shapes = presentation.GetSlides().Item(VARIANT::I4(slide)).GetShapes();
    for (int i = 0; i < 2; ++i) {
      std::string padding(25u << 20, '\0');
      for (size_t at = 0; at + 8 <= padding.size(); at += 8) {
        noise = noise * 6364136223846793005ull + 1442695040888963407ull;
        std::memcpy(&padding[at], &noise, 8);
      }
      const std::filesystem::path picture = folder / ("big" + std::to_string(slide * 2 + i) + ".png");
      std::ofstream(picture, std::ios::binary) << cloudsim::GreyPng(640, 400) << padding;
      shapes.AddPicture(picture.wstring(), 0, 1, 10, 10, 480, 300);
    }
  }
  const std::filesystem::path made = folder / "big.pptx";
  presentation.SaveAs(made.wstring());
  presentation.Close();
  std::ifstream in(made, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(InsertBench, ACoursewareOf200MBFromTheInsertButtonToItsSlides) {
  using Lists = cloudsim::ResourceListsModule;
  const std::string bytes = BigCourseware(Root(), Presentation(3));
  std::printf("courseware file %.0f MB\n", bytes.size() / 1048576.0);
  m_lists.ServeCoursewareFile(Lists::kPresentationCourseware, bytes);
  Presentation(1);
  CResourceItemExUI* card = nullptr;
  for (CResourceItemExUI* shown : ShowCards(1, Lists::kChapterTwo)) {
    if (shown->GetHandler()->GetIdentifier() == Utf8ToWide(Lists::kPresentationCourseware)) card = shown;
  }
  ASSERT_NE(card, nullptr);
  auto* handler = dynamic_cast<CCloudResourceHandler*>(card->GetHandler());
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
  inserts.seen.clear();

  const auto clicked = Clock::now();
  ClickThroughInput(FindCardControl(card, L"btn1"));
  RunLoopUntil([&] { return inserts.seen.size() >= 2; });
  const double insert = Seconds(Clock::now() - clicked);
  ASSERT_EQ(InsertCodes(), (std::vector<int>{1100, 1105}));
  ASSERT_EQ(ActiveSlideCount(), 4);

  const std::filesystem::path fetched = Root() / "curl.pptx";
  const auto started = Clock::now();
  ASSERT_TRUE(Curl(m_server.Url("/files/" + std::string(Lists::kPresentationCourseware) + ".pptx"), fetched));
  PowerPoint::Slides target = app.GetActivePresentation().GetSlides();
  PowerPoint::_Presentation source = app.GetPresentations().Open(fetched.wstring(), msoTrue, msoFalse, msoFalse);
  for (int slide = 1; slide <= 3; ++slide) {
    source.GetSlides().Item(VARIANT::I4(slide)).Copy();
    target.Paste(-1);
  }
  source.Close();
  const double anchor = Seconds(Clock::now() - started);
  ASSERT_EQ(std::filesystem::file_size(fetched), bytes.size());

  std::printf("courseware insert %.3f s, curl and the host's import %.3f s, ratio %.2f (goal <= 1.2)\n", insert,
              anchor, insert / anchor);
}

}  // namespace
}  // namespace orva::test
