#include "tests/support/cloudsim/content_module.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include "tests/support/cloudsim/selftest/curl_request.h"
#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

class ContentModuleTest : public ::testing::Test {
 protected:
  ContentModuleTest() : content(server.AddModule<ContentModule>()), store(content.Store()) {}

  // One chunk in the content-service SDK's form, into `folder` under `name`.
  CurlReply SdkChunk(const std::string& session, const std::string& folder, const std::string& name,
                     const std::string& file, size_t chunkSize, size_t chunk, const std::string& md5 = "") {
    const size_t chunks = (file.size() + chunkSize - 1) / chunkSize;
    const std::string bytes = file.substr(chunk * chunkSize, chunkSize);
    return CurlRequest("POST", server.SecureUrl("/v0.1/upload?session=" + session))
        .Part("path", folder)
        .Part("name", name)
        .Part("md5", md5)
        .Part("scope", "1")
        .Part("size", std::to_string(file.size()))
        .Part("chunks", std::to_string(chunks))
        .Part("chunk", std::to_string(chunk))
        .Part("chunkSize", std::to_string(bytes.size()))
        .Part("pos", std::to_string(chunk * chunkSize))
        .Part("expireDays", "0")
        .File("file", name, bytes)
        .Send();
  }

  CloudServer server;
  ContentModule& content;
  ContentStore& store;
};

TEST_F(ContentModuleTest, ChunksBecomeAFileThatDownloadsRenamesAndDeletes) {
  const std::string session = store.OpenSession("/ppt_message");
  const std::string file = "0123456789abcdefghij0123456789abcdefghij!";
  const std::string md5 = ContentStore::Md5Hex(file);

  // Chunks may come in any order; only the one completing the file names the entry.
  auto second = SdkChunk(session, "/ppt_message/ppt", "slide.png", file, 16, 1, md5);
  auto first = SdkChunk(session, "/ppt_message/ppt", "slide.png", file, 16, 0, md5);
  auto last = SdkChunk(session, "/ppt_message/ppt", "slide.png", file, 16, 2, md5);
  ASSERT_EQ(second.status, 200);
  EXPECT_FALSE(second.Answer().isMember("dentry_id"));
  EXPECT_FALSE(first.Answer().isMember("dentry_id"));
  ASSERT_EQ(last.status, 200) << last.body;
  const std::string id = last.Answer()["dentry_id"].asString();
  EXPECT_EQ(last.Answer()["path"].asString(), "/ppt_message/ppt/slide.png");

  auto whole = CurlRequest("GET", server.SecureUrl("/v0.1/download?dentryId=" + id)).Send();
  auto ranged = CurlRequest("GET", server.SecureUrl("/v0.1/download?dentryId=" + id + "&size=80"))
                    .Header("Range: bytes=10-19")
                    .Send();
  auto bySession =
      CurlRequest("GET", server.SecureUrl("/v0.1/" + session + "/static/ppt_message/ppt/slide.png")).Send();
  auto real =
      CurlRequest("GET", server.SecureUrl("/v0.1/realUrl?session=" + session + "&path=/ppt_message/ppt/slide.png"))
          .FollowRedirects()
          .Send();
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(whole.body, file);
  EXPECT_EQ(ranged.status, 206);
  EXPECT_EQ(ranged.body, "abcdefghij");
  EXPECT_NE(ranged.headers.find("Content-Range: bytes 10-19/41"), std::string::npos);
  EXPECT_EQ(bySession.body, file);
  EXPECT_EQ(real.body, file);

  auto renamed = CurlRequest("PUT", server.SecureUrl("/v0.1/dentries/actions/rename?session=" + session))
                     .Header("Content-Type: application/json")
                     .Body(R"({"name":"first.png","path":"/ppt_message/ppt/slide.png"})")
                     .Send();
  ASSERT_EQ(renamed.status, 200) << renamed.body;
  EXPECT_EQ(renamed.Answer()["dentry_id"].asString(), id);
  auto gone = CurlRequest("GET", server.SecureUrl("/v0.1/static/ppt_message/ppt/slide.png")).Send();
  EXPECT_EQ(gone.status, 404);
  EXPECT_EQ(gone.Answer()["code"].asString(), "CS/DENTRY_NOT_FOUND");
  EXPECT_EQ(CurlRequest("GET", server.SecureUrl("/v0.1/static/ppt_message/ppt/first.png")).Send().body, file);

  auto deleted = CurlRequest("DELETE", server.SecureUrl("/v0.1/static/ppt_message/ppt/first.png?session=" + session))
                     .Header("Content-Type: application/json")
                     .Send();
  EXPECT_EQ(deleted.status, 200);
  EXPECT_EQ(CurlRequest("GET", server.SecureUrl("/v0.1/download?dentryId=" + id)).Send().status, 404);
}

TEST_F(ContentModuleTest, TheUploadEngineFormNamesTheFolderAndTheFile) {
  struct SCase {
    const char* folderField;
    const char* folder;
    const char* expected;
  };
  const SCase cases[] = {
      {"FilePath", "/edu/esp/coursewares/c1", "/edu/esp/coursewares/c1/1700000000.pptx"},
      {"Path", "/lifecycle/coursewares/c2/", "/lifecycle/coursewares/c2/1700000000.pptx"},
      {"parentId", nullptr, "/drive/shared/1700000000.pptx"},
  };
  const std::string session = store.OpenSession("/");
  for (const SCase& each : cases) {
    const std::string folder = each.folder != nullptr ? each.folder : store.FolderId("/drive/shared");
    auto reply = CurlRequest("POST", server.SecureUrl("/v0.1/upload?session=" + session))
                     .Header("Expect:")
                     .Part("name", "1700000000.pptx")
                     .Part(each.folderField, folder)
                     .Part("scope", "1")
                     .Part("size", "5")
                     .Part("chunks", "1")
                     .Part("chunk", "0")
                     .Part("chunkSize", "5")
                     .File("file", "1700000000.pptx", "slide")
                     .Send();
    ASSERT_EQ(reply.status, 200) << each.folderField << ": " << reply.body;
    EXPECT_EQ(reply.Answer()["path"].asString(), each.expected) << each.folderField;
    EXPECT_EQ(store.ByPath(each.expected)->bytes, "slide") << each.folderField;
  }
}

// The content-service SDK writes its multipart body itself: a 40-character
// boundary, a file part whose name and type may both be empty.
TEST_F(ContentModuleTest, ReadsTheBodyTheSdkWritesItself) {
  const std::string session = store.OpenSession("/ppt_message");
  const std::string boundary = std::string(24, '-') + "Zk3q9TbW1xYp0LmA";
  const std::string bytes("a\0b\r\n--c", 9);
  std::string body;
  auto text = [&](const std::string& name, const std::string& value) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
  };
  text("filePath", "/ppt_message/ppt/notes.pdf");
  text("md5", ContentStore::Md5Hex(bytes));
  for (const auto& [name, value] : {std::pair{"scope", "1"},
                                    {"size", "9"},
                                    {"chunks", "1"},
                                    {"chunk", "0"},
                                    {"chunkSize", "9"},
                                    {"pos", "0"},
                                    {"expireDays", "0"}}) {
    text(name, value);
  }
  body +=
      "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"\"\r\nContent-Type: \r\n\r\n";
  body += bytes + "\r\n--" + boundary + "--\r\n";

  auto reply = CurlRequest("POST", server.SecureUrl("/v0.1/upload?session=" + session))
                   .Header("Content-Type: multipart/form-data; boundary=" + boundary)
                   .Body(body)
                   .Send();
  ASSERT_EQ(reply.status, 200) << reply.body;
  EXPECT_EQ(reply.Answer()["path"].asString(), "/ppt_message/ppt/notes.pdf");
  EXPECT_EQ(store.ByPath("/ppt_message/ppt/notes.pdf")->bytes, bytes);
}

TEST_F(ContentModuleTest, RefusesChunksItCannotStore) {
  const std::string session = store.OpenSession("/ppt_message");
  const std::string file(30, 'x');
  struct SCase {
    const char* what;
    std::string session;
    std::string folder;
    std::string md5;
    int status;
    const char* code;
  };
  const SCase cases[] = {
      {"unknown session", "nobody", "/ppt_message", "", 403, "CS/INVALID_SESSION"},
      {"folder outside the session", session, "/other", "", 403, "CS/INVALID_SESSION"},
      {"folder escaping the session", session, "/ppt_message/../other", "", 403, "CS/INVALID_SESSION"},
      {"wrong md5", session, "/ppt_message", "0cc175b9c0f1b6a831c399e269772661", 400, "CS/MD5_MISMATCH"},
  };
  for (const SCase& each : cases) {
    auto reply = SdkChunk(each.session, each.folder, "a.png", file, 64, 0, each.md5);
    EXPECT_EQ(reply.status, each.status) << each.what;
    EXPECT_EQ(reply.Answer()["code"].asString(), each.code) << each.what;
  }
  auto shortChunk = CurlRequest("POST", server.SecureUrl("/v0.1/upload?session=" + session))
                        .Part("filePath", "/ppt_message/a.png")
                        .Part("size", "30")
                        .Part("chunks", "1")
                        .Part("chunk", "0")
                        .Part("chunkSize", "30")
                        .File("file", "a.png", "only ten b")
                        .Send();
  EXPECT_EQ(shortChunk.status, 400);
  EXPECT_EQ(shortChunk.Answer()["code"].asString(), "CS/INVALID_ARGUMENT");
  EXPECT_FALSE(store.ByPath("/ppt_message/a.png"));
}

}  // namespace
}  // namespace orva::test::cloudsim
