// A teacher's file becomes a cloud resource: the upload address, the upload
// engine's chunks, the result stream, and the metadata document submitted to
// the loopback platform; cancels before the answer and during the upload.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "cloud/upload/resource_metadata.h"
#include "cloud/upload/zv_cloud_upload_task_manager.h"
#include "core/stream/byte_stream.h"
#include "tests/cloud/upload/upload_test_world.h"

namespace orva::test {
namespace {

using cloudsim::Reply;

// What the caller's delegates saw, copied during the calls.
struct SCaller {
  int completions = 0;
  int progress = 0;
  int32_t code = -100;
  std::string reply;
  std::wstring resourceId;
  std::wstring distPath;

  bool OnCompleted(void* argument) {
    const auto& result = *static_cast<CDownloadResult*>(argument);
    ++completions;
    code = result.code;
    if (result.data != nullptr) reply.assign(result.data, static_cast<size_t>(result.length));
    if (auto* stream = static_cast<CByteStream*>(result.downloader)) {
      resourceId = stream->ReadWString();
      distPath = stream->ReadWString();
    }
    return true;
  }
  bool OnProgress(void*) {
    ++progress;
    return true;
  }
  CHttpDelegate<SCaller> Completion() { return MakeHttpDelegate(this, &SCaller::OnCompleted); }
  CHttpDelegate<SCaller> Progress() { return MakeHttpDelegate(this, &SCaller::OnProgress); }
};

struct SSubmitted {
  int calls = 0;
  bool accepted = false;
  bool OnDone(void* argument) {
    ++calls;
    accepted = CResourceMetadata::IsAcceptedAnswer(*static_cast<CDownloadResult*>(argument));
    return true;
  }
};

Json::Value ParseJson(const std::string& text) {
  Json::Value value;
  Json::Reader().parse(text, value);
  return value;
}

class ResourceUploadTest : public UploadWorld {
 protected:
  uint64_t Add(SCaller& caller, const std::wstring& file, const std::wstring& id = L"",
               const std::wstring& folder = L"") {
    return m_uploads.AddFileTask(caller.Progress(), 42, file, caller.Completion(), id, folder);
  }
  bool Finished(const SCaller& caller) { return PumpUntil([&] { return caller.completions > 0; }); }

  CZVCloudUploadTaskManager m_uploads;
};

TEST_F(ResourceUploadTest, AJpgBecomesAResourceWhoseMetadataThePlatformHolds) {
  const std::string bytes(70000, 'j');
  const std::wstring file = Local("photo.jpg", bytes);
  SCaller caller;
  const uint64_t key = Add(caller, file);
  ASSERT_NE(key, 0u);
  ASSERT_TRUE(Finished(caller));
  EXPECT_EQ(caller.completions, 1);
  ASSERT_EQ(caller.code, 0);
  EXPECT_FALSE(m_uploads.HasTask(key));

  const auto asked = m_server.RequestsTo("/v0.6/coursewares/none/uploadurl");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].target, "/v0.6/coursewares/none/uploadurl?uid=42&renew=false");
  const Json::Value reply = ParseJson(caller.reply);
  ASSERT_TRUE(reply.isMember("dentry_id")) << caller.reply;
  const std::string uuid = WideToUtf8(caller.resourceId);
  EXPECT_EQ(caller.distPath, L"/lifecycle/coursewares/" + caller.resourceId);
  const auto chunks = m_server.RequestsTo("/v0.1/upload");
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks[0].Field("Path")->content, WideToUtf8(caller.distPath));

  // The caller's document, in the order of the whole sequence.
  CResourceMetadata metadata;
  metadata.SetIdentifier(caller.resourceId);
  metadata.SetBasicInfo(L"My photo", L"zh-cn", L"a picture");
  metadata.SetPreview(L"", L"");
  metadata.SetTechInfo(file, caller.distPath, Utf8ToWide(reply["path"].asString()));
  metadata.SetLifeCycle();
  metadata.SetCoverages(L"User", L"42", L"", L"OWNER");
  metadata.SetRelations(GetCurrentChapterGuid(), L"chapters", L"ASSOCIATE");
  metadata.SetCustomProperties();
  metadata.SetCategories(&m_categories);
  SSubmitted submitted;
  ASSERT_NE(metadata.Submit(nullptr, MakeHttpDelegate(&submitted, &SSubmitted::OnDone)), 0u);
  ASSERT_TRUE(PumpUntil([&] { return submitted.calls == 1; }));
  EXPECT_TRUE(submitted.accepted);

  const std::string entry = R"({"format":"image/jpg","location":"${ref-path})" + reply["path"].asString() +
                            R"(","md5":")" + cloudsim::ContentStore::Md5Hex(bytes) + R"(","size":70000})";
  const std::string path = "K12/p/g/s/e/x";
  auto catalogue = [&](const char* code, const char* name) {
    return std::string(R"([{"taxoncode":")") + code + R"(","taxonname":")" + name + R"(","taxonpath":")" + path +
           "\"}]";
  };
  const Json::Value golden = ParseJson(
      R"({"categories":{"assets_type":[{"taxoncode":"$RA0101","taxonpath":""}],"edition":)" +
      catalogue("e", "Edition") + R"(,"grade":)" + catalogue("g", "Grade") + R"(,"phase":)" +
      catalogue("p", "Phase") + R"(,"sub_edition":)" + catalogue("x", "Sub") + R"(,"subject":)" +
      catalogue("s", "Subject") +
      R"(},"coverages":[{"strategy":"OWNER","target":"42","target_title":"","target_type":"User"}],)"
      R"("custom_properties":{"chapter_info":{"chapter":"T1","chapter_id":"c2","level":2,"section":"T2"}},)"
      R"("description":"a picture","identifier":")" + uuid + R"(","language":"zh-cn",)"
      R"("life_cycle":{"creator":"42","enable":"true","provider":"Brevanta Inc","status":"TRANSCODE_WAITING",)"
      R"("version":"v0.9"},"preview":{},)"
      R"("relations":[{"enable":"true","relation_type":"ASSOCIATE","source":"c2","source_type":"chapters"}],)"
      R"("tech_info":{"href":)" + entry + R"(,"source":)" + entry + R"(},"title":"My photo"})");
  ASSERT_TRUE(golden.isObject());
  EXPECT_EQ(m_lifecycle.Document("assets", uuid), golden) << m_lifecycle.Document("assets", uuid).toStyledString();
  const auto posted = m_server.RequestsTo("/v0.6/assets/" + uuid);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].method, "POST");
  EXPECT_TRUE(posted[0].body.starts_with("{\n   \"categories\" : \n   {\n      \"assets_type\"")) << ::testing::PrintToString(posted[0].body.substr(0, 60));

  // Replacing it switches the method only; a refusal is judged as one.
  metadata.update = true;
  SSubmitted replaced;
  ASSERT_NE(metadata.Submit(nullptr, MakeHttpDelegate(&replaced, &SSubmitted::OnDone)), 0u);
  ASSERT_TRUE(PumpUntil([&] { return replaced.calls == 1; }));
  EXPECT_TRUE(replaced.accepted);
  EXPECT_EQ(m_server.RequestsTo("/v0.6/assets/" + uuid).back().method, "PUT");
  metadata.update = false;
  SSubmitted refused;
  ASSERT_NE(metadata.Submit(nullptr, MakeHttpDelegate(&refused, &SSubmitted::OnDone)), 0u);
  ASSERT_TRUE(PumpUntil([&] { return refused.calls == 1; }));
  EXPECT_FALSE(refused.accepted) << "a second POST is the platform's error answer";
}

TEST_F(ResourceUploadTest, AChosenFolderLosesItsMarkerAndGoesAsFilePath) {
  SCaller caller;
  ASSERT_NE(Add(caller, Local("deck.pptx", "deck"), L"r-7", L"${ref-path}/teacher/42/decks"), 0u);
  ASSERT_TRUE(Finished(caller));
  ASSERT_EQ(caller.code, 0);
  EXPECT_EQ(m_server.RequestsTo("/v0.6/coursewares/r-7/uploadurl").size(), 1u);
  const auto chunks = m_server.RequestsTo("/v0.1/upload");
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks[0].Field("FilePath")->content, "/teacher/42/decks");
  EXPECT_TRUE(chunks[0].secure) << "the chunk carries the upload session";
  EXPECT_EQ(caller.resourceId, L"r-7");
  EXPECT_EQ(caller.distPath, L"/lifecycle/coursewares/r-7") << "the stream carries the platform's folder";
}

TEST_F(ResourceUploadTest, AnAccessUrlOfEitherSchemeUploadsOverHttps) {
  const std::string session = m_store->OpenSession("/");
  for (const std::string& accessUrl : {m_server.Url("/v0.1/upload"), m_server.SecureUrl("/v0.1/upload")}) {
    SCOPED_TRACE(accessUrl);
    m_server.ClearRequests();
    m_server.Script("GET", "/v0.6/coursewares/none/uploadurl",
                    Reply::Json(R"({"access_url":")" + accessUrl + R"(","uuid":"u","session_id":")" + session +
                                R"(","dist_path":"/d"})"));
    SCaller caller;
    ASSERT_NE(Add(caller, Local("a.png", "png")), 0u);
    ASSERT_TRUE(Finished(caller));
    EXPECT_EQ(caller.code, 0);
    const auto chunks = m_server.RequestsTo("/v0.1/upload");
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_TRUE(chunks[0].secure);
  }
}

TEST_F(ResourceUploadTest, UnusableAddressesEndWithCodeOneAndNoUpload) {
  const std::string session = m_store->OpenSession("/");
  auto address = [&](const std::string& accessUrl) {
    return Reply::Json(R"({"access_url":")" + accessUrl + R"(","uuid":"u","session_id":")" + session +
                       R"(","dist_path":"/d"})");
  };
  struct {
    const char* what;
    Reply reply;
  } cases[] = {
      {"no path", address("http://" + m_server.Address())},
      {"a host too long", address("http://" + std::string(127, 'h') + "/v0.1/upload")},
      {"a path too long", address("http://" + m_server.Address() + "/" + std::string(1022, 'p'))},
      {"not JSON", Reply::Json("<html>")},
      {"empty", Reply::Json("")},
      {"a whole address from a failing service", address("http://" + m_server.Address() + "/v0.1/upload")},
  };
  cases[std::size(cases) - 1].reply.status = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_server.ClearRequests();
    m_server.Script("GET", "/v0.6/coursewares/none/uploadurl", c.reply);
    SCaller caller;
    ASSERT_NE(Add(caller, Local("a.png", "png")), 0u);
    ASSERT_TRUE(Finished(caller));
    EXPECT_EQ(caller.code, 1);
    EXPECT_EQ(caller.completions, 1);
    EXPECT_TRUE(m_server.RequestsTo("/v0.1/upload").empty());
  }
}

TEST_F(ResourceUploadTest, RefusedAddsStartNothingAndUnknownKeysCancelToOne) {
  SCaller caller;
  EXPECT_EQ(m_uploads.AddFileTask(caller.Progress(), 0, Local("a.png", "x"), caller.Completion(), L"", L""), 0u);
  EXPECT_EQ(m_uploads.AddFileTask(caller.Progress(), 42, L"", caller.Completion(), L"", L""), 0u);
  EXPECT_EQ(m_uploads.CancelTask(12345), 1);
  EXPECT_TRUE(m_server.Requests().empty());
}

// Cancels a task from inside the engine's delivery of its upload-address
// answer, just before the answer reaches the task: the engine can no longer
// take the answer back.
class CancelDuringDelivery {
 public:
  CancelDuringDelivery(CZVCloudUploadTaskManager& uploads, uint64_t& key) {
    Uploads() = &uploads;
    Key() = &key;
  }
  ~CancelDuringDelivery() { Uploads() = nullptr; }
  static LRESULT Deliver(WPARAM wParam, LPARAM lParam) {
    if (Uploads() != nullptr && *Key() != 0) {
      EXPECT_EQ(Uploads()->CancelTask(std::exchange(*Key(), 0)), 1);
    }
    ++Delivered();
    return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
  }
  static std::atomic<int>& Delivered() {
    static std::atomic<int> count{0};
    return count;
  }

 private:
  static CZVCloudUploadTaskManager*& Uploads() {
    static CZVCloudUploadTaskManager* uploads = nullptr;
    return uploads;
  }
  static uint64_t*& Key() {
    static uint64_t* key = nullptr;
    return key;
  }
};

TEST_F(ResourceUploadTest, ACancelledUploadTellsNothingEvenWhenItsAnswerStillComes) {
  uint64_t cancelling = 0;
  CancelDuringDelivery hook(m_uploads, cancelling);
  cloudsim::CReplyWindow delivering(&CancelDuringDelivery::Deliver);  // the reply handler of every reply window
  CUploadTaskManager::GetInstance()->SetMainWindow(delivering.Window());
  m_engine->SetMainWindow(delivering.Window());

  SCaller beforeAnswer;
  cancelling = Add(beforeAnswer, Local("a.png", "first"));
  ASSERT_NE(cancelling, 0u);
  ASSERT_TRUE(PumpUntil([&] { return cancelling == 0 && CancelDuringDelivery::Delivered() >= 1; }));
  EXPECT_TRUE(m_server.RequestsTo("/v0.1/upload").empty()) << "the late answer starts no upload";

  // Before the answer: the address request is still out when the caller cancels.
  SCaller unanswered;
  const uint64_t early = Add(unanswered, Local("early.png", "early"));
  ASSERT_NE(early, 0u);
  EXPECT_EQ(m_uploads.CancelTask(early), 1);
  EXPECT_FALSE(m_uploads.HasTask(early));

  // During the upload: cancelled while the content service holds its chunk.
  std::mutex gateLock;
  std::condition_variable gateChanged;
  bool gateOpen = false;
  std::atomic<bool> chunkArrived{false};
  m_server.Route("POST", "/v0.1/upload", [&](const cloudsim::RecordedRequest&) {
    chunkArrived = true;
    std::unique_lock lock(gateLock);
    gateChanged.wait_for(lock, std::chrono::seconds(30), [&] { return gateOpen; });
    return Reply::Json(R"({"dentry_id":"d-1","path":"/d/x"})");
  });
  auto openGate = [&] {
    std::lock_guard lock(gateLock);
    gateOpen = true;
    gateChanged.notify_all();
  };
  SCaller duringUpload;
  const uint64_t running = Add(duringUpload, Local("b.png", "second"));
  ASSERT_NE(running, 0u);
  const bool arrived = PumpUntil([&] { return chunkArrived.load(); });
  EXPECT_EQ(m_uploads.CancelTask(running), 1);
  openGate();
  ASSERT_TRUE(arrived);

  // A later upload runs to its end; the cancelled ones have told nothing by then.
  SCaller later;
  ASSERT_NE(Add(later, Local("c.png", "third")), 0u);
  ASSERT_TRUE(Finished(later));
  EXPECT_EQ(beforeAnswer.completions + beforeAnswer.progress, 0);
  EXPECT_EQ(unanswered.completions + unanswered.progress, 0);
  EXPECT_EQ(duringUpload.completions + duringUpload.progress, 0);
  EXPECT_FALSE(m_uploads.HasTask(running));
}

}  // namespace
}  // namespace orva::test
