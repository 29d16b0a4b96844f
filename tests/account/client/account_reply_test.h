// A session fed with replies as the engine hands them over, in a program
// folder of its own with the language texts the session shows.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "account/client/zv_cloud_user.h"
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

  static CDownloadResult Reply(const std::string& body, int code = 0) {
    CDownloadResult record;
    record.code = code;
    record.data = body.data();
    record.length = static_cast<int64_t>(body.size());
    return record;
  }
  template <typename Handler>
  bool Feed(Handler handler, int kind, const std::string& body, int code = 0) {
    const CDownloadResult record = Reply(body, code);
    return (User().*handler)(RouteOf(kind), &record);
  }

  std::unique_ptr<CZVCloudUser> m_session;
};

}  // namespace orva::test
