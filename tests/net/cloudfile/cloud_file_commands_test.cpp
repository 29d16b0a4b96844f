// The phone's cloud-file commands end to end: the dispatch tree, downloads to
// the PC and uploads from it against the loopback content service, and the
// answers the phones receive.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "core/hash/crc32.h"
#include "net/cloudfile/cs_download_file_bus.h"
#include "net/cloudfile/cs_upload_file_bus.h"
#include "tests/net/cloudfile/cloud_file_test_world.h"

namespace {

using orva::test::CloudFileTest;
using orva::test::PumpUntil;
using orva::test::SPhoneMessage;
using orva::test::cloudsim::Reply;

// Plays the phone's side of the cloud-file commands: a request is serialized, wrapped by Transfer
// and handed over by FromPhone on a thread that is joined before it returns. Transfers finish
// later, while the test pumps its own thread until the recording link holds the expected number of
// messages. The results are then read from three places: the messages sent to phones, the requests
// the loopback server logged, and the files in the received folder or the store. Tests that loop
// over cases clear the recorded messages before each one, because the counts would otherwise
// include earlier answers. The last fixture tests the SDK's address settings alone.
constexpr uint32_t kNoOutcome = 4294967295u;  // -1

// A crc of 0 means that no checksum is compared: other.png is asked for with its true size of 20
// and CRC 0, and succeeds. A size of 0 has no such meaning and fails for a file with bytes.
std::string DownloadRequest(const std::string& randomId, const std::string& dentryId, const std::string& name,
                            uint64_t size, uint32_t crc, uint32_t type = 1) {
  PavletCSFileDownload request;
  request.set_randomid(randomId);
  request.set_dentryid(dentryId);
  request.set_filesize(size);
  request.set_filecrc(crc);
  request.set_filetype(type);
  request.set_filename(name);
  return request.SerializeAsString();
}

// The type and id together pick the file: the phone link looks the pair up in m_phones.paths, so
// type 2 with id 3 finds Slide_3.png only if a test has put it there.
std::string UploadRequest(const std::string& randomId, uint32_t type, uint32_t id,
                          const std::string& serverPath = "/ppt_message/ppt") {
  PavletCSFileUpload request;
  request.set_randomid(randomId);
  request.set_serverpath(serverPath);
  request.set_filetype(type);
  request.set_fileid(id);
  return request.SerializeAsString();
}

// Binary mode matters because the PNG signature holds CR LF and the byte 0x1A, which Windows text
// mode would change or take as the end. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t Crc(const std::string& bytes) { return Crc32(bytes.data(), bytes.size()); }

class CloudFileCommandsTest : public CloudFileTest {
 protected:
  const std::string m_picture = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, 'p');
  // Built from m_store, a base class member, and from m_picture, so m_picture has to stay declared
  // above it. Both are ready before SetUp runs.
  const orva::test::cloudsim::StoredEntry m_entry = m_store->Put("/phone/up/photo.png", m_picture);
};

TEST_F(CloudFileCommandsTest, CommandsReachTheirHandlerOnlyThroughProtobufDataOfTypeOne) {
  struct SCase {
    const char* what;
    std::string commonData;
    bool refusedAsNotProto;
    const char* requestPath;  // what reaches the cloud, or nullptr
  };
  // Size and CRC are the true ones, so a case that reaches no server was stopped by its envelope
  // and not by its content.
  const std::string download = DownloadRequest("r", m_entry.dentryId, "photo.png", m_picture.size(), Crc(m_picture));
  // Transfer leaves IsProtoData out when given 0, which makes the "absent" case. A wrong
  // IsProtoData raises an exception, whereas a wrong ProtoDataType or an unserved command is
  // dropped in silence. The upload case names a type with no file, yet the session is still asked
  // for.
  const SCase cases[] = {
      {"IsProtoData absent", Transfer(1, download, 0), true, nullptr},
      {"IsProtoData 2", Transfer(1, download, 2), true, nullptr},
      {"ProtoDataType 2", Transfer(1, download, 1, 2), false, nullptr},
      {"cloud-file command 3 from a phone", Transfer(3, download), false, nullptr},
      {"cloud-file command 4", Transfer(4, download), false, nullptr},
      {"not a transfer at all", std::string("\xff\xff\xff", 3), true, nullptr},
      {"download to the PC", Transfer(1, download), false, "/v0.1/download"},
      {"upload from the PC", Transfer(2, UploadRequest("u", 7, 0)), false, "/v0.1/visitor/fsession"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_server.ClearRequests();
    m_phones.sent.clear();
    if (c.refusedAsNotProto) {
      // FromPhone catches what the handler throws on the packet thread and throws it again here,
      // so the exception can be expected as if the call were direct.
      EXPECT_THROW(FromPhone(5, c.commonData), cmds::ParseException);
    } else {
      EXPECT_NO_THROW(FromPhone(5, c.commonData));
    }
    if (c.requestPath == nullptr) {
      EXPECT_TRUE(m_server.Requests().empty());
      EXPECT_TRUE(m_phones.sent.empty());
      continue;
    }
    // Waiting for the answer also keeps this case's work from running on into the next one's
    // request log.
    ASSERT_TRUE(PumpUntilSent(1));
    EXPECT_EQ(m_server.RequestsTo(c.requestPath).size(), 1u);
    // An envelope of another command is not served at all.
    m_commands.Notify(47, {}, c.commonData);
  }
}

TEST_F(CloudFileCommandsTest, ADownloadLandsByItsBareNameAndAnswersTheRequesterFirst) {
  const auto other = m_store->Put("/phone/up/other.png", "second phone's bytes");
  FromPhone(5, Transfer(1, DownloadRequest("r-5", m_entry.dentryId, "a\\b/photo.png", m_picture.size(),
                                           Crc(m_picture))));
  // Another phone speaks while the first download runs.
  FromPhone(9, Transfer(1, DownloadRequest("r-9", other.dentryId, "other.png", 20, 0, 3)), 12);
  ASSERT_TRUE(PumpUntilSent(2));
  // The file is handed on after its answer is sent, so two sent messages do not yet prove two
  // received files.
  ASSERT_TRUE(PumpUntil([&] { return m_phones.received.size() == 2; }));

  const auto fetches = m_server.RequestsTo("/v0.1/download");
  ASSERT_EQ(fetches.size(), 2u);
  EXPECT_TRUE(fetches[0].target.starts_with("/v0.1/download?dentryId=")) << fetches[0].target;
  EXPECT_EQ(ReadFile(Received("photo.png")), m_picture);
  EXPECT_EQ(ReadFile(Received("other.png")), "second phone's bytes");
  EXPECT_FALSE(std::filesystem::exists(Received("photo.png.tmp")));

  for (const SPhoneMessage& message : m_phones.sent) {
    // Messages to the phones travel under 49, while the phones' own arrive under 48.
    EXPECT_EQ(message.envelopeCommand, 49u);
    EXPECT_TRUE(message.wrappedAsPhonesRead);
    EXPECT_EQ(message.command, 3u);
    const auto result = message.As<PavletCSFileResult>();
    EXPECT_EQ(result.result(), 0u);
    // Matched by random id, since the two downloads may finish in either order.
    EXPECT_EQ(message.userId, result.randomid() == "r-5" ? 5u : 9u) << "each answer goes to the phone that asked";
  }
  // Each whole file is handed on with its type once its phone has the answer.
  for (const auto& received : m_phones.received) {
    EXPECT_EQ(received.fileType, received.name == "photo.png" ? 1u : 3u);
    EXPECT_EQ(received.randomId, received.name == "photo.png" ? "r-5" : "r-9");
    // The order comes from the shared event log: with "send" directly before "received photo.png",
    // the answer was out before the file was passed on.
    const auto handedOn = std::find(m_phones.events.begin(), m_phones.events.end(), "received " + received.name);
    EXPECT_EQ(*std::prev(handedOn), "send") << "the answer goes out first";
  }
}

TEST_F(CloudFileCommandsTest, AFileThatIsNotTheOneDescribedFailsAndIsRemoved) {
  struct SCase {
    const char* what;
    uint64_t size;
    uint32_t crc;
  };
  // The picture has 5008 bytes, so the first case claims 5009. Flipping the lowest bit of the true
  // CRC gives a value sure to differ, with the size left right so that only the checksum can fail.
  const SCase cases[] = {
      {"a size the file does not have", m_picture.size() + 1, 0},
      {"a CRC the file does not have", m_picture.size(), Crc(m_picture) ^ 1},
      {"no size for a file with bytes", 0, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_phones.sent.clear();
    FromPhone(5, Transfer(1, DownloadRequest("r", m_entry.dentryId, "photo.png", c.size, c.crc)));
    ASSERT_TRUE(PumpUntilSent(1));
    EXPECT_NE(m_phones.sent[0].As<PavletCSFileResult>().result(), 0u);
    // The download itself succeeds on the server, so this shows that the bytes are checked before
    // the file is left under its final name.
    EXPECT_FALSE(std::filesystem::exists(Received("photo.png")));
    EXPECT_TRUE(m_phones.received.empty());
  }
}

TEST_F(CloudFileCommandsTest, FileNamesKeepTheirLastComponentAndHostileOnesAreRefused) {
  struct SCase {
    std::string name;
    std::string stored;  // empty: refused
  };
  // The name is cut to its last component first and judged afterwards: "x/.." becomes ".." and is
  // refused. Both slash kinds separate, a colon or control character refuses the name, and the
  // length limit lies between 255 and 256 characters.
  const SCase cases[] = {
      {"dir\\sub\\b.png", "b.png"},
      {"c/d.png", "d.png"},
      {std::string(255, 'n'), std::string(255, 'n')},
      {"", ""},
      {".", ""},
      {"..", ""},
      {"x/..", ""},
      {"a:b.png", ""},
      {"C:", ""},
      {"bad\x01.png", ""},
      {"tab\t.png", ""},
      {"del\x7f", ""},
      {std::string(256, 'n'), ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cmds::csft::ReceivedFileName(c.name), c.stored);
  }
  // A refused name starts nothing and answers "no outcome".
  FromPhone(5, Transfer(1, DownloadRequest("r", m_entry.dentryId, "..", m_picture.size(), 0)));
  // No pumping is needed: the refusal is answered within the handler, before FromPhone returns.
  ASSERT_EQ(m_phones.sent.size(), 1u);
  EXPECT_EQ(m_phones.sent[0].userId, 5u);
  EXPECT_EQ(m_phones.sent[0].As<PavletCSFileResult>().result(), kNoOutcome);
  EXPECT_TRUE(m_server.RequestsTo("/v0.1/download").empty());
}

TEST_F(CloudFileCommandsTest, TruncatedAndEmptyRequestsAreAnsweredWithTheirFailure) {
  // An empty dentry id is still asked for, and the service's refusal is passed on.
  FromPhone(5, Transfer(1, DownloadRequest("r-empty", "", "x.png", 3, 0)));
  ASSERT_TRUE(PumpUntilSent(1));
  EXPECT_EQ(m_server.RequestsTo("/v0.1/download").size(), 1u);
  EXPECT_EQ(m_phones.sent[0].As<PavletCSFileResult>().result(), 4294967292u);  // -4: refused status
  // A request cut short reads as far as it goes: here the id only, so no name.
  const std::string whole = DownloadRequest("r-cut", m_entry.dentryId, "photo.png", m_picture.size(), 0);
  // Seven bytes are exactly the first field: a tag byte, a length byte of 5 and the letters of
  // "r-cut". The cut falls between two fields, so the message still parses, with the name left
  // empty.
  FromPhone(5, Transfer(1, whole.substr(0, 7)));
  // The count includes the first answer, as nothing was cleared in between.
  ASSERT_TRUE(PumpUntilSent(2));
  EXPECT_EQ(m_phones.sent[1].As<PavletCSFileResult>().randomid(), "r-cut");
  EXPECT_EQ(m_phones.sent[1].As<PavletCSFileResult>().result(), kNoOutcome);
}

TEST_F(CloudFileCommandsTest, ASlidePictureIsUploadedToTheSessionsFolderAndDescribedToTheRequester) {
  // 250,008 bytes, enough for the three upload requests expected below.
  const std::string slide = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(250000, 's');
  m_phones.paths[{2, 3}] = Fixture("Slide_3.png", slide);
  // A real session is opened for another folder than the request names, and the scripted answer
  // hands it out. This way the test can tell which of the two folders the upload uses.
  const std::string session = m_store->OpenSession("/answered/folder");
  m_server.Script("POST", "/v0.1/visitor/fsession",
                  Reply::Json(R"({"session":")" + session + R"(","path":"/answered/folder"})"));
  FromPhone(7, Transfer(2, UploadRequest("up-3", 2, 3)));
  ASSERT_TRUE(PumpUntilSent(1));

  const auto sessions = m_server.RequestsTo("/v0.1/visitor/fsession");
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].body, "{\"path\":\"/ppt_message/ppt\"}\n");
  EXPECT_EQ(sessions[0].Header("Content-Type"), "application/json");
  // The visitor session is asked for without any authorization.
  EXPECT_EQ(sessions[0].Header("Authorization"), "");
  const auto chunks = m_server.RequestsTo("/v0.1/upload");
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].target, "/v0.1/upload?session=" + session);
  EXPECT_EQ(chunks[0].Field("path")->content, "/answered/folder") << "the answer's folder, not the one asked";
  // The first chunk already carries the MD5 of the whole slide, not of its own part.
  EXPECT_EQ(chunks[0].Field("md5")->content, orva::test::cloudsim::ContentStore::Md5Hex(slide));
  const auto stored = m_store->ByPath("/answered/folder/Slide_3.png");
  ASSERT_TRUE(stored.has_value());

  ASSERT_EQ(m_phones.sent.size(), 1u);
  const SPhoneMessage& message = m_phones.sent[0];
  EXPECT_EQ(message.userId, 7u);
  // Success is told with command 1, the same message a phone sends to ask for a download, so the
  // phone gets the dentry id, size and CRC it needs to fetch the file. Failures use command 3
  // instead.
  EXPECT_EQ(message.command, 1u);
  const auto ready = message.As<PavletCSFileDownload>();
  EXPECT_EQ(ready.randomid(), "up-3");
  EXPECT_EQ(ready.dentryid(), stored->dentryId);
  EXPECT_EQ(ready.filesize(), slide.size());
  EXPECT_EQ(ready.filecrc(), Crc(slide));
  EXPECT_EQ(ready.filetype(), 2u);
  EXPECT_EQ(ready.fileid(), 3u);
  EXPECT_EQ(ready.filename(), "Slide_3.png");
}

TEST_F(CloudFileCommandsTest, AnUploadWithoutAUsableSessionOrFileAnswersNoOutcome) {
  // Gives type 5 a real file, so those cases can fail only because of the session; type 7 is left
  // without one.
  m_phones.paths[{5, 0}] = Fixture("deck.pptx", "deck");
  struct SCase {
    const char* what;
    std::string request;
    std::function<void()> script;
  };
  // Returns a function instead of scripting at once, so that each answer is set up when its own
  // case runs and not while the table is built.
  auto session = [this](Reply reply) {
    return [this, reply] { m_server.Script("POST", "/v0.1/visitor/fsession", reply); };
  };
  // The case that changes the session address stands last, because the setting stays changed for
  // the rest of the test. It takes effect without the SDK being made again.
  const SCase cases[] = {
      {"an empty session answer", UploadRequest("a", 5, 0), session(Reply::Json(""))},
      {"a session answer that is no JSON", UploadRequest("b", 5, 0), session(Reply::Json("<html/>"))},
      {"a refused session", UploadRequest("c", 5, 0), session(Reply::Json(R"({"code":"X"})", 500))},
      {"a file type with no file", UploadRequest("d", 7, 0), nullptr},
      {"no session service", UploadRequest("e", 5, 0),
       [] { GetAppSettings()->WriteString(setting::kVisitorSessionBase, L"http://127.0.0.1:1"); }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_phones.sent.clear();
    m_server.ClearRequests();
    // Calling an empty std::function throws, and the case without a file has none.
    if (c.script) c.script();
    FromPhone(8, Transfer(2, c.request));
    ASSERT_TRUE(PumpUntilSent(1));
    EXPECT_EQ(m_phones.sent[0].userId, 8u);
    EXPECT_EQ(m_phones.sent[0].command, 3u);
    EXPECT_EQ(m_phones.sent[0].As<PavletCSFileResult>().result(), kNoOutcome);
    EXPECT_TRUE(m_server.RequestsTo("/v0.1/upload").empty());
  }
}

TEST_F(CloudFileCommandsTest, TheFileSenderStartsOnlyReadableFilesAndTellsOnlyItsUser) {
  const std::wstring file = Fixture("notes.png", "some picture");
  // Called directly, with no phone request behind it, which is why the random id in the message is
  // "0".
  ASSERT_TRUE(cmds::csft::StartCloudFileSend(file, 7, 1, 4, "/ppt_message/ppt"));
  ASSERT_TRUE(PumpUntilSent(1));
  ASSERT_EQ(m_phones.sent.size(), 1u);
  EXPECT_EQ(m_phones.sent[0].userId, 7u);
  EXPECT_EQ(m_phones.sent[0].command, 1u);
  EXPECT_EQ(m_phones.sent[0].As<PavletCSFileDownload>().randomid(), "0");
  EXPECT_EQ(m_phones.sent[0].As<PavletCSFileDownload>().fileid(), 4u);

  m_server.ClearRequests();
  // A file that cannot be read is refused by the return value alone: no message goes to the user,
  // whose count stays at 1, and the server is not contacted.
  EXPECT_FALSE(cmds::csft::StartCloudFileSend(Utf8ToWide((Root() / "missing.png").string()), 7, 1, 4, "/ppt_message/ppt"));
  EXPECT_FALSE(cmds::csft::StartCloudFileSend(L"", 7, 1, 4, "/ppt_message/ppt"));
  EXPECT_EQ(m_phones.sent.size(), 1u);
  EXPECT_TRUE(m_server.Requests().empty());
}

// Uses the plain program folder and not CloudFileTest, whose SetUp would overwrite the default
// addresses this test reads.
class CssdkInstanceTest : public orva::test::ProgramFolderTest {};

TEST_F(CssdkInstanceTest, BaseAddressesAreSettingsOnTheExampleHostsUntilChanged) {
  ASSERT_TRUE(CreateCssdkInstance());
  // Content service and CDN addresses alternate, so indexes 0 and 2 follow the content service
  // setting and 1 and 3 the CDN one.
  EXPECT_EQ(g_cssdkInstance->baseUrls,
            (std::array<std::string, 4>{"https://cs.orvashow.example/v0.1", "https://cdncs.orvashow.example/v0.1",
                                        "https://cs.orvashow.example/v0.1", "https://cdncs.orvashow.example/v0.1"}));
  EXPECT_EQ(VisitorSessionUrl(), "https://search.orvashow.example/v0.1/visitor/fsession");
  GetAppSettings()->WriteString(setting::kContentServiceBase, L"https://cs.school.example/v0.1");
  // The instance is made again so that it takes up the changed setting; index 2 then shows the new
  // address.
  ASSERT_TRUE(CreateCssdkInstance());
  EXPECT_EQ(g_cssdkInstance->GetBaseUrl(2), "https://cs.school.example/v0.1");
  ReleaseCssdkInstance();
  EXPECT_FALSE(g_cssdkInstance);
}

}  // namespace
