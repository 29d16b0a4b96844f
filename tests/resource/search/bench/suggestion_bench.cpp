// What a teacher waits for between a key in the search page's keyword edit
// and the suggested words on the screen: the key through the explorer's
// window to the edit, its repaint, the suggestion request through the real
// engine to the loopback search service, the answer decoded and the list
// window filled, sized, shown and painted. Set against a bare libcurl GET of
// the same address at the same service. Each side is timed once per key, in
// one run; the figure is the ratio of the medians (goal <= 1.5). A timing
// program, not a test: scripts/bench/resource_search.sh.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cloud/search/search_suggestions.h"
#include "platform/win/message_wait.h"
#include "tests/resource/search/search_panel_fixture.h"

namespace orva::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kKeys = 15;
constexpr int kWords = 10;
constexpr const char* kSuggestions = "/v0.1/visitor/searchkeys";

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

size_t Collect(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// One GET, as a program that only fetched the words would make it: on a fresh handle, or (kept given) on a
// handle kept from the GET before, whose connection is still open as the engine keeps its own.
bool BareGet(const std::string& url, std::string& body, CURL* kept = nullptr) {
  CURL* curl = kept ? kept : curl_easy_init();
  if (!curl) return false;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  long status = 0;
  const bool sent = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (!kept) curl_easy_cleanup(curl);
  return sent && status == 200;
}

struct SReplyCounter {
  bool OnReply(void*) {
    ++replies;
    return true;
  }
  int replies = 0;
};

class SuggestionBench : public SearchPanelTest {
 protected:
  static std::string KeysAnswer() {
    std::string items;
    for (int i = 0; i < kWords; ++i) items += std::string(i ? "," : "") + "{\"key\":\"word " + std::to_string(i) + "\"}";
    return "{\"count\":" + std::to_string(kWords) + ",\"items\":[" + items + "]}";
  }
};

// Where a key's time went: the edit repainted with the new text, the answer handed over, the list painted.
struct SKeyStages {
  Clock::time_point edit, answer, painted;
};

// The program's own wait: every message served the moment it comes, until `done` holds after one of them
// (null: after the wait, which serves the sent ones itself).
template <typename Done>
void ServeUntil(Done done) {
  for (;;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    if (done(nullptr)) return;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessage(&msg);
      if (done(&msg)) return;
    }
  }
}

// A key's stages, watching what the program serves: done when the list window has been painted while it shows.
SKeyStages RunUntilPainted(HWND explorer, HWND list, const CSearchWindowUI& panel) {
  SKeyStages stages;
  const int replies = panel.SuggestionReplies();
  ServeUntil([&](const MSG* msg) {
    const auto now = Clock::now();
    const bool painting = msg && msg->message == WM_PAINT;
    if (painting && msg->hwnd == explorer && stages.edit == Clock::time_point{}) stages.edit = now;
    if (panel.SuggestionReplies() != replies && stages.answer == Clock::time_point{}) stages.answer = now;
    return painting && msg->hwnd == list && IsWindowVisible(list);
  });
  stages.painted = Clock::now();
  return stages;
}

TEST_F(SuggestionBench, AKeyInTheEditToTheSuggestedWordsPainted) {
  CSearchWindowUI* panel = OpenServedPanel();
  ASSERT_NE(panel, nullptr);
  m_server.Answer("GET", kSuggestions, cloudsim::Reply::Json(KeysAnswer()));
  DuiLib::CControlUI* edit = panel->FindSubControl(L"searchEdit");
  Group().GetPaintManager().SetFocus(edit);
  const HWND list = panel->WordsList().GetHWND();

  std::vector<double> keyed;
  std::vector<SKeyStages> stages;
  std::vector<Clock::time_point> presses;
  for (int key = 0; key < kKeys; ++key) {
    // A key while the list shows only puts it away: each key starts from a closed list.
    panel->WordsList().ShowWindow(false, false);
    PumpUntil([] { return true; });
    const auto pressed = Clock::now();
    SendMessage(Group().GetHWND(), WM_CHAR, L'a' + key, 0);
    stages.push_back(RunUntilPainted(Group().GetHWND(), list, *panel));
    presses.push_back(pressed);
    keyed.push_back(Milliseconds(stages.back().painted - pressed));
  }
  const auto asked = m_server.RequestsTo(kSuggestions);
  ASSERT_EQ(asked.size(), static_cast<size_t>(kKeys)) << "every key asks once";
  ASSERT_EQ(asked.back().Query("key"), std::string("abcdefghijklmno").substr(0, kKeys));

  const std::string url = m_server.Url(asked.back().target);
  std::vector<double> bare;
  for (int round = 0; round < kKeys; ++round) {
    std::string body;
    const auto started = Clock::now();
    ASSERT_TRUE(BareGet(url, body));
    bare.push_back(Milliseconds(Clock::now() - started));
    ASSERT_EQ(body, KeysAnswer());
  }

  // The same GET on one kept handle: the connection is opened once, before the first timed round.
  std::vector<double> bareKept;
  CURL* kept = curl_easy_init();
  ASSERT_NE(kept, nullptr);
  std::string warm;
  ASSERT_TRUE(BareGet(url, warm, kept));
  for (int round = 0; round < kKeys; ++round) {
    std::string body;
    const auto started = Clock::now();
    ASSERT_TRUE(BareGet(url, body, kept));
    bareKept.push_back(Milliseconds(Clock::now() - started));
    ASSERT_EQ(body, KeysAnswer());
  }
  curl_easy_cleanup(kept);

  // The same request through the program's engine alone, without the edit and the list.
  std::vector<double> engine;
  SReplyCounter counter;
  const std::wstring path = Utf8ToWide(asked.back().target);
  for (int round = 0; round < kKeys; ++round) {
    const int before = counter.replies;
    const auto started = Clock::now();
    ASSERT_NE(ZVCloudSearchGet(MakeHttpDelegate(&counter, &SReplyCounter::OnReply), path, nullptr), 0u);
    ServeUntil([&](const MSG*) { return counter.replies > before; });
    engine.push_back(Milliseconds(Clock::now() - started));
  }

  for (int i = 0; i < kKeys; ++i) {
    std::printf("key %2d: list painted %.3f ms (edit %.3f, answer %.3f, list %.3f), bare GET %.3f ms\n", i + 1,
                keyed[i], Milliseconds(stages[i].edit - presses[i]), Milliseconds(stages[i].answer - stages[i].edit),
                Milliseconds(stages[i].painted - stages[i].answer), bare[i]);
  }
  const double keyMedian = Median(keyed);
  const double bareMedian = Median(bare);
  const double keptMedian = Median(bareKept);
  std::printf("median: key to painted list %.3f ms, bare libcurl GET %.3f ms (kept connection %.3f ms), the engine's "
              "GET %.3f ms\n", keyMedian, bareMedian, keptMedian, Median(engine));
  std::printf("ratio: %.2f (goal <= 1.5); to the GET on a kept connection %.2f\n", keyMedian / bareMedian,
              keyMedian / keptMedian);
  // On a shared machine a thread's turn may come milliseconds late; the quickest rounds show the work itself.
  auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  std::printf("quickest: key to painted list %.3f ms, bare GET %.3f ms (kept connection %.3f ms), the engine's GET "
              "%.3f ms; ratio %.2f, to the kept connection %.2f\n", best(keyed), best(bare), best(bareKept),
              best(engine), best(keyed) / best(bare), best(keyed) / best(bareKept));
}

}  // namespace
}  // namespace orva::test
