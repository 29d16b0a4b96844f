// The content-service SDK's downloads and uploads against the loopback
// content service, on the test thread as the SDK's thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "net/cssdk/instance.h"
#include "net/httplib/exception.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/service_answer.h"
#include "tests/support/program_folder.h"

namespace {

using cssdk::file::FileDownload;
using cssdk::file::FileUpload;
using httplib::ScopedObject;
using orva::test::cloudsim::CloudServer;
using orva::test::cloudsim::ContentModule;
using orva::test::cloudsim::ContentStore;
using orva::test::cloudsim::RecordedRequest;
using orva::test::cloudsim::Reply;

// Runs real SDK transfers against a loopback content service and compares what arrived, what was
// requested and how each transfer ended. The store holds the files, the fixture's instance starts
// a transfer with a recording callback, and Finish pumps messages until that callback reports an
// end. Only then do the tests read the callback's counts, the local file and the server's recorded
// requests. Scripted replies stand in where the service must misbehave. The bytes come from a
// pattern that shifts every 251 bytes, so a piece put in the wrong place shows: offset 0 holds 0,
// while offset 102400 holds 151. The last tests need no server and check how a MIME type is
// guessed and how headers give a total.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string, just as an empty file does.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records how a transfer ended on top of either callback class, so downloads and uploads share one
// way of counting ends. It takes no action of its own when called.
template <typename Base>
class COutcome : public Base {
 public:
  void OnSuccess() override { ++successes; }
  void OnError(int code, const std::string& text) override { errors.emplace_back(code, text); }
  // Counts successes and errors together, so a wait ends on either outcome and the test then
  // checks which one came.
  int Finals() const { return successes + static_cast<int>(errors.size()); }
  int successes = 0;
  std::vector<std::pair<int, std::string>> errors;
};
using CDownload = COutcome<FileDownload::Callback>;
using CUpload = COutcome<FileUpload::Callback>;

// Gives each test its own program folder, loopback server and SDK instance. Transfers started here
// report on the test thread, so they move on only while a test pumps messages.
class CssdkTransferTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_instance = ScopedObject<cssdk::Instance>(new cssdk::Instance);
    // All base addresses lead to the loopback server, so whichever one the SDK picks, the request
    // stays on this machine.
    m_instance->baseUrls.fill(m_server.SecureUrl("/v0.1"));
  }
  void TearDown() override {
    // The instance goes before the program folder is torn down; left to the member's destructor,
    // it would outlive the folder.
    m_instance.reset();
    ProgramFolderTest::TearDown();
  }

  // Starts the transfer and returns at once. The returned handle keeps the callback alive, so its
  // result and errors can be read after the transfer has ended.
  ScopedObject<CDownload> Download(FileDownload::Param param) {
    ScopedObject<CDownload> callback(new CDownload);
    m_instance->Download(param, callback);
    return callback;
  }
  // Waits for the end, checking on the way that the completed count never goes down.
  bool Finish(CDownload& download) {
    uint64_t last = 0;
    bool steady = true;
    // The wait asks for exactly one end, so a transfer that reports two before the next look never
    // satisfies it and the wait fails. The result is returned, not asserted here, because a fatal
    // assertion would leave only this helper and let the test run on.
    const bool ended = orva::test::PumpUntil([&] {
      const uint64_t now = download.GetCompleted();
      steady = steady && now >= last;
      last = now;
      return download.Finals() == 1;
    });
    EXPECT_TRUE(steady) << "the completed count went down";
    return ended;
  }
  std::string Target(const std::string& name) const { return (Root() / name).string(); }

  // The order of these members matters: the module and store references are initialised from the
  // server, so it must come first. Members are destroyed in reverse, so the server outlasts
  // whatever refers to it.
  CloudServer m_server;
  ContentModule& m_content = m_server.AddModule<ContentModule>();
  ContentStore& m_store = m_content.Store();
  ScopedObject<cssdk::Instance> m_instance;
};

// Keeps the order of the requests. A request without a range gives an empty string, so a list with
// one empty string means a single plain fetch.
std::vector<std::string> Ranges(const std::vector<RecordedRequest>& requests) {
  std::vector<std::string> ranges;
  for (const RecordedRequest& request : requests) ranges.push_back(request.Header("Range"));
  return ranges;
}

TEST_F(CssdkTransferTest, DownloadsFetchWholeFilesOrRangesAndRenameTheTemporaryFile) {
  const std::string small = Pattern(1000);
  const std::string large = Pattern(250000);
  const auto smallEntry = m_store.Put("/d/small.bin", small);
  const auto largeEntry = m_store.Put("/d/large.bin", large);
  const std::string session = m_store.OpenSession("/d");
  struct SCase {
    const char* what;
    FileDownload::Param param;
    bool ranged;
    std::string content;
    std::vector<std::string> ranges;
  };
  // Takes the parameters by value and hands back the changed copy, so a case can set a flag that
  // the constructor has no argument for.
  auto ranged = [](FileDownload::Param param) {
    param.alwaysRanged = true;
    return param;
  };
  auto viaRealUrl = [](FileDownload::Param param) {
    param.realUrl = true;
    return param;
  };
  // A range covers 102400 bytes, so 250000 bytes take three: two full ones and the last from
  // 204800 to 249999, which is 45200 bytes. A size of 0 means unknown, and the same three ranges
  // must then follow from the total in the first answer's Content-Range.
  const SCase cases[] = {
      {"known size in one request", {"", "", Target("a"), smallEntry.dentryId, "", 1000}, false, small, {""}},
      {"unknown size from Content-Length", {"", "", Target("b"), smallEntry.dentryId, "", 0}, false, small, {""}},
      {"known size in ranges, the last exact",
       ranged({"", "", Target("c"), largeEntry.dentryId, "", 250000}),
       true,
       large,
       {"bytes=0-102399", "bytes=102400-204799", "bytes=204800-249999"}},
      {"unknown size from Content-Range",
       ranged({"", "", Target("d"), largeEntry.dentryId, "", 0}),
       true,
       large,
       {"bytes=0-102399", "bytes=102400-204799", "bytes=204800-249999"}},
      {"static path under a session", {session, "/d/small.bin", Target("e"), "", "", 0}, false, small, {""}},
      {"through realUrl", viaRealUrl({"", "/d/small.bin", Target("f"), "", "", 0}), false, small, {""}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The server keeps its requests from case to case, so without this the ranges of earlier cases
    // would be counted too.
    m_server.ClearRequests();
    auto download = Download(c.param);
    ASSERT_TRUE(Finish(*download));
    ASSERT_EQ(download->successes, 1) << (download->errors.empty() ? "" : download->errors[0].second);
    EXPECT_EQ(ReadFile(c.param.localPath), c.content);
    // The bytes are gathered under the .tmp name and renamed at the end, so a finished download
    // leaves no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(c.param.localPath + ".tmp"));
    EXPECT_EQ(download->result->path, c.param.localPath);
    EXPECT_EQ(download->result->completed, c.content.size());
    EXPECT_EQ(download->result->total, c.content.size());
    EXPECT_EQ(download->GetCompleted(), c.content.size());
    std::vector<RecordedRequest> fetches;
    for (const RecordedRequest& request : m_server.Requests()) {
      // The lookup of the real address is a request of its own and carries no file bytes, so it is
      // left out before the ranges are compared.
      if (request.path.find("/realUrl") == std::string::npos) fetches.push_back(request);
    }
    EXPECT_EQ(Ranges(fetches), c.ranges);
    EXPECT_EQ(fetches.at(0).Header("User-Agent"), "Panostore_PC");
  }
}

TEST_F(CssdkTransferTest, DownloadAddressesCarryTheirQueryEncoded) {
  FileDownload::Param param("", "", Target("x"), "a/b c", "", 0);
  param.sizeQuery = 80;
  // The flag is an output of BuildUrl. It starts as the opposite of the first expected value, and
  // the last call must turn it back, so both checks prove that it was written.
  bool small = true;
  EXPECT_EQ(FileDownload::BuildUrl(*m_instance, param, small),
            m_server.SecureUrl("/v0.1/download?dentryId=a%2Fb+c&size=80"));
  EXPECT_FALSE(small);
  param.session = "s&1";
  param.realUrl = true;
  EXPECT_EQ(FileDownload::BuildUrl(*m_instance, param, small),
            m_server.SecureUrl("/v0.1/realUrl?session=s%261&dentryId=a%2Fb+c&size=80"));
  // A complete address is used as it stands, with neither the base address nor a query added.
  FileDownload::Param whole("", "", Target("x"), "", "http://cdn.example/f", 0);
  EXPECT_EQ(FileDownload::BuildUrl(*m_instance, whole, small), "http://cdn.example/f");
  EXPECT_TRUE(small);
}

TEST_F(CssdkTransferTest, ADownloadEndsAsItsAnswerSays) {
  const std::string bytes = Pattern(250000);
  const auto entry = m_store.Put("/d/f.bin", bytes);
  const auto empty = m_store.Put("/d/empty.bin", "");
  struct SCase {
    const char* what;
    FileDownload::Param param;
    bool alwaysRanged;
    std::function<void()> script;
    int code;  // 0: success
    std::string content;
  };
  // The reply is captured by copy because the script runs later, in the loop, when the argument is
  // gone. It is set just before its case starts, so it answers that case's request.
  auto once = [this](Reply reply) { return [this, reply] { m_server.Script("GET", "/v0.1/download", reply); }; };
  // Code -4 means the service refused, and -1 that the bytes didn't add up: the connection was
  // cut, 250000 bytes came where 1000 were expected, or 250000 came where 300000 were. A 200 to a
  // range request is no failure, since it brings the whole file in one answer.
  const SCase cases[] = {
      {"a 200 to a range request is the whole file", {"", "", Target("a"), entry.dentryId, "", 250000}, true,
       once(Reply::Bytes(bytes).IgnoringRange()), 0, bytes},
      {"an empty 200 gives an empty file", {"", "", Target("b"), empty.dentryId, "", 0}, false, nullptr, 0, ""},
      {"a 404 gives its code", {"", "", Target("c"), "missing", "", 0}, false, nullptr, -4, ""},
      {"a cut-off body", {"", "", Target("d"), entry.dentryId, "", 0}, false,
       once(Reply::Bytes(bytes).CutAfter(4000)), -1, ""},
      {"a body past the known size", {"", "", Target("e"), entry.dentryId, "", 1000}, false, nullptr, -1, ""},
      {"a whole answer short of the known size", {"", "", Target("f"), entry.dentryId, "", 300000}, false,
       nullptr, -1, ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.script) c.script();
    FileDownload::Param param = c.param;
    param.alwaysRanged = c.alwaysRanged;
    auto download = Download(param);
    ASSERT_TRUE(Finish(*download));
    if (c.code == 0) {
      ASSERT_EQ(download->successes, 1) << (download->errors.empty() ? "" : download->errors[0].second);
      EXPECT_EQ(ReadFile(param.localPath), c.content);
      continue;
    }
    ASSERT_EQ(download->errors.size(), 1u);
    EXPECT_EQ(download->errors[0].first, c.code) << download->errors[0].second;
    // The target name appears only once a download is complete, so whoever finds the file may take
    // it as whole.
    EXPECT_FALSE(std::filesystem::exists(param.localPath)) << "a failed download leaves no target";
  }
}

// OnError gets only the short service code, while errorText keeps the status and the response head
// for whoever needs the details.
TEST_F(CssdkTransferTest, ARefusedDownloadKeepsTheAnswerForItsOwner) {
  auto download = Download({"", "", Target("r"), "missing", "", 0});
  ASSERT_TRUE(Finish(*download));
  EXPECT_EQ(download->errors, (std::vector<std::pair<int, std::string>>{{-4, "CS/DENTRY_NOT_FOUND"}}));
  EXPECT_TRUE(download->errorText.starts_with("status_code : 404\r\nhead : \r\nHTTP/1.1 404")) << download->errorText;
}

// Adds to the download fixture what uploads need: a session on the folder /u, local source files
// and a view of the chunk requests.
class CssdkUploadTest : public CssdkTransferTest {
 protected:
  ScopedObject<CUpload> Upload(const FileUpload::Param& param) {
    ScopedObject<CUpload> callback(new CUpload);
    m_instance->Upload(param, callback);
    return callback;
  }
  // Declaring this name hides the base class's Finish, so an unqualified call in an upload test
  // takes an upload callback only.
  bool Finish(CUpload& upload) {
    uint64_t last = 0;
    bool steady = true;
    const bool ended = orva::test::PumpUntil([&] {
      steady = steady && upload.GetCompleted() >= last;
      last = upload.GetCompleted();
      return upload.Finals() == 1;
    });
    EXPECT_TRUE(steady);
    return ended;
  }
  // The stream is a temporary, closed at the end of its statement, so the bytes are on disk before
  // the path is handed to an upload.
  std::string Local(const std::string& name, const std::string& bytes) {
    std::ofstream((Root() / name), std::ios::binary) << bytes;
    return (Root() / name).string();
  }
  std::vector<RecordedRequest> Chunks() const { return m_server.RequestsTo("/v0.1/upload"); }

  // Base class members are initialised first, so the store is ready when this opens the session.
  std::string m_session = m_store.OpenSession("/u");
};

// A missing field gives a marker text, which keeps it apart from a field that is present but
// empty.
std::string Text(const RecordedRequest& request, const char* field) {
  const auto* part = request.Field(field);
  return part == nullptr ? "<none>" : part->content;
}

TEST_F(CssdkUploadTest, AFileGoesInChunksOfOneBoundaryAndIsStoredWithItsMd5) {
  const std::string bytes = Pattern(250000);
  const std::string md5 = ContentStore::Md5Hex(bytes);
  // The arguments are session, whole target path, parent id, folder path, name, local file, MIME
  // type and MD5. The folder and the name together make the stored path /u/deck/deck.pdf.
  auto upload = Upload({m_session, "", "", "/u/deck", "deck.pdf", Local("deck.pdf", bytes), "", md5});
  ASSERT_TRUE(Finish(*upload));
  ASSERT_EQ(upload->successes, 1) << (upload->errors.empty() ? "" : upload->errors[0].second);
  const auto stored = m_store.ByPath("/u/deck/deck.pdf");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->md5, md5);
  EXPECT_EQ(upload->result->entryId, stored->dentryId);
  EXPECT_EQ(upload->GetCompleted(), 250000u);

  const auto chunks = Chunks();
  ASSERT_EQ(chunks.size(), 3u);
  const std::string contentType = chunks[0].Header("Content-Type");
  EXPECT_TRUE(contentType.starts_with("multipart/form-data; boundary=------------------------")) << contentType;
  // Each row is the chunk number, its size and its position. Two full chunks of 102400 end at
  // 204800, which leaves 250000 - 204800 = 45200 for the last.
  const std::tuple<const char*, const char*, const char*> expected[] = {
      {"0", "102400", "0"}, {"1", "102400", "102400"}, {"2", "45200", "204800"}};
  for (size_t i = 0; i < chunks.size(); ++i) {
    const RecordedRequest& chunk = chunks[i];
    EXPECT_EQ(chunk.target, "/v0.1/upload?session=" + m_session);
    EXPECT_EQ(chunk.Header("Content-Type"), contentType) << "one boundary for every chunk";
    // The session in the address is what admits the request; no authorisation header goes with it.
    EXPECT_EQ(chunk.Header("Authorization"), "");
    std::vector<std::string> names;
    for (const auto& part : chunk.multipart) names.push_back(part.name);
    // The order of the fields is checked as well as their names. There is no mime field here,
    // because none was given and .pdf leads to no guess; the file part's type is empty for the
    // same reason.
    EXPECT_EQ(names, (std::vector<std::string>{"path", "name", "md5", "scope", "size", "chunks", "chunk", "chunkSize",
                                               "pos", "expireDays", "file"}));
    EXPECT_EQ(Text(chunk, "chunk"), std::get<0>(expected[i]));
    EXPECT_EQ(Text(chunk, "chunkSize"), std::get<1>(expected[i]));
    EXPECT_EQ(Text(chunk, "pos"), std::get<2>(expected[i]));
    EXPECT_EQ(Text(chunk, "chunks"), "3");
    EXPECT_EQ(Text(chunk, "size"), "250000");
    EXPECT_EQ(Text(chunk, "expireDays"), "0");
    EXPECT_EQ(chunk.Field("file")->filename, "deck.pdf");
    EXPECT_EQ(chunk.Field("file")->contentType, "");
  }

  // Clearing the requests leaves only the second upload's chunk, whose header is then compared
  // with the boundary of the first.
  m_server.ClearRequests();
  auto another = Upload({m_session, "/u/one.png", "", "", "one.png", Local("one.png", "png"), "", ""});
  ASSERT_TRUE(Finish(*another));
  ASSERT_EQ(Chunks().size(), 1u);
  EXPECT_NE(Chunks()[0].Header("Content-Type"), contentType) << "each upload has a boundary of its own";
}

TEST_F(CssdkUploadTest, FormsNameTheirTargetAndStopAtTheFirstEntryId) {
  struct SCase {
    const char* what;
    FileUpload::Param param;
    std::function<void()> script;
    std::vector<std::string> leadingFields;
    std::string fileMime;
    size_t chunksSent;
    std::string entryPath;  // where the store holds it, or "" for a scripted id
  };
  const std::string bytes = Pattern(250000);
  // The target may be a whole path, a parent id with a name, or a folder path with a name, and the
  // leading fields change with it. A given MIME type is kept, otherwise the ending decides. The
  // empty file still sends one chunk, as the entry id comes only in an answer. The 250000 bytes of
  // early.bin would need three chunks, but the first answer already names an entry, so the other
  // two are never sent.
  const SCase cases[] = {
      {"a whole target path",
       {m_session, "/u/pics/a.JPG", "", "", "shown.jpg", Local("a.jpg", "jpeg bytes"), "", ""},
       nullptr,
       {"filePath", "md5", "mime"},
       "image/jpeg",
       1,
       "/u/pics/a.JPG"},
      {"a parent folder by id",
       {m_session, "", m_store.FolderId("/u/p"), "", "b.png", Local("b.png", "png"), "", ""},
       nullptr,
       {"parentId", "name", "md5", "mime"},
       "image/png",
       1,
       "/u/p/b.png"},
      {"an empty file is one empty chunk",
       {m_session, "", "", "/u", "empty.gif", Local("empty.gif", ""), "", ""},
       nullptr,
       {"path", "name", "md5", "mime"},
       "image/gif",
       1,
       "/u/empty.gif"},
      {"an early dentry_id ends the upload",
       {m_session, "", "", "/u", "early.bin", Local("early.bin", bytes), "application/x-thing", ""},
       [this] { m_server.Script("POST", "/v0.1/upload", Reply::Json(R"({"dentry_id":"early-id"})")); },
       {"path", "name", "md5", "mime"},
       "application/x-thing",
       1,
       ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_server.ClearRequests();
    if (c.script) c.script();
    auto upload = Upload(c.param);
    ASSERT_TRUE(Finish(*upload));
    ASSERT_EQ(upload->successes, 1) << (upload->errors.empty() ? "" : upload->errors[0].second);
    const auto chunks = Chunks();
    ASSERT_EQ(chunks.size(), c.chunksSent);
    std::vector<std::string> leading;
    for (size_t i = 0; i < c.leadingFields.size(); ++i) leading.push_back(chunks[0].multipart.at(i).name);
    EXPECT_EQ(leading, c.leadingFields);
    EXPECT_EQ(chunks[0].Field("file")->contentType, c.fileMime);
    // The file part carries the display name even when the target path ends in another one:
    // shown.jpg is sent for /u/pics/a.JPG.
    EXPECT_EQ(chunks[0].Field("file")->filename, c.param.name);
    if (c.entryPath.empty()) {
      EXPECT_EQ(upload->result->entryId, "early-id");
    } else {
      const auto stored = m_store.ByPath(c.entryPath);
      ASSERT_TRUE(stored.has_value());
      EXPECT_EQ(upload->result->entryId, stored->dentryId);
    }
  }
}

TEST_F(CssdkUploadTest, AResumedUploadStartsAfterTheChunkTheServiceHolds) {
  FileUpload::Param param(m_session, "", "", "/u", "resumed.bin", Local("resumed.bin", Pattern(600000)), "", "");
  // The values describe the last chunk the service holds, not the next to send. Chunk 4 starts at
  // 4 * 102400 = 409600, so the upload goes on with chunk 5 at 512000 and sends the remaining
  // 600000 - 512000 = 88000 bytes.
  param.resumeChunk = 4;
  param.resumePos = 409600;
  auto upload = Upload(param);
  ASSERT_TRUE(Finish(*upload));
  ASSERT_EQ(upload->successes, 1);
  const auto chunks = Chunks();
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(Text(chunks[0], "chunk"), "5");
  EXPECT_EQ(Text(chunks[0], "pos"), "512000");
  EXPECT_EQ(Text(chunks[0], "chunkSize"), "88000");
  EXPECT_EQ(chunks[0].Field("file")->content, Pattern(600000).substr(512000));
  // The completed count covers the whole file, including the part that this run didn't send.
  EXPECT_EQ(upload->GetCompleted(), 600000u);
}

TEST_F(CssdkUploadTest, RefusedAndUnreadableAnswersEndTheUploadWithTheirCode) {
  struct SCase {
    const char* what;
    Reply reply;
    int code;
    std::string text;
  };
  // Code -3 marks an accepted request whose answer can't be used, with the raw answer kept in the
  // text. Code -4 marks a refusal and gives the service's code, or the whole answer if it isn't
  // JSON, as with busy.
  const SCase cases[] = {
      {"not JSON", Reply::Json("<html>ok</html>"), -3, "bad json! <html>ok</html>"},
      {"empty", Reply::Json(""), -3, "bad json! "},
      {"a dentry_id that is no text", Reply::Json(R"({"dentry_id":7})"), -3,
       R"(bad json! "dentry_id" is not a text: {"dentry_id":7})"},
      {"a refusal", orva::test::cloudsim::Refusal(403, "CS/INVALID_SESSION", "no"), -4, "CS/INVALID_SESSION"},
      {"a refusal without JSON", Reply::Json("busy", 503), -4, "busy"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_server.ClearRequests();
    m_server.Script("POST", "/v0.1/upload", c.reply);
    auto upload = Upload({m_session, "", "", "/u", "x.bin", Local("x.bin", Pattern(250000)), "", ""});
    ASSERT_TRUE(Finish(*upload));
    EXPECT_EQ(upload->errors, (std::vector<std::pair<int, std::string>>{{c.code, c.text}}));
    EXPECT_EQ(Chunks().size(), 1u) << "no chunk after a failed one";
    // A chunk counts as completed only when its answer is accepted, so a failure on the first
    // leaves the count at 0.
    EXPECT_EQ(upload->GetCompleted(), 0u);
  }
}

TEST_F(CssdkUploadTest, AMissingLocalFileRaisesBeforeAnythingIsSent) {
  const std::string missing = (Root() / "missing.png").string();
  try {
    // The local file is opened inside this call, so the failure comes to the caller as an
    // exception and not through the callback.
    Upload({m_session, "", "", "/u", "m.png", missing, "", ""});
    FAIL() << "no exception";
  } catch (const httplib::Exception& error) {
    EXPECT_EQ(std::string(error.what()), "open file " + missing + " failed:No such file or directory");
  }
  EXPECT_TRUE(Chunks().empty());
}

// The whole target path decides before the name, so /x/y.gif wins over z.png. A path too short to
// hold four characters, like abc, gives way to the name. Case doesn't matter, and an ending that
// isn't known leaves the type empty.
TEST(FileUploadMimeTest, GuessesFromTheTargetsLastFourCharacters) {
  struct SCase {
    const char* filePath;
    const char* name;
    const char* mime;
  };
  const SCase cases[] = {
      {"", "A.JPG", "image/jpeg"}, {"", "b.jpeg", "image/jpeg"}, {"", "c.png", "image/png"},
      {"/x/y.gif", "z.png", "image/gif"}, {"", "d.pdf", ""}, {"a", "ab", ""}, {"abc", "e.png", "image/png"},
  };
  for (const SCase& c : cases) {
    FileUpload::Callback* callback = new COutcome<FileUpload::Callback>;
    ScopedObject<FileUpload::Callback> held(callback);
    // No upload has run to create the state, so the test supplies it before it calls GuessMimeType
    // directly.
    callback->state = std::make_unique<FileUpload::State>();
    callback->state->filePath = c.filePath;
    callback->state->name = c.name;
    callback->GuessMimeType();
    EXPECT_EQ(callback->state->mime, c.mime) << c.filePath << " " << c.name;
  }
}

}  // namespace

namespace {

// A total of 0 means unknown, and a malformed, negative, empty or overflowing length gives that
// instead of a partial number: 12x is 0, not 12. Content-Range goes before Content-Length, which
// in a 206 counts only the piece, so 0-9/250000 gives 250000 and a star gives 0, not 10. After a
// redirect only the last header block counts, so the 17 of the 302 is never used, even when the
// final answer has no length.
TEST(FileDownloadTotalTest, ReadsTheLastAnswersSizeAndNothingMalformed) {
  const std::pair<std::string, uint64_t> cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n", 5000},
      {"HTTP/1.1 206 Partial Content\r\nContent-Length: 10\r\nContent-Range: bytes 0-9/250000\r\n\r\n", 250000},
      {"HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-9/*\r\nContent-Length: 10\r\n\r\n", 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: 6000000000\r\n\r\n", 6000000000ULL},
      {"HTTP/1.1 200 OK\r\nContent-Length: 12x\r\n\r\n", 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: \r\n\r\n", 0},
      {"HTTP/1.1 302 Found\r\nContent-Length: 17\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\n", 900},
      {"HTTP/1.1 302 Found\r\nContent-Length: 17\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", 0},
  };
  for (const auto& [headers, total] : cases) {
    EXPECT_EQ(FileDownload::Callback::ParseTotalLength(headers), total) << headers;
  }
}

}  // namespace
