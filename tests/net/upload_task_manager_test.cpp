// The upload engine against the loopback content service: chunk sizes and the
// form of each chunk, the stored bytes, failures that end an upload, cancel
// and shutdown while a chunk is in flight, progress pacing and uploads added
// from other threads.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/upload/upload_task_manager.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/chunked_upload.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/content_store.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/cloudsim/service_answer.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::cloudsim::ChunkedUpload;
using orva::test::cloudsim::CloudServer;
using orva::test::cloudsim::ContentStore;
using orva::test::cloudsim::CReplyWindow;
using orva::test::cloudsim::RecordedRequest;
using orva::test::cloudsim::Reply;

// Uploads of 51 MB chunks through a server that records every byte take their
// time on a loaded machine and under the sanitizer.
constexpr std::chrono::seconds kLargeUploadPatience{180};

// The message carries two pointers, the delegate list and the result record. The return value is 1
// when Fire reports true, otherwise 0.
LRESULT FireReply(WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<CHttpDelegateList*>(wParam)->Fire(reinterpret_cast<CDownloadResult*>(lParam)) ? 1 : 0;
}

// Widens byte by byte without decoding, so it is right only for ASCII text such as the addresses
// and file names used here.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// What one upload told its caller, and on which thread.
struct SUploadReceiver {
  // A count and not a flag, so a second completion would show up as 2.
  int completions = 0;
  // Starts at a value that is neither success nor a code the tests expect, so an upload that never
  // reported cannot pass for a finished one.
  int32_t code = -100;
  std::string reply;
  void* listener = nullptr;
  std::thread::id completedOn;
  std::vector<CDownloadResult> progress;

  bool OnComplete(void* argument) {
    auto* record = static_cast<CDownloadResult*>(argument);
    code = record->code;
    // Takes a copy by length, since data is a pointer and a length and may be null when there is
    // no answer body.
    reply = record->data != nullptr ? std::string(record->data, record->length) : std::string();
    listener = record->listener;
    completedOn = std::this_thread::get_id();
    ++completions;
    return true;
  }
  bool OnProgress(void* argument) {
    // Copies the record's fields but not what its data pointer refers to; the tests read only the
    // plain values and the listener from these copies.
    progress.push_back(*static_cast<CDownloadResult*>(argument));
    return true;
  }
};

// Holds every chunk's answer until the test lets it go.
class CChunkGate {
 public:
  // Runs on the server's handler thread. The arrival is counted before the wait, so a test can see
  // that a chunk has come in while its answer is still held. whileHeld runs with the mutex locked
  // and must not call Open or Arrived, which would deadlock. The wait gives up after 20 seconds,
  // so a test that ends early cannot block the server for good.
  void Hold(const std::function<void()>& whileHeld) {
    std::unique_lock lock(m_mutex);
    ++m_arrived;
    if (whileHeld) whileHeld();
    m_released.wait_for(lock, std::chrono::seconds(20), [&] { return m_open; });
  }
  // Opening is permanent: a later Hold finds m_open set and returns without waiting.
  void Open() {
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_released.notify_all();
  }
  int Arrived() {
    std::lock_guard lock(m_mutex);
    return m_arrived;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_released;
  bool m_open = false;
  int m_arrived = 0;
};

class UploadTaskManagerTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_temp = Root() / "tmp";
    std::filesystem::create_directories(m_temp);
    // Set before the engine is made, so that its temporary copies land in this test's own folder,
    // where TemporaryCopiesGone looks for them.
    setenv("TMPDIR", m_temp.c_str(), 1);
    m_session = m_store->OpenSession("/up");
    m_server.Route("POST", "/v0.1/upload", [this](const RecordedRequest& request) {
      // The hook runs before the chunk is accepted, so it can delay the answer or change files
      // while the engine still waits for it.
      if (m_onChunk) m_onChunk(request);
      return m_upload.Accept(request);
    });
    m_engine = std::make_unique<CUploadTaskManager>();
    m_engine->Initialize();
    m_engine->SetMainWindow(m_window.Window());
  }
  void TearDown() override {
    // Gates open first, so no handler is left waiting while the engine and the server are taken
    // down.
    for (CChunkGate& gate : m_gates) gate.Open();
    m_engine.reset();
    unsetenv("TMPDIR");
    ProgramFolderTest::TearDown();
  }

  std::wstring LocalFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = Root() / name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return Wide(path.string());
  }
  // A file of zeros that takes no room on disk.
  std::wstring SparseFile(const std::string& name, int64_t size) {
    const std::filesystem::path path = Root() / name;
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, static_cast<uintmax_t>(size));
    return Wide(path.string());
  }

  // An empty host means the loopback server. The receiver serves both delegates and is also the
  // listener pointer, so it must outlive the upload or the engine.
  uint32_t Upload(SUploadReceiver& receiver, const std::wstring& localFile, bool usesFilePath = false,
                  const std::wstring& host = L"") {
    return m_engine->AddTask(host.empty() ? Wide(m_server.Address()) : host,
                             Wide("/v0.1/upload?session=" + m_session), localFile, L"/up",
                             MakeHttpDelegate(&receiver, &SUploadReceiver::OnComplete),
                             MakeHttpDelegate(&receiver, &SUploadReceiver::OnProgress), true, usesFilePath, &receiver);
  }
  bool TemporaryCopiesGone() const { return std::filesystem::is_empty(m_temp); }

  // What the server's handlers use outlives the server, which joins them.
  std::shared_ptr<ContentStore> m_store = std::make_shared<ContentStore>();
  ChunkedUpload m_upload{m_store};
  std::function<void(const RecordedRequest&)> m_onChunk;
  // One gate for each round of the cancel and shutdown test, because an opened gate cannot hold
  // again.
  CChunkGate m_gates[2];
  std::filesystem::path m_temp;
  CloudServer m_server;
  std::string m_session;
  CReplyWindow m_window{&FireReply};
  // Declared last and so destroyed first, while the window and the server it uses still exist.
  std::unique_ptr<CUploadTaskManager> m_engine;
};

// "<seconds><extension>" or "<seconds>_<n><extension>".
bool IsUploadName(const std::string& name, const std::string& extension) {
  // With an empty extension this check passes and the whole name is taken as the stamp.
  if (!name.ends_with(extension)) return false;
  const std::string stamp = name.substr(0, name.size() - extension.size());
  const size_t underscore = stamp.find('_');
  const std::string seconds = stamp.substr(0, underscore);
  // "100_2" splits into "100" and "2". Without an underscore the first part is the whole stamp,
  // and "1" stands in for the missing number so that the digit check below passes.
  const std::string later = underscore == std::string::npos ? "1" : stamp.substr(underscore + 1);
  auto digits = [](const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  };
  return digits(seconds) && digits(later);
}

// Keeps the order in which the fields were sent, so comparing the list also checks their order.
std::vector<std::string> FieldNames(const RecordedRequest& request) {
  std::vector<std::string> names;
  for (const auto& field : request.multipart) names.push_back(field.name);
  return names;
}

TEST_F(UploadTaskManagerTest, FilesGoAsNumberedChunksOfTheirCopyAndAreStoredWhole) {
  struct SCase {
    const char* file;
    int64_t size;
    bool usesFilePath;
    std::vector<int64_t> chunkSizes;
  };
  // The sizes sit on the chunk boundary: a file of exactly one chunk must not be followed by an
  // empty one, and one byte more must give a second chunk of size 1. The last file has no
  // extension, and its upload name must have none either.
  const SCase cases[] = {
      {"exact.bin", CHttpUploadTask::kChunkSize, false, {CHttpUploadTask::kChunkSize}},
      {"longer.pptx", CHttpUploadTask::kChunkSize + 1, true, {CHttpUploadTask::kChunkSize, 1}},
      {"notes", 1000, true, {1000}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.file);
    m_server.ClearRequests();
    const std::wstring local = SparseFile(c.file, c.size);
    const std::string sent = std::string(static_cast<size_t>(c.size), '\0');
    // Changing the file once the upload has begun changes nothing that is sent.
    m_onChunk = [&](const RecordedRequest&) {
      std::ofstream(std::filesystem::path(local), std::ios::binary | std::ios::app) << "later";
    };
    SUploadReceiver receiver;
    ASSERT_NE(Upload(receiver, local, c.usesFilePath), 0u);
    ASSERT_TRUE(orva::test::PumpUntil([&] { return receiver.completions == 1; }, kLargeUploadPatience));
    EXPECT_EQ(receiver.code, 0) << receiver.reply;
    EXPECT_EQ(receiver.listener, &receiver);

    const auto chunks = m_server.RequestsTo("/v0.1/upload");
    ASSERT_EQ(chunks.size(), c.chunkSizes.size());
    // The engine picks the name, so it is read from the first chunk; the loop then requires the
    // same name in each chunk, both as a field and as the file name of the part.
    const std::string name = chunks[0].Field("name")->content;
    const std::string extension = std::filesystem::path(c.file).extension().string();
    EXPECT_TRUE(IsUploadName(name, extension)) << name;
    for (size_t i = 0; i < chunks.size(); ++i) {
      const RecordedRequest& chunk = chunks[i];
      const std::string folderField = c.usesFilePath ? "FilePath" : "Path";
      EXPECT_EQ(FieldNames(chunk), (std::vector<std::string>{"name", folderField, "scope", "size", "chunks", "chunk",
                                                             "chunkSize", "file"}));
      // HTTP clients may announce a large body with "Expect: 100-continue" and wait for an interim
      // answer; chunks must go without that header.
      EXPECT_EQ(chunk.Header("Expect"), "");
      EXPECT_TRUE(chunk.secure) << "an upload address carries the upload session";
      EXPECT_EQ(chunk.Field(folderField.c_str())->content, "/up");
      EXPECT_EQ(chunk.Field("scope")->content, "1");
      EXPECT_EQ(chunk.Field("size")->content, std::to_string(c.size));
      EXPECT_EQ(chunk.Field("chunks")->content, std::to_string(c.chunkSizes.size()));
      // Chunks are numbered from 0 while "chunks" is the total, so longer.pptx sends 0 and 1 of 2.
      EXPECT_EQ(chunk.Field("chunk")->content, std::to_string(i));
      EXPECT_EQ(chunk.Field("chunkSize")->content, std::to_string(c.chunkSizes[i]));
      EXPECT_EQ(chunk.Field("file")->filename, name);
      EXPECT_EQ(chunk.Field("name")->content, name);
    }
    auto stored = m_store->ByPath("/up/" + name);
    ASSERT_TRUE(stored.has_value());
    // The sparse file reads as zeros, so a matching hash shows that the chunks were joined in
    // order and that the text appended by the hook was not sent.
    EXPECT_EQ(stored->md5, ContentStore::Md5Hex(sent));
    Json::Value answer;
    ASSERT_TRUE(orva::test::cloudsim::ReadJsonObject(receiver.reply, answer)) << receiver.reply;
    EXPECT_EQ(answer["dentry_id"].asString(), stored->dentryId);
    EXPECT_TRUE(TemporaryCopiesGone());
    // The hook refers to this round's local path, so it is removed before that variable goes out
    // of scope.
    m_onChunk = nullptr;
    // The recorded requests hold whole chunks; dropping them keeps memory from growing with each
    // case.
    m_server.ClearRequests();
  }
}

TEST_F(UploadTaskManagerTest, LocalFailuresAndFailedChunksEndTheUploadWithTheirCode) {
  // A marker and not a count: a case with this value skips the check on the number of requests.
  constexpr size_t kSecondBrokenOff = 99;
  struct SCase {
    const char* what;
    // Called inside the loop, after the hook and the requests have been cleared, so what one case
    // sets up does not act on the cases before it.
    std::function<std::wstring()> prepare;
    int32_t code;
    size_t chunksSent;
    bool replyIsRefusal;
  };
  const std::wstring missing = Wide((Root() / "missing.png").string());
  const SCase cases[] = {
      {"missing file", [&] { return missing; }, CHttpUploadTask::kNoTemporaryCopy, 0, false},
      {"empty file", [&] { return LocalFile("empty.png", ""); }, CHttpUploadTask::kEmptyFile, 0, false},
      {"refused first of two chunks",
       [&] {
         // The refusal answers the first chunk and ends the upload, so the second chunk is never
         // posted and the refusal's body reaches the caller as the reply.
         m_server.Script("POST", "/v0.1/upload",
                         orva::test::cloudsim::Refusal(500, "CS/INTERNAL", "the store is full"));
         return SparseFile("two.bin", CHttpUploadTask::kChunkSize + 1);
       },
       CHttpUploadTask::kChunkRefused, 1, true},
      {"copy cut short before the second chunk",
       [&] {
         // The only file in the temporary folder is the upload's copy.
         m_onChunk = [&](const RecordedRequest&) {
           for (const auto& entry : std::filesystem::directory_iterator(m_temp)) {
             // The second chunk starts at offset kChunkSize, far beyond the 1000 bytes left, so
             // there is nothing to read for it.
             std::filesystem::resize_file(entry.path(), 1000);
           }
         };
         return SparseFile("cut.bin", CHttpUploadTask::kChunkSize + 1);
       },
       CHttpUploadTask::kChunkReadFailed, kSecondBrokenOff, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_onChunk = nullptr;
    m_server.ClearRequests();
    SUploadReceiver receiver;
    Upload(receiver, c.prepare());
    // Local failures are also reported through OnComplete, so one wait serves the cases that never
    // reach the server.
    ASSERT_TRUE(orva::test::PumpUntil([&] { return receiver.completions == 1; }, kLargeUploadPatience));
    EXPECT_EQ(receiver.code, c.code);
    // Whether the server saw the start of a chunk broken off mid-way depends on timing.
    if (c.chunksSent != kSecondBrokenOff) {
      EXPECT_EQ(m_server.RequestsTo("/v0.1/upload").size(), c.chunksSent);
    }
    EXPECT_EQ(receiver.reply.find("CS/INTERNAL") != std::string::npos, c.replyIsRefusal) << receiver.reply;
    if (c.chunksSent == 0) {
      EXPECT_TRUE(receiver.progress.empty());
    }
    EXPECT_TRUE(TemporaryCopiesGone());
  }
}

TEST_F(UploadTaskManagerTest, AChunkRedirectedInALoopIsPostedAtMostTenTimesMoreAndEndsTheUpload) {
  // Status 307 keeps the method and the body, so each hop posts the chunk again.
  m_server.Script("POST", "/v0.1/upload", Reply::Redirect(m_server.SecureUrl("/v0.1/loop"), 307));
  m_server.Answer("POST", "/v0.1/loop", Reply::Redirect(m_server.SecureUrl("/v0.1/loop"), 307));
  SUploadReceiver receiver;
  Upload(receiver, LocalFile("loop.png", "png bytes"));
  ASSERT_TRUE(orva::test::PumpUntil([&] { return receiver.completions == 1; }));
  EXPECT_EQ(receiver.code, CHttpUploadTask::kTransferFailed);
  EXPECT_EQ(m_server.RequestsTo("/v0.1/upload").size(), 1u);
  // The first redirect leads to the first post here. The tenth post is answered with one more
  // redirect, which is not followed, making eleven posts with the one to the upload address.
  EXPECT_EQ(m_server.RequestsTo("/v0.1/loop").size(), 10u);
  EXPECT_TRUE(TemporaryCopiesGone());
}

TEST_F(UploadTaskManagerTest, AChunkThatFailsBelowHttpEndsTheUpload) {
  int closedPort = 0;
  {
    // The server lives only inside this block; once it is gone nothing listens on its port and the
    // connection fails.
    CloudServer gone;
    closedPort = gone.Port();
  }
  SUploadReceiver receiver;
  Upload(receiver, LocalFile("slide.png", "png bytes"), false, L"127.0.0.1:" + std::to_wstring(closedPort));
  ASSERT_TRUE(orva::test::PumpUntil([&] { return receiver.completions == 1; }));
  EXPECT_EQ(receiver.code, CHttpUploadTask::kTransferFailed);
  EXPECT_EQ(receiver.reply, "");
  EXPECT_TRUE(TemporaryCopiesGone());
}

TEST_F(UploadTaskManagerTest, CancelOrShutdownWhileAChunkIsInFlightDeliversNothingMore) {
  // The two ways to stop: cancelling the task, which must return 1 for a running upload, and
  // destroying the engine with the upload still in it.
  const std::function<void(uint32_t)> stops[] = {
      [this](uint32_t id) { EXPECT_EQ(m_engine->CancelTask(id), 1); },
      [this](uint32_t) { m_engine.reset(); },
  };
  for (size_t round = 0; round < std::size(stops); ++round) {
    // Each round ends without an engine, so the second builds its own; the first uses the one from
    // SetUp.
    if (!m_engine) {
      m_engine = std::make_unique<CUploadTaskManager>();
      m_engine->Initialize();
      m_engine->SetMainWindow(m_window.Window());
    }
    CChunkGate& gate = m_gates[round];
    m_onChunk = [&](const RecordedRequest&) { gate.Hold(nullptr); };
    SUploadReceiver receiver;
    const uint32_t id = Upload(receiver, LocalFile("held.png", std::string(4096, 'x')));
    ASSERT_TRUE(orva::test::PumpUntil([&] { return gate.Arrived() == 1; }));
    // Progress may already have been delivered while the chunk was held, so only reports that come
    // after the stop count as wrong.
    const size_t progressBefore = receiver.progress.size();
    stops[round](id);
    // The worker leaves its wait at once, although the server still holds the answer.
    ASSERT_TRUE(orva::test::PumpUntil([&] { return TemporaryCopiesGone(); }));
    // Ends the worker of the cancelled upload before the gate opens, so the late answer finds no
    // engine to deliver it. After a shutdown round the pointer is already null and this does
    // nothing.
    m_engine.reset();
    gate.Open();
    EXPECT_EQ(receiver.completions, 0);
    EXPECT_EQ(receiver.progress.size(), progressBefore);
    EXPECT_EQ(m_server.RequestsTo("/v0.1/upload").size(), 1u);
    m_server.ClearRequests();
    m_onChunk = nullptr;
  }
}

TEST_F(UploadTaskManagerTest, ProgressComesAtMostOnceASecondWithTheFileSize) {
  SUploadReceiver receiver;
  // Holding the answer keeps the upload alive long enough for at least two reports; the gate's 20
  // second limit leaves ample room for them.
  m_onChunk = [&](const RecordedRequest&) { m_gates[0].Hold(nullptr); };
  const uint32_t id = Upload(receiver, LocalFile("slow.png", std::string(10000, 'p')));
  ASSERT_TRUE(orva::test::PumpUntil([&] { return receiver.progress.size() >= 2; }));
  m_gates[0].Open();
  ASSERT_TRUE(orva::test::PumpUntil([&] { return receiver.completions == 1; }));
  EXPECT_EQ(receiver.code, 0);
  // Reports at least a second apart, the first a second after the start, so
  // the whole seconds elapsed rise with every report.
  int32_t lastElapsed = 0;
  for (size_t i = 0; i < receiver.progress.size(); ++i) {
    const CDownloadResult& record = receiver.progress[i];
    EXPECT_EQ(record.taskId, id);
    EXPECT_EQ(record.code, 0);
    EXPECT_EQ(record.total, 10000);
    // Unlike the completion record, progress records carry no listener.
    EXPECT_EQ(record.listener, nullptr);
    EXPECT_GT(record.progress, 0.99f);  // the body was sent; the answer is awaited
    // lastElapsed starts at 0, so the first report must show at least 1 second; two reports within
    // the same whole second would fail.
    EXPECT_GT(record.elapsed, lastElapsed) << i;
    lastElapsed = record.elapsed;
  }
}

TEST_F(UploadTaskManagerTest, UploadsAddedFromOtherThreadsAllArriveOnTheWindowThread) {
  constexpr int kUploads = 6;
  SUploadReceiver receivers[kUploads];
  std::vector<std::wstring> files;
  for (int i = 0; i < kUploads; ++i) {
    // Length and letter differ from file to file, so content that ends up under another upload's
    // entry is noticed.
    files.push_back(LocalFile("f" + std::to_string(i) + ".png", std::string(3000 + i, static_cast<char>('a' + i))));
  }
  std::vector<std::thread> adders;
  for (int half = 0; half < 2; ++half) {
    adders.emplace_back([&, half] {
      // One thread adds uploads 0, 2 and 4, the other 1, 3 and 5, so no receiver is shared between
      // the adders.
      for (int i = half; i < kUploads; i += 2) {
        Upload(receivers[i], files[i]);
      }
    });
  }
  for (std::thread& adder : adders) adder.join();
  ASSERT_TRUE(orva::test::PumpUntil([&] {
    // The receivers can be read without a lock because their callbacks run on this thread, inside
    // the pump, as the completedOn check confirms.
    for (const SUploadReceiver& r : receivers) {
      if (r.completions != 1) return false;
    }
    return true;
  }));
  std::vector<std::string> names;
  for (int i = 0; i < kUploads; ++i) {
    EXPECT_EQ(receivers[i].code, 0) << receivers[i].reply;
    EXPECT_EQ(receivers[i].completedOn, std::this_thread::get_id());
    Json::Value answer;
    ASSERT_TRUE(orva::test::cloudsim::ReadJsonObject(receivers[i].reply, answer));
    auto stored = m_store->ById(answer["dentry_id"].asString());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bytes, std::string(3000 + i, static_cast<char>('a' + i)));
    names.push_back(stored->path);
  }
  // std::unique only finds neighbours that are equal, so the paths are sorted first. Uploads begun
  // in the same second would share a path if names held the seconds alone.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "two uploads overwrote each other";
}

TEST(UploadNameTest, UploadsNamedWithinOneSecondGetDistinctNames) {
  const std::pair<int64_t, const wchar_t*> cases[] = {
      {100, L"100.png"}, {100, L"100_1.png"}, {100, L"100_2.png"}, {101, L"101.png"}, {101, L"101_1.png"},
  };
  // The order of the calls matters, because a name depends on those given before it: the second
  // and third calls for 100 get _1 and _2, and 101 starts again without a suffix.
  for (const auto& [seconds, expected] : cases) {
    EXPECT_EQ(CHttpUploadTask::MakeUploadName(seconds, L".png"), expected);
  }
  EXPECT_EQ(CHttpUploadTask::MakeUploadName(102, L""), L"102");
}

}  // namespace
