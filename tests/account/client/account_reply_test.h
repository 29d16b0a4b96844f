// A session fed with replies as the engine hands them over, in a program
// folder of its own with the language texts the session shows.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/client/account_settings.h"
#include "account/client/zv_cloud_user.h"
#include "app/settings/app_settings.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "platform/dui/language.h"
#include "tests/support/program_folder.h"

namespace orva::test {

// Counts the replies its list heard, in order.
struct SHeard {
  std::vector<std::string> bodies;
  bool OnReply(void* reply) {
    const auto* record = static_cast<const CDownloadResult*>(reply);
    bodies.push_back(record != nullptr && record->data != nullptr ? std::string(record->data, record->length)
                                                                  : std::string("<null>"));
    return true;
  }
  CHttpDelegate<SHeard> Delegate() { return MakeHttpDelegate(this, &SHeard::OnReply); }
};

// The stage the session was at each time its listener was told.
struct SStagesHeard {
  CZVCloudUser* user = nullptr;
  std::vector<int> stages;
  bool OnReply(void*) {
    stages.push_back(user->replyStage);
    return true;
  }
  CHttpDelegate<SStagesHeard> Delegate() { return MakeHttpDelegate(this, &SStagesHeard::OnReply); }
};

// What a phone hands over for its user: name, id, MAC key, token and the rest of its profile.
inline std::unique_ptr<CByteStream> Handover(uint32_t id, const std::wstring& key, const std::wstring& token,
                                             const std::wstring& orgId = L"7") {
  auto stream = std::make_unique<CByteStream>(1024);
  stream->WriteWString(L"phone-user");
  stream->WriteInt(static_cast<int32_t>(id));
  for (const std::wstring& text : {key, token, std::wstring(L"Real"), std::wstring(L"f"), std::wstring(L"math"),
                                   std::wstring(L"Org"), orgId}) {
    stream->WriteWString(text);
  }
  stream->position = 0;
  return stream;
}

inline constexpr wchar_t kUnreadableText[] = L"The answer could not be read";

class AccountReplyTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    const auto folder = Root() / "lang";
    std::filesystem::create_directories(folder);
    for (const char* code : {"zh_CN", "en_US"}) {
      std::ofstream(folder / (std::string(code) + ".lang"))
          << "140033=The answer could not be read\n230002=Wrong password (" << code << ")\n";
    }
    DuiLib::CLanguage::Load(folder.wstring().c_str(), L"en_US");
    m_session = std::make_unique<CZVCloudUser>();
  }
  void TearDown() override {
    m_session.reset();
    ProgramFolderTest::TearDown();
  }
  CZVCloudUser& User() { return *m_session; }

  // The record points into the body: a view keeps a literal's own text, where a
  // string made for the call would be gone before the record is read.
  static CDownloadResult Reply(std::string_view body, int code = 0) {
    CDownloadResult record;
    record.code = code;
    record.data = body.data();
    record.length = static_cast<int64_t>(body.size());
    return record;
  }
  // A fresh 512-bit key whose public half the session is configured with; the caller frees it.
  static EVP_PKEY* ConfigureTestRsaKey() {
    EVP_PKEY* key = EVP_RSA_gen(512);
    BIO* out = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(out, key);
    char* pem = nullptr;
    const long size = BIO_get_mem_data(out, &pem);
    std::wstring text = Utf8ToWide(std::string(pem, size));
    BIO_free(out);
    for (size_t at = text.find(L'\n'); at != std::wstring::npos; at = text.find(L'\n', at + 2)) {
      text.replace(at, 1, L"\\n");
    }
    GetAppSettings()->WriteString(setting::kAccountRsaPublicKey, text);
    return key;
  }
  template <typename Handler>
  bool Feed(Handler handler, int kind, const std::string& body, int code = 0) {
    const CDownloadResult record = Reply(body, code);
    return (User().*handler)(RouteOf(kind), &record);
  }

  std::unique_ptr<CZVCloudUser> m_session;
};

}  // namespace orva::test
