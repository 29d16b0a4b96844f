#include "resource/seemore/see_more_requests.h"

#include "account/client/zv_cloud_user.h"
#include "cloud/cloud_request.h"
#include "platform/dui/control_ui.h"
#include "platform/dui/ui_defs.h"
#include "platform/win/debug_output.h"

CTreeRequest::Sender CloudDownload(std::wstring url) {
  return [url = std::move(url)](const CHttpDelegateBase& completion, void* listener) {
    return url.empty() ? 0u : ZVCloudDownload(url, completion, listener, true);
  };
}

void WriteNoticeLine(const DuiLib::TNotifyUI& msg) {
  const std::wstring line = msg.sType.Str() + L"\t\t" + (msg.pSender ? msg.pSender->GetName().Str() : L"") + L"\r\n";
  OutputDebugStringW(line.c_str());
}

int64_t SeeMoreSchoolId() {
  const CZVCloudUser* user = GetCloudUserService();
  return user != nullptr ? user->GetLibrarySchoolId() : 0;
}
