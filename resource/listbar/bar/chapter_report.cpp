#include "resource/listbar/bar/chapter_report.h"

#include "account/client/zv_cloud_user.h"
#include "account/login/login_settings.h"
#include "app/settings/app_settings.h"
#include "cloud/cloud_request_list.h"
#include "cloud/tree/category_node.h"
#include "cloud/tree/category_tree.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/http_task_manager.h"
#include "platform/dui/language.h"
#include "resource/listbar/bar/list_kobbin_item.h"

namespace {

constexpr int kChapterServicePort = 80;

std::string Coded(const std::wstring& value) { return WideToUtf8(UrlEncodeComponent(WideToUtf8(value))); }

}  // namespace

std::wstring ServiceGradeTitle(const std::wstring& title) {
  for (const auto& [longName, shortName] : {std::pair{116013, 116014}, {116015, 116016}, {116017, 116018}}) {
    if (title == DuiLib::CLanguage::GetText(longName).Str()) return DuiLib::CLanguage::GetText(shortName).Str();
  }
  return title;
}

std::optional<std::string> BuildChapterBody(const SChapterReport& report) {
  if (report.account == 0) return std::nullopt;
  for (const std::wstring* code : {&report.phase, &report.grade, &report.subject, &report.edition, &report.subEdition,
                                   &report.chapter}) {
    if (code->empty()) return std::nullopt;
  }
  std::string body = "Account=" + std::to_string(report.account) + "&UserName=" + Coded(report.loginName) + "&Chapter=";
  const std::wstring* levels[] = {&report.phase,      &report.grade,   &report.subject,   &report.edition,
                                  &report.subEdition, &report.chapter, &report.gradeTitle};
  for (size_t i = 0; i < std::size(levels); ++i) body += (i ? "/" : "") + Coded(*levels[i]);
  if (body.size() > kChapterBodyLimit) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"The chapter report is %d characters long: not sent",
             static_cast<int>(body.size()));
    return std::nullopt;
  }
  return body;
}

bool ReportCurrentChapter(const std::wstring& chapter) {
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  CCategoryTree* tree = CCategoryTree::Existing();
  if (engine == nullptr || tree == nullptr) return false;
  SChapterReport report{CListKobbinItem::UserId(), GetCloudUserService()->GetUserName(), tree->GetPhaseCode(),
                        tree->GetGradeCode(),      tree->GetSubjectCode(),              tree->GetEditionCode(),
                        tree->GetSubEditionCode(), chapter,                             L""};
  if (const CCategoryNode* grade = tree->FindNodeByPath(report.phase, report.grade, L"", L"", L"")) {
    report.gradeTitle = ServiceGradeTitle(grade->title);
  }
  const std::optional<std::string> body = BuildChapterBody(report);
  if (!body) return false;
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  const std::wstring host = GetAppSettings()->ReadString(setting::kChapterHost);
  return engine->AddTask(host, L"/v0.1/setChapter", L"Content-Type: application/x-www-form-urlencoded", L"POST", *body,
                         kChapterServicePort, none, none, none, true, false, 0, nullptr) != 0;
}
