// The transfer engine against the loopback cloud: worker split, stop and
// resume, redirects and errors, cancel during completion, and the reply store.
#include <gtest/gtest.h>

#include <curl/curl.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/files/file_helpers.h"
#include "net/http_download_task.h"
#include "net/http_task_manager.h"
#include "net/http_task_policy.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::cloudsim::CloudServer;
using orva::test::cloudsim::CReplyWindow;
using orva::test::cloudsim::Reply;

LRESULT FireReply(WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<CHttpDelegateList*>(wParam)->Fire(reinterpret_cast<CDownloadResult*>(lParam)) ? 1 : 0;
}

std::string Pattern(size_t size, int seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>((i * 131 + seed * 7 + i / 977) & 0xFF);
  }
  return bytes;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A step the window thread takes once the delivery it is in has returned: a posted
// message its loop serves later, the way a window timer of the frame is served.
void RunPostedStep(HWND, UINT, UINT_PTR step, DWORD) { (*reinterpret_cast<std::function<void()>*>(step))(); }

void PostToWindowThread(HWND window, std::function<void()>* step) {
  PostMessage(window, WM_TIMER, reinterpret_cast<WPARAM>(step), reinterpret_cast<LPARAM>(&RunPostedStep));
}

class CPolicy : public IHttpTaskPolicy {
 public:
  explicit CPolicy(std::wstring host) : m_host(std::move(host)) {}
  std::wstring ResourcePlatformHost() const override { return m_host; }
  bool IsAuthTokenErrorResponse(const char*, const std::wstring&) const override { return false; }
  std::wstring CurrentBearerToken() const override { return L"t"; }

 private:
  std::wstring m_host;
};

// What one task told its caller, recorded on the thread the engine used.
struct SReceiver {
  std::string bytes;
  std::vector<int64_t> lengths;  // header records' totals after the queue-time one
  std::vector<int32_t> statuses;  // and their HTTP statuses
  int completions = 0;
  int dataCalls = 0;
  int stops = 0;
  int32_t code = -100;
  int32_t answerStatus = -100;  // the HTTP status of the completion record
  int64_t total = 0;
  std::function<void(SReceiver&)> onData;
  std::function<void(SReceiver&)> onCompletion;
  uint32_t id = 0;

  bool OnComplete(void* argument) {
    auto* record = static_cast<CDownloadResult*>(argument);
    code = record->code;
    answerStatus = record->httpStatus;
    total = record->total;
    bytes.append(record->data != nullptr ? std::string(record->data, record->length) : std::string());
    ++completions;
    if (onCompletion) {
      onCompletion(*this);
    }
    return true;
  }
  bool OnData(void* argument) {
    auto* record = static_cast<CDownloadResult*>(argument);
    if (record->data != nullptr) {
      bytes.append(record->data, record->length);
    }
    ++dataCalls;
    if (onData) {
      onData(*this);
    }
    return true;
  }
  bool OnHeader(void* argument) {
    auto* record = static_cast<CDownloadResult*>(argument);
    if (record->code == 0) {
      lengths.push_back(record->total);
      statuses.push_back(record->httpStatus);
    }
    return true;
  }
  bool OnStop(void*) {
    ++stops;
    return true;
  }
};

class HttpTaskManagerTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(Home() / "bin" / "Lessoria");
    std::filesystem::create_symlink(orva::test::RunFolder() / "bin" / "Lessoria" / "libZvPPTDB.so",
                                    Home() / "bin" / "Lessoria" / "libZvPPTDB.so");
    m_files = Root() / "files";
    std::filesystem::create_directories(m_files);
    m_server.ServeFolder("/files", m_files);
    m_engine = std::make_unique<CHttpTaskManager>();
    m_engine->SetPolicy(&m_policy);
    m_engine->Initialize();
    m_engine->SetMainWindow(m_window.Window());
  }
  void TearDown() override {
    m_engine.reset();
    ProgramFolderTest::TearDown();
  }

  std::string WriteFile(const std::string& name, size_t size, int seed) {
    std::string bytes = Pattern(size, seed);
    std::ofstream(m_files / name, std::ios::binary) << bytes;
    return bytes;
  }

  uint32_t Stream(SReceiver& receiver, const std::string& path, int64_t offset = 0) {
    CHttpDelegateStatic none(nullptr);
    receiver.id = m_engine->AddTask(Wide(m_server.Address()), Wide(path), L"", L"GET", "", m_server.Port(),
                                    MakeHttpDelegate(&receiver, &SReceiver::OnComplete),
                                    MakeHttpDelegate(&receiver, &SReceiver::OnData),
                                    MakeHttpDelegate(&receiver, &SReceiver::OnHeader), true, true, offset, nullptr);
    return receiver.id;
  }
  // Any verb in either mode, every delegate set, to the loopback cloud.
  uint32_t Request(SReceiver& receiver, const std::string& path, bool stream, const std::wstring& method) {
    receiver.id = m_engine->AddTask(Wide(m_server.Address()), Wide(path), L"", method, "", m_server.Port(),
                                    MakeHttpDelegate(&receiver, &SReceiver::OnComplete),
                                    MakeHttpDelegate(&receiver, &SReceiver::OnData),
                                    MakeHttpDelegate(&receiver, &SReceiver::OnHeader), true, stream, 0, nullptr);
    return receiver.id;
  }
  uint32_t Buffered(SReceiver& receiver, const std::wstring& host, const std::string& path) {
    CHttpDelegateStatic none(nullptr);
    receiver.id = m_engine->AddTask(host, Wide(path), L"", L"GET", "", m_server.Port(),
                                    MakeHttpDelegate(&receiver, &SReceiver::OnComplete), none, none, true, false, 0,
                                    nullptr);
    return receiver.id;
  }

  CloudServer m_server;
  CPolicy m_policy{Wide(m_server.Address())};
  std::filesystem::path m_files;
  CReplyWindow m_window{&FireReply};
  std::unique_ptr<CHttpTaskManager> m_engine;
};

TEST_F(HttpTaskManagerTest, TenDownloadsUseAtMostEightWorkersWhileABufferedRequestIsServed) {
  std::vector<std::string> contents;
  for (int i = 0; i < 10; ++i) {
    const std::string path = "/slow/" + std::to_string(i);
    contents.push_back(Pattern(24 * 1024, i));
    m_server.Answer("GET", path, Reply::Bytes(contents.back()).Slow(std::chrono::milliseconds(10)));
  }
  m_server.Answer("GET", "/api", Reply::Json(R"({"ok":true})"));
  SReceiver downloads[10];
  for (int i = 0; i < 10; ++i) {
    ASSERT_NE(Stream(downloads[i], "/slow/" + std::to_string(i)), 0u);
  }
  auto finished = [&] {
    int done = 0;
    for (const SReceiver& d : downloads) {
      done += d.completions;
    }
    return done;
  };
  SReceiver api;
  Buffered(api, L"localhost:" + std::to_wstring(m_server.Port()), "/api");  // not the store's host
  ASSERT_TRUE(orva::test::PumpUntil([&] { return api.completions == 1; }));
  EXPECT_LT(finished(), 10) << "the buffered request waited for the downloads";
  EXPECT_EQ(api.bytes, R"({"ok":true})");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return finished() == 10; }));
  EXPECT_EQ(m_engine->PeakStreamTasks(), 8);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(downloads[i].code, 0);
    EXPECT_EQ(downloads[i].bytes, contents[i]) << i;
  }
}

TEST_F(HttpTaskManagerTest, StoppedDownloadResumesWithARangeAndTheBytesAreIntact) {
  const std::string content = WriteFile("big.bin", 3 * 1024 * 1024, 3);
  SReceiver download;
  download.onData = [&](SReceiver& self) {
    if (self.dataCalls == 1) {
      m_engine->StopTask(self.id, MakeHttpDelegate(&self, &SReceiver::OnStop));
    }
  };
  Stream(download, "/files/big.bin");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return download.stops == 1; }));
  EXPECT_EQ(download.completions, 0);
  ASSERT_GT(download.bytes.size(), 0u);
  ASSERT_LT(download.bytes.size(), content.size());
  const size_t received = download.bytes.size();
  m_engine->RestartTask(download.id, static_cast<int64_t>(received));
  ASSERT_TRUE(orva::test::PumpUntil([&] { return download.completions == 1; }));
  EXPECT_EQ(download.code, 0);
  EXPECT_TRUE(download.bytes == content);
  const auto requests = m_server.RequestsTo("/files/big.bin");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].Header("Range"), "bytes=" + std::to_string(received) + "-");
  // The start record says whether the server sent the tail or the whole file.
  EXPECT_EQ(download.statuses, (std::vector<int32_t>{200, 206}));
  EXPECT_EQ(download.lengths, (std::vector<int64_t>{static_cast<int64_t>(content.size()),
                                                    static_cast<int64_t>(content.size() - received)}));
  EXPECT_NE(requests[0].target, requests[1].target) << "each run carries a fresh tick query";
}

TEST_F(HttpTaskManagerTest, StopsAndRestartsIssuedBackToBackEachEndAsAStopAndTheFileIsWhole) {
  // Every pair comes from the window thread, by turns inside a chunk's delivery (the
  // worker has not yet seen the stop when the restart arrives) and from a message
  // served after it (the worker runs on, and may refuse its next chunk before or after
  // the restart). A pair waits for a chunk of the run the previous one started, so
  // that each lands on a running transfer. The answer is paced, so that chunks come one
  // by one and a posted step is served between them.
  constexpr size_t kPairs = 20;
  const std::string content = WriteFile("pairs.bin", 1024 * 1024, 9);
  m_server.Answer("GET", "/paced/pairs.bin", Reply::Bytes(content).Slow(std::chrono::milliseconds(1)));
  SReceiver download;
  std::vector<size_t> offsets;
  bool posted = false;
  std::function<void()> pair = [&] {
    posted = false;
    offsets.push_back(download.bytes.size());
    m_engine->StopTask(download.id, MakeHttpDelegate(&download, &SReceiver::OnStop));
    m_engine->RestartTask(download.id, static_cast<int64_t>(offsets.back()));
  };
  download.onData = [&](SReceiver& self) {
    const size_t last = offsets.empty() ? 0 : offsets.back();
    if (posted || offsets.size() == kPairs || self.stops != static_cast<int>(offsets.size()) ||
        self.bytes.size() <= last || self.bytes.size() > content.size() / 2) {
      return;
    }
    if (offsets.size() % 2 == 0) {
      pair();
    } else {
      posted = true;
      PostToWindowThread(m_window.Window(), &pair);
    }
  };
  Stream(download, "/paced/pairs.bin");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return download.completions == 1; }));
  EXPECT_EQ(download.code, 0);
  EXPECT_EQ(offsets.size(), kPairs);
  EXPECT_EQ(download.stops, static_cast<int>(offsets.size())) << "each stop reported once";
  const std::filesystem::path received = Root() / "received.bin";
  std::ofstream(received, std::ios::binary) << download.bytes;
  EXPECT_EQ(GetFileMd5(received.wstring()), GetFileMd5((m_files / "pairs.bin").wstring()));
  const auto requests = m_server.RequestsTo("/paced/pairs.bin");
  ASSERT_EQ(requests.size(), offsets.size() + 1);
  for (size_t i = 0; i < offsets.size(); ++i) {
    EXPECT_EQ(requests[i + 1].Header("Range"), "bytes=" + std::to_string(offsets[i]) + "-") << i;
  }
}

TEST_F(HttpTaskManagerTest, StallingServerDoesNotHoldOffAStopOrACancel) {
  m_server.Answer("GET", "/stall", Reply::Bytes(Pattern(200000, 8)).StallAfter(5000));
  SReceiver stopped;
  SReceiver cancelled;
  Stream(stopped, "/stall");
  Stream(cancelled, "/stall");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return stopped.dataCalls > 0 && cancelled.dataCalls > 0; }));
  const auto start = std::chrono::steady_clock::now();
  m_engine->StopTask(stopped.id, MakeHttpDelegate(&stopped, &SReceiver::OnStop));
  m_engine->CancelTask(cancelled.id);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return stopped.stops == 1 && m_engine->RunningStreamTasks() == 0; }));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(stopped.completions + cancelled.completions, 0);
}

TEST_F(HttpTaskManagerTest, RedirectLoopEndsWithTooManyRedirectsInBothModes) {
  m_server.Answer("GET", "/loop", Reply::Redirect(m_server.Url("/loop")));
  for (const bool stream : {true, false}) {
    m_server.ClearRequests();
    SReceiver looped;
    Request(looped, "/loop", stream, L"GET");
    ASSERT_TRUE(orva::test::PumpUntil([&] { return looped.completions == 1; })) << stream;
    EXPECT_EQ(looped.code, CURLE_TOO_MANY_REDIRECTS) << stream;
    EXPECT_EQ(m_server.RequestsTo("/loop").size(), 11u) << "the first request and ten redirects";
  }
}

// A held answer past the engine's bound fails, whether its length says so up
// front or it comes chunked; one at the bound and a longer streamed file pass.
TEST_F(HttpTaskManagerTest, AHeldAnswerPastItsBoundFailsAndAStreamedFileIsNotBounded) {
  constexpr size_t kLimit = 256 << 10;
  m_engine->SetReplyLimit(kLimit);
  const std::string big = Pattern(kLimit + 1, 4);
  m_server.Answer("GET", "/sized", Reply::Bytes(big));
  m_server.Answer("GET", "/chunked", Reply::Bytes(big).IgnoringRange());
  m_server.Answer("GET", "/fits", Reply::Bytes(big.substr(0, kLimit)).IgnoringRange());
  const std::string file = WriteFile("big.bin", kLimit * 2, 5);
  const struct {
    const char* path;
    bool stream;
    bool passes;
  } cases[] = {
      {"/sized", false, false}, {"/chunked", false, false}, {"/fits", false, true}, {"/files/big.bin", true, true}};
  for (const auto& row : cases) {
    SReceiver receiver;
    Request(receiver, row.path, row.stream, L"GET");
    ASSERT_TRUE(orva::test::PumpUntil([&] { return receiver.completions == 1; })) << row.path;
    EXPECT_EQ(receiver.code == 0, row.passes) << row.path << " ended with " << receiver.code;
    if (row.passes) {
      EXPECT_EQ(receiver.bytes.size(), row.stream ? file.size() : kLimit) << row.path;
    }
  }
}

TEST_F(HttpTaskManagerTest, HeadAsksForNoBodyAndEndsInBothModes) {
  WriteFile("head.bin", 70000, 2);
  for (const bool stream : {true, false}) {
    m_server.ClearRequests();
    SReceiver head;
    Request(head, "/files/head.bin", stream, L"HEAD");
    ASSERT_TRUE(orva::test::PumpUntil([&] { return head.completions == 1; })) << stream;
    EXPECT_EQ(head.code, 0) << stream;
    EXPECT_TRUE(head.bytes.empty()) << stream;
    EXPECT_EQ(head.dataCalls, 0) << stream;
    if (stream) {
      EXPECT_EQ(head.lengths, std::vector<int64_t>{70000});
    }
    const auto requests = m_server.RequestsTo("/files/head.bin");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "HEAD");
  }
}

TEST_F(HttpTaskManagerTest, ResumeFromAServerThatIgnoresTheRangeIsNotTakenAsComplete) {
  // The loopback cloud honours every range, so this server is a plain one
  // that streams the whole file with 200 whatever the request asked for.
  const std::string content = Pattern(100000, 6);
  httplib::Server plain;
  std::string askedRange;
  plain.Get("/whole", [&](const httplib::Request& request, httplib::Response& response) {
    askedRange = request.get_header_value("Range");
    response.set_chunked_content_provider("application/octet-stream", [&](size_t offset, httplib::DataSink& sink) {
      if (offset < content.size()) {
        sink.write(content.data() + offset, std::min<size_t>(8192, content.size() - offset));
      } else {
        sink.done();
      }
      return true;
    });
  });
  const int port = plain.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { plain.listen_after_bind(); });
  SReceiver download;
  CHttpDelegateStatic none(nullptr);
  download.id = m_engine->AddTask(L"127.0.0.1:" + std::to_wstring(port), L"/whole", L"", L"GET", "", port,
                                  MakeHttpDelegate(&download, &SReceiver::OnComplete),
                                  MakeHttpDelegate(&download, &SReceiver::OnData), none, true, true, 40000, nullptr);
  const bool completed = orva::test::PumpUntil([&] { return download.completions == 1; });
  plain.stop();
  serving.join();
  ASSERT_TRUE(completed);
  EXPECT_EQ(askedRange, "bytes=40000-");
  EXPECT_NE(download.code, 0);
  EXPECT_TRUE(download.bytes.empty()) << "bytes from the file's start were taken as its tail";
}

TEST_F(HttpTaskManagerTest, EngineEndsWhileADownloadWaitsToDeliverAndCallsNobodyAfterwards) {
  m_server.Answer("GET", "/endless", Reply::Bytes(Pattern(4000000, 7)).Slow(std::chrono::milliseconds(1)));
  SReceiver download;
  Stream(download, "/endless");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return download.dataCalls >= 3; }));
  // The test thread stops serving its window, so the worker's next delivery
  // waits on it; the pause only makes that wait likely to have begun before
  // the engine is destroyed (the result does not depend on it).
  const int callsBefore = download.dataCalls + download.completions;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  m_engine.reset();
  EXPECT_EQ(download.dataCalls + download.completions, callsBefore);
}

TEST_F(HttpTaskManagerTest, RedirectIsFollowedAndOnlyTheFinalLengthReported) {
  const std::string content = WriteFile("moved.bin", 5000, 1);
  m_server.Answer("GET", "/old", Reply::Redirect(m_server.Url("/files/moved.bin")));
  SReceiver download;
  Stream(download, "/old");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return download.completions == 1; }));
  EXPECT_EQ(download.code, 0);
  EXPECT_EQ(download.bytes, content);
  EXPECT_EQ(download.lengths, std::vector<int64_t>{5000});
}

// A read goes out on a connection a worker kept open; anything else opens its own, since libcurl sends a request
// again when a kept connection dies before it is answered. A read goes to the first idle worker, and the worker
// of the last read may still be ending its round when the next comes, so reads one after another may meet more
// than one worker; they share connections all the same, where writes never do.
TEST_F(HttpTaskManagerTest, ReadsOneAfterAnotherShareAConnectionAndWritesEachOpenTheirOwn) {
  for (const std::string method : {"GET", "POST"}) {
    m_server.Answer(method, "/api", Reply::Json("{}"));
    for (int i = 0; i < 4; ++i) {
      SReceiver request;
      Request(request, "/api", false, Wide(method));
      ASSERT_TRUE(orva::test::PumpUntil([&] { return request.completions == 1; }));
      EXPECT_EQ(request.code, 0);
    }
    std::set<int> connections;
    for (const auto& asked : m_server.RequestsTo("/api")) {
      if (asked.method == method) connections.insert(asked.clientPort);
    }
    if (method == "GET") {
      EXPECT_LT(connections.size(), 4u);
    } else {
      EXPECT_EQ(connections.size(), 4u);
    }
  }
}

TEST_F(HttpTaskManagerTest, MissingFileIsReportedWithoutData) {
  SReceiver download;
  Stream(download, "/files/none.bin");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return download.completions == 1; }));
  EXPECT_EQ(download.code, CURLE_HTTP_RETURNED_ERROR);
  EXPECT_EQ(download.dataCalls, 0);
}

TEST_F(HttpTaskManagerTest, CancelDuringCompletionIsRefusedAndCancelElsewhereSilencesTheTask) {
  WriteFile("a.bin", 200000, 4);
  m_server.Answer("GET", "/endless", Reply::Bytes(Pattern(400000, 5)).Slow(std::chrono::milliseconds(5)));
  SReceiver first;
  SReceiver second;
  int cancelDuringCompletion = -1;
  first.onCompletion = [&](SReceiver& self) {
    cancelDuringCompletion = m_engine->CancelTask(self.id);
    EXPECT_EQ(m_engine->CancelTask(second.id), 1);
  };
  Stream(second, "/endless");
  Stream(first, "/files/a.bin");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return first.completions == 1; }));
  EXPECT_EQ(cancelDuringCompletion, 0);
  const int secondCalls = second.dataCalls + second.completions;
  orva::test::PumpUntil([&] { return m_engine->RunningStreamTasks() == 0; });
  EXPECT_EQ(second.dataCalls + second.completions, secondCalls);
  EXPECT_EQ(second.completions, 0);
}

TEST_F(HttpTaskManagerTest, PlatformQueriesAreServedFromTheStoreButErrorPagesAreNot) {
  const std::string good = "/v0.6/teachingmaterials/b/chapters/none/subitems";
  const std::string bad = "/v0.6/teachingmaterials/broken";
  m_server.Answer("GET", good, Reply::Json(R"({"items":[]})"));
  m_server.Answer("GET", bad, Reply::Json(R"({"error":"busy"})", 503));
  for (const std::string& path : {good, good, bad, bad}) {
    SReceiver reply;
    Buffered(reply, Wide(m_server.Address()), path);
    ASSERT_TRUE(orva::test::PumpUntil([&] { return reply.completions == 1; })) << path;
    EXPECT_EQ(reply.code, 0);
  }
  EXPECT_EQ(m_server.RequestsTo(good).size(), 1u);
  EXPECT_EQ(m_server.RequestsTo(bad).size(), 2u);
}

// An error page ends a whole answer as well as a good one does: its code stays 0, and the status beside it is
// what tells a caller that changes something that the server refused.
TEST_F(HttpTaskManagerTest, AWholeAnswerCarriesItsHttpStatusBesideItsCode) {
  m_server.Answer("DELETE", "/refused", Reply::Json(R"({"message":"busy"})", 503));
  m_server.Answer("DELETE", "/done", Reply::Json("{}"));
  for (const auto& [path, status] : {std::pair{"/refused", 503}, std::pair{"/done", 200}}) {
    SReceiver reply;
    Request(reply, path, false, L"DELETE");
    ASSERT_TRUE(orva::test::PumpUntil([&] { return reply.completions == 1; })) << path;
    EXPECT_EQ(reply.code, 0) << path;
    EXPECT_EQ(reply.answerStatus, status) << path;
  }
}

TEST(HttpDownloadTaskText, UrlsAndReauthorisedHeaders) {
  struct SUrlCase {
    std::wstring host, path;
    int port;
    bool stream;
    std::string url;
  };
  const SUrlCase urls[] = {
      {L"lc.example", L"/a b+c", 80, false, "http://lc.example/a%20b%2bc"},
      {L"lc.example", L"HTTPS://cdn.example/x", 80, false, "HTTPS://cdn.example/x"},
      {L"lc.example", L"/f?x=1", 443, true, "https://lc.example/f?x=1&77"},
      {L"lc.example", L"/f", 80, true, "http://lc.example/f?77"},
  };
  for (const SUrlCase& c : urls) {
    EXPECT_EQ(CHttpDownloadTask::BuildUrl(c.host, c.path, c.port, c.stream, 77), c.url);
  }
  struct SHeaderCase {
    std::wstring before, after;
  };
  const SHeaderCase headers[] = {
      {L"bsyskey: k\r\nAuthorization: Bearer \"old\"", L"bsyskey: k\r\nAuthorization: Bearer \"new\""},
      {L"bsyskey: k\r\nAuthorization: MAC id=\"1\",mac=\"x\"", L"bsyskey: k\r\nAuthorization: Bearer \"new\""},
      {L"Authorization: MAC id=\"1\"\r\nX: y", L"Authorization: Bearer \"new\""},
      {L"bsyskey: k", L"bsyskey: k\r\nAuthorization: Bearer \"new\""},
  };
  for (const SHeaderCase& c : headers) {
    EXPECT_EQ(CHttpDownloadTask::ReplaceAuthorization(c.before, L"new"), c.after);
  }
}

}  // namespace
