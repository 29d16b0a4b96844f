// The login pane of the explorer's pop-out panel: name and password with a
// remember-password and an automatic-login box, and the arrow that opens the
// saved-accounts drop-down. It keeps no login state of its own: it checks
// what was typed, hands the login to the user session and shows what went
// wrong under the field it concerns. Its destructor withdraws it from the
// session and the rights manager, so a reply after it is gone is not delivered. Built by the explorer's skin builder from
// the element "LoginWindowUI"; everything runs on the user-interface thread.
#pragma once

#include <memory>
#include <string>

#include "account/client/private_temp_file.h"
#include "account/login/saved_selection.h"
#include "platform/dui/container_ui.h"

class CByteStream;
class CChapterTree;
class IAccountPanelHost;
struct CDownloadResult;
struct SEventRecord;

class CEditClearUI;
namespace DuiLib {
class CButtonUI;
class CCheckBoxUI;
class CLabelUI;
}  // namespace DuiLib

class CLoginWindowUI : public DuiLib::CContainerUI {
 public:
  enum ErrorKind { kNameError = 0, kPasswordError = 1, kNetworkError = 2 };

  CLoginWindowUI();
  ~CLoginWindowUI() override;
  const wchar_t* GetClass() const override { return L"LoginWindowUI"; }
  void Init() override;

  // False when a field is missing (its tip shows) or the session refused to start.
  bool Login();
  // A connected phone hands its login over; what the session answered (0: not taken).
  int OnPhoneLogin(CByteStream* handover);
  void Refresh();
  void SwitchEditFocus(DuiLib::CControlUI* sender);
  void ShowLoginError(int kind, const std::wstring& text);

  // The end of the post-login steps, whether or not the saved selection was restored.
  void CompleteLogin();

  void SetHost(IAccountPanelHost* host) { m_host = host; }
  bool IsLoggingIn() const { return m_loggingIn; }
  // Read by the host's timer once the login completed.
  const SSavedSelection& SavedSelection() const { return m_savedSelection; }
  bool IsSelectionPending() const { return m_selectionPending; }
  // The chapter tree of the saved book while the selection is pending; the host takes it over.
  std::unique_ptr<CChapterTree> TakePendingChapterTree();
  // The phone-connection code file shown now; empty when none could be made.
  std::wstring QrCodeFile() const { return m_qrFile.Current(); }

 private:
  // Told by the session at each step of a login (a CDownloadResult).
  bool OnLoginResult(void* param);
  // Told by the module-rights manager after each rights answer.
  bool RequestUserChapter(void* param);
  bool OnUserChapter(const CDownloadResult* reply);
  // The saved selection's walk over the course trees, one level per reply;
  // any failure ends it in CompleteLogin with the selection unchanged.
  void RequestNextSelectionLevel();
  void RequestCategoryLevel(const std::wstring& subjectCode,
                            bool (CLoginWindowUI::*handler)(const CDownloadResult*));
  void RequestTeachingMaterial();
  bool OnSubjectsOfGrade(const CDownloadResult* reply);
  bool OnEditionsOfSubject(const CDownloadResult* reply);
  bool OnTeachingMaterial(const CDownloadResult* reply);
  bool OnChapterTree(const CDownloadResult* reply);
  bool SendSelectionRequest(const std::wstring& path, bool (CLoginWindowUI::*handler)(const CDownloadResult*));
  void RegenerateQrCode();
  void LayoutQrCode();
  bool OnOutsideLoginButton(void* param);
  bool OnPhoneLinkChanged(SEventRecord* record);
  bool OnDisplayChanged(SEventRecord* record);
  DuiLib::CControlUI* FindControlByName(const wchar_t* name);
  void SaveAccount();
  // After a network failure: the account's cached session, when it holds this password.
  void TryOfflineLogin();
  void ShowWelcome();
  bool OnAutoLoginChanged(void* param);
  bool OnSavePasswordChanged(void* param);
  void HideErrorTips();
  void ShowBusyButton();
  void ShowIdleButton();
  void ShowSavedAccount(const std::wstring& name, const std::wstring& password, bool shown);
  void ShowAccountArrow(bool hasAccounts);

  CEditClearUI* m_nameEdit = nullptr;
  CEditClearUI* m_passwordEdit = nullptr;
  DuiLib::CLabelUI* m_nameTip = nullptr;
  DuiLib::CLabelUI* m_passwordTip = nullptr;
  DuiLib::CLabelUI* m_networkTip = nullptr;
  DuiLib::CButtonUI* m_loginButton = nullptr;
  DuiLib::CCheckBoxUI* m_savePassword = nullptr;
  DuiLib::CCheckBoxUI* m_autoLogin = nullptr;
  DuiLib::CControlUI* m_arrow = nullptr;
  DuiLib::CLabelUI* m_welcome = nullptr;
  DuiLib::CControlUI* m_welcomeLayout = nullptr;
  IAccountPanelHost* m_host = nullptr;
  bool m_loggingIn = false;
  SSavedSelection m_savedSelection;
  bool m_selectionPending = false;
  std::unique_ptr<CChapterTree> m_pendingChapterTree;
  CPrivateTempFile m_qrFile{L"PavletQRCode_", L".png"};
};
