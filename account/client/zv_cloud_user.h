// The user-centre client and the record of the one teacher who is logged in.
//
// It opens a session by password, by re-validating a course link's token, by
// a single-sign-on session or an outside account's token; after the token
// reply it fetches the profile, the school and classes, then the students,
// groups, devices and library rights of the current class (the chain). It
// signs cloud requests with the session's MAC key and fetches the service
// bearer tokens. Callers register one listener per request kind; a new
// request of a kind replaces the listener of that kind, so only the latest
// caller hears the replies.
//
// Everything runs on the user-interface thread: replies arrive through the
// main window's message 10025. Requests still in flight when the object goes
// are cancelled, so no late reply reaches it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "account/client/library_auth_map.h"
#include "account/client/login_route.h"
#include "account/client/private_temp_file.h"
#include "account/client/request_signing.h"
#include "account/client/student_info_model.h"
#include "account/store/user_info_snapshot.h"
#include "cloud/cloud_user.h"
#include "app/settings/setting_keys.h"
#include "core/events/http_delegate.h"
#include "core/stream/byte_stream.h"

class CAppSettings;
class CHttpTaskManager;
struct CDownloadResult;

// Listener lists by request kind.
enum EListenerList {
  kPasswordLoginListeners = 0,
  kPhoneLoginListeners = 1,
  kTokenLoginListeners = 2,
  kSessionLoginListeners = 3,
  kLcTokenListeners = 4,
  kOutsideLoginListeners = 5,
  kRegisterListeners = 6,
  kModifyPasswordListeners = 7,
  kAccountActionListeners = 8,
  kCheckCodeListeners = 9,
  kLoginNameListeners = 11,
  kLibraryAuthorizationListeners = 15,
  kUpdateUserInfoListeners = 16,
  kListenerListCount = 17,
};

// The language text shown when a reply cannot be read.
inline constexpr int kUnreadableReplyText = 140033;

class CZVCloudUser : public ICloudUser {
 public:
  CZVCloudUser();
  ~CZVCloudUser() override;
  CZVCloudUser(const CZVCloudUser&) = delete;
  CZVCloudUser& operator=(const CZVCloudUser&) = delete;

  // Logins (true: the request was queued).
  bool Login(const std::wstring& loginName, const std::wstring& password, const std::wstring& orgName,
             const CHttpDelegateBase& listener);
  int TokenLogin(const std::wstring& host, const std::wstring& requestUri, const std::wstring& method,
                 const std::wstring& mac, const std::wstring& nonce, const std::wstring& token,
                 const CHttpDelegateBase& listener);
  int LoginBySessionId(const std::wstring& sessionId, const CHttpDelegateBase& listener);
  uint32_t ThirdPartyLogin(const CHttpDelegateBase& listener, const std::wstring& openId, const std::wstring& appId,
                           const std::wstring& sourcePlatform, const std::wstring& outsideToken,
                           const std::wstring& orgName);
  // The phone's hand-over: its credentials are adopted only once the user
  // centre, asked with them, answers for the same user. 1 when a user is
  // logged in already or the check was sent.
  int MobileLogin(CByteStream* handover, const CHttpDelegateBase& listener);
  void ClearLoginInfo();
  void DropAccount();

  // Account requests. Passwords the configured key cannot take whole are
  // refused (false), never cut.
  bool Register(const std::wstring& account, const std::wstring& password, const std::wstring& checkCode,
                const CHttpDelegateBase& listener);
  void GetCheckCode(const CHttpDelegateBase& listener);
  void CheckLoginNameExists(const std::wstring& loginName, const CHttpDelegateBase& listener);
  bool ConfirmAccount(const std::wstring& loginName, const std::wstring& checkCode, const CHttpDelegateBase& listener);
  bool SendResetPasswordSms(const std::wstring& mobileNumber, const CHttpDelegateBase& listener);
  bool SendResetPasswordEmail(const std::wstring& address, const CHttpDelegateBase& listener);
  bool ResetPasswordByMobile(const std::wstring& loginName, const std::wstring& code, const CHttpDelegateBase& listener);
  bool ResetPasswordByEmail(const std::wstring& loginName, const std::wstring& code, const CHttpDelegateBase& listener);
  bool ModifyPasswordByTempPwd(const std::wstring& loginName, const std::wstring& newPassword,
                               const std::wstring& tempPassword, const CHttpDelegateBase& listener);
  uint32_t ModifyPassword(const std::wstring& oldPassword, const std::wstring& newPassword,
                          const CHttpDelegateBase& listener);
  int ApplyLibraryAuthorization(const CHttpDelegateBase& listener, uint64_t schoolId, int role,
                                const std::wstring& remark);
  uint32_t UpdateUserInfo(const CHttpDelegateBase& listener, const std::string& jsonBody);

  enum EAccountAction { kConfirmAccount, kSendResetCode, kResetPassword, kModifyByTempPassword };
  bool OnRegisterResponse(const CDownloadResult* reply);
  bool OnCheckCodeResponse(const CDownloadResult* reply);
  bool OnAccountActionResponse(const CDownloadResult* reply, EAccountAction action);
  bool OnModifyPasswordResponse(const CDownloadResult* reply);
  bool OnUpdateUserInfoResponse(const CDownloadResult* reply);

  // Signing and service tokens.
  std::string MakeMacToken(const std::string& host, const std::string& requestUri, const std::string& method) const;
  std::string MakeNonce() const { return ::MakeNonce(Clock()); }
  bool CheckBearerTokens(int refresh);
  bool GetBearerTokens(int refresh);
  bool GetLCBearerTokens(const CHttpDelegateBase& listener);
  void LoadLCBearerToken();

  // ICloudUser
  uint32_t UserId() const override { return userId; }
  std::string MakeAuthorizationHeader(const std::string& host, const std::string& path,
                                      const std::string& method) const override;
  std::wstring GetLCBearerToken() const override { return lcBearerToken; }
  void GetLCBearerTokens(std::function<void(int)> done) override;

  // Class information.
  // Makes the listed class current and fetches its lists; an id the list
  // does not hold changes and sends nothing.
  void SelectClass(const std::wstring& classId);
  void RequestClassInfo(const std::wstring& orgId, const std::wstring& classId);
  bool IsClassInfoReady() const;
  std::wstring GetClassInfoStatusText() const;
  // Free mode: no class, nothing awaited.
  void ClearClassInfo();
  bool DecodeStudentModels(std::vector<ModelHandle<IModel>>& models, const std::wstring& nodeFilter) const;
  bool HasSchool(int64_t schoolId, int64_t& outId, std::wstring& outName) const;
  int64_t GetLibrarySchoolId() const;
  static bool HasJsonItems(const std::wstring& jsonText, const std::wstring& key);
  // The fourth and fifth '|'-separated fields of an organisation path.
  static std::wstring GetNodeDisplayName(const std::wstring& nodeFullName);
  // The students' head photos as {"items": [{"user_id", "head_photo"}]}; empty without any.
  std::wstring GetStudentHeadPhotoList() const;
  // The student's head photo, or the skin's default picture for an unlisted student.
  std::wstring GetStudentHeadPhoto(const std::wstring& studentId, bool isFemale) const;
  void OnHeadIconDownloaded(const CDownloadResult* reply);
  // Fetches the teacher's avatar into the cache; the completion hears its local path.
  int DownloadAvatar(const CHttpDelegateBase& completion, void* listener = nullptr);
  // Fetches the teacher's avatar into headPhotoPath.
  void RefreshHeadPhoto();
  std::wstring GetHeadPhotoPath() const { return headPhotoPath; }
  // Keeps the plug-in's start data and starts it at once when the class information is complete.
  int SetKyrStartData(const CByteStream& data);
  int StartKyrPlayer();
  std::wstring GetStudentInfo() const { return studentInfo; }
  std::wstring GetGroupInfo() const { return groupInfo; }
  std::wstring GetDeviceInfo() const { return deviceInfo; }
  void SetStudentInfo(const std::wstring& text) { studentInfo = text; }
  void SetGroupInfo(const std::wstring& text) { groupInfo = text; }
  void SetDeviceInfo(const std::wstring& text) { deviceInfo = text; }
  const std::vector<Json::Value>& GetGradeList() const { return gradeList; }
  void SetGradeList(const std::vector<Json::Value>& list) { gradeList = list; }

  // The users-info cache and the offline login.
  bool LoadUsersInfo();
  bool SaveUsersInfo();
  CUserInfoSnapshot MakeUserSnapshot() const;
  bool SaveCurrentUser();
  bool RestoreUser();
  // The account's password is no longer needed once it is saved and cached.
  void ForgetPasswords();

  // Accessors.
  std::wstring GetUserName() const { return userName; }
  void SetUserName(const std::wstring& name) { userName = name; }
  std::wstring GetAttemptLoginName() const { return attemptLoginName; }
  std::wstring GetAccountPassword() const { return accountPassword; }
  std::wstring GetAccountOrgName() const { return accountOrgName; }
  std::wstring GetLastErrorName() const { return lastErrorName; }
  std::wstring GetLastErrorMessage() const { return lastErrorText; }
  std::wstring GetNickName() const { return nickName; }
  void SetNickName(const std::wstring& name) { nickName = name; }
  std::wstring GetRealName() const { return realName; }
  std::wstring GetAccessToken() const { return accessToken; }
  void SetAccessToken(const std::wstring& token) { accessToken = token; }
  std::wstring GetMacKey() const { return macKey; }
  void SetMacKey(const std::wstring& key) { macKey = key; }
  // The raw organisation path; its display form is GetNodeDisplayName of it.
  std::wstring GetOrgDisplayName() const { return nodeFullName; }
  std::wstring GetClassId() const { return classId; }
  void SetClassId(const std::wstring& id) { classId = id; }
  std::wstring GetClassName() const { return className; }
  void SetClassName(const std::wstring& name) { className = name; }
  std::wstring GetGradeId() const { return gradeId; }
  void SetGradeId(const std::wstring& id) { gradeId = id; }
  std::wstring GetGradeName() const { return gradeName; }
  void SetGradeName(const std::wstring& name) { gradeName = name; }
  std::wstring GetLoginReplyText() const { return loginReplyText; }
  std::wstring GetLoginTime() const { return loginTime; }
  void StampLoginTime();
  void SetNodeName(const std::wstring& name) { nodeFullName = name; }
  CHttpDelegateList& Listeners(int list) { return listeners[list]; }

  // Reply handlers of the login chain, by step; the route holds the kind.
  bool OnLoginResponse(const SLoginRoute& route, const CDownloadResult* reply);
  bool OnUserInfoResponse(const SLoginRoute& route, const CDownloadResult* reply);
  bool OnSchoolInfoResponse(const SLoginRoute& route, const CDownloadResult* reply);
  bool OnStudentInfoResponse(const SLoginRoute& route, const CDownloadResult* reply);
  bool OnGroupInfoResponse(const SLoginRoute& route, const CDownloadResult* reply);
  bool OnDeviceInfoResponse(const SLoginRoute& route, const CDownloadResult* reply);
  bool OnSchoolLibraryAuthResponse(const SLoginRoute& route, const CDownloadResult* reply);
  bool OnHandoverCheckResponse(const CDownloadResult* reply);
  bool OnCheckBearerTokensResponse(const CDownloadResult* reply, int refresh);
  bool OnGetBearerTokensResponse(const CDownloadResult* reply, int refresh);
  bool OnGetLCBearerTokensResponse(const CDownloadResult* reply);

  // The session record.
  int32_t replyStage = 0;
  int32_t lastRequestOk = 0;
  int32_t registerOk = 0;
  int32_t modifyPasswordOk = 0;
  int32_t userInfoArrived = 0;
  int32_t schoolInfoArrived = 0;
  int32_t studentsArrived = 0;
  int32_t devicesArrived = 0;
  int32_t libraryAuthArrived = 0;
  int32_t groupsArrived = 0;
  int32_t loginNameExists = 0;
  int32_t offline = 0;
  CHttpDelegateList listeners[kListenerListCount];
  std::wstring userName;
  std::wstring accountPassword;
  std::wstring accountOrgName;
  std::wstring attemptLoginName;
  std::wstring attemptPassword;
  std::wstring attemptOrgName;
  uint32_t userId = 0;
  std::wstring macKey;
  std::wstring accessToken;
  std::wstring lastReplyText;
  std::wstring loginReplyText;
  std::wstring loginTime;
  std::wstring lastErrorName;
  std::wstring lastErrorText;
  std::wstring nickName;
  std::wstring realName;
  std::wstring gender;
  std::wstring subjects;
  std::wstring birthday;
  std::wstring nodeName;
  std::wstring mobile;
  std::wstring email;
  std::wstring nodeFullName;
  std::wstring nodeDisplayName;
  int32_t freeMode = 1;
  std::wstring headPhotoPath;
  int32_t classMenuIndex = 0;
  uint64_t orgId = 0;
  int64_t serverTime = 0;
  uint64_t serverTimeTick = 0;
  std::wstring classId;
  std::wstring className;
  std::wstring gradeId;
  std::wstring gradeName;
  std::map<int64_t, std::wstring> schools;
  std::wstring studentInfo;
  std::wstring groupInfo;
  std::wstring deviceInfo;
  std::wstring checkCodeSessionId;
  std::wstring ssoSessionId;
  std::wstring bearerToken;
  std::wstring lcBearerToken;
  int32_t loginSource = -1;
  int64_t handoverTime = 0;
  UsersInfoMap usersInfo;
  uint8_t studentListChanged = 0;
  CLibraryAuthMap libraryAuthorizations;
  std::vector<Json::Value> gradeList;
  std::vector<Json::Value> headPhotoList;
  CByteStream kyrStartData{1024};

 private:
  SServerClock Clock() const { return {serverTime, serverTimeTick}; }
  // Queues a request whose reply reaches `completion`; the id is kept until
  // the reply so the destructor can cancel it. 0: not queued.
  uint32_t Send(const std::wstring& method, const std::wstring& host, const std::wstring& path,
                const std::wstring& headers, const std::string& body, int port,
                std::function<bool(const CDownloadResult*)> handler);
  // The handler as a step of the current login chain: its reply is dropped
  // once a later login (or dropping the account) has started a chain of its own.
  std::function<bool(const CDownloadResult*)> InChain(std::function<bool(const CDownloadResult*)> handler);
  uint32_t SendInChain(const std::wstring& method, const std::wstring& host, const std::wstring& path,
                       const std::wstring& headers, const std::string& body, int port,
                       std::function<bool(const CDownloadResult*)> handler);
  // Sends one step of a login chain to its handler with the chain's route.
  uint32_t SendStep(const std::wstring& host, const std::wstring& path, const std::wstring& headers, int port,
                    const SLoginRoute& route,
                    bool (CZVCloudUser::*handler)(const SLoginRoute&, const CDownloadResult*));
  void SetListener(int list, const CHttpDelegateBase& listener);
  // A login starts a chain of its own: what earlier chains still await is
  // dropped, and so is what an earlier login had not yet sent or checked.
  void StartChain() {
    ++m_chain;
    m_heldTokenRequest = nullptr;
    m_pendingHandover.reset();
  }
  // Sends a login's token request, or holds it back while an earlier one is
  // answered: the user centre keeps one live session per teacher, the one it
  // opened last, so the requests reach it one at a time and in the order the
  // logins came. A held-back request replaces any held before it. 0: not queued.
  uint32_t SendTokenRequest(const std::wstring& path, const std::wstring& headers, const std::string& body,
                            const SLoginRoute& route);
  // The refusal's code and its language text (or the service's message) become the last error.
  void Fail(CHttpDelegateList& list, const CDownloadResult* reply, const Json::Value& refusal);
  void FailUnreadable(CHttpDelegateList& list, const CDownloadResult* reply);
  std::wstring SignedJsonHeaders(const std::wstring& host, const std::wstring& path, const std::wstring& method) const;
  void SendUserInfoRequest(const SLoginRoute& route);
  void SendSchoolInfoRequest(const SLoginRoute& route);
  void SendClassRequests(const SLoginRoute& route);
  void SendSessionTokenInfo();
  uint32_t SendBearerFetch(const SSettingKey& name, const SSettingKey& digest,
                           std::function<bool(const CDownloadResult*)> handler);
  void AdoptServerTime(const std::string& text);
  struct SRawList {
    int stage;
    const wchar_t* step;
    std::wstring* text;
    int32_t* arrived;
  };
  bool StoreRawList(const SLoginRoute& route, const CDownloadResult* reply, SRawList list);
  void FireLcTokenListeners(bool success);
  // The students' head icons: listed when cached, else fetched into the cache.
  void CollectHeadIcons(const Json::Value& students);
  std::string EncryptPassword(const std::wstring& password) const;
  void StartAccountRequest();
  void TakeRefusal(const Json::Value& refusal);
  uint32_t SendAccountAction(const std::wstring& method, const std::wstring& path, const std::wstring& headers,
                             const Json::Value& body, const CHttpDelegateBase& listener, EAccountAction action);
  bool ResetPassword(const std::wstring& loginName, const std::wstring& code, const char* codeType,
                     const CHttpDelegateBase& listener);

  struct SHandover {
    std::wstring userName;
    uint32_t userId = 0;
    std::wstring macKey;
    std::wstring accessToken;
    std::wstring realName;
    std::wstring gender;
    std::wstring subjects;
    std::wstring orgName;
    uint64_t orgId = 0;
  };
  void AdoptHandover(const SHandover& handover);

  std::set<uint32_t> m_inFlight;
  uint32_t m_chain = 0;
  uint32_t m_tokenTask = 0;
  std::function<void()> m_heldTokenRequest;
  std::optional<SHandover> m_pendingHandover;
  std::function<void(int)> m_lcTokenDone;
  CPrivateTempFile m_checkCodeFile{L"checkcode_", L".png"};
};

CZVCloudUser* GetCloudUserService();
// What start-up calls once the transfer engine runs: cloud requests then sign
// with the program-wide session and refresh its lifecycle token through it.
int ConnectCloudUserService(CHttpTaskManager* engine);

// The user-centre error's language text when the interface is not Chinese.
bool GetUCErrorText(CAppSettings* settings, const std::wstring& errorName, std::wstring& text);
