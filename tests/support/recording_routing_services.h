// Recording stand-ins for the services the frame's routers hand work to
// (app/services/routing_services.h, and the Lua manager's course and
// events): each notes its calls with their arguments, in UTF-8, in one log in
// the order they came; all are installed for the object's lifetime. Header
// only.
#pragma once

#include <string>
#include <vector>

#include "app/services/frame_services.h"
#include "app/services/routing_services.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"

namespace orva::test {

// Places itself in the service slots on construction and empties them on destruction, so code that
// asks a slot for a service ends up in one of the overrides here. An acting override turns its
// arguments into text and appends one entry to the log, while queries answer from public fields or
// with a fixed value and leave no entry. The interfaces are private bases, so a test drives them
// through the slots and then reads the log. Destruction leaves null in the slots; it does not
// bring back a service that was there before.
class CRecordingRoutingServices : IProgressLoading,
                                  IGroupExplorer,
                                  IUploadOperateFiles,
                                  INewWordActivate,
                                  ICoursePlay,
                                  ICubeshowMessenger,
                                  ILocalQuestionManager,
                                  ILuaCopyData,
                                  ILuaManager,
                                  INewOcxQuestion,
                                  ppt_info_sender::SNoPPTInfoSender,
                                  ICloudUserControlResult {
 public:
  CRecordingRoutingServices() { InstallAll(true); }
  ~CRecordingRoutingServices() override { InstallAll(false); }
  // The slots hold this object's own address. A copy would not be installed, yet its destructor
  // would empty the slots while the original is still in use, so copying is ruled out.
  CRecordingRoutingServices(const CRecordingRoutingServices&) = delete;
  CRecordingRoutingServices& operator=(const CRecordingRoutingServices&) = delete;

  std::vector<std::string> calls;
  // Works in both directions: a test may preset it as the reply of CurrentCourseId, and
  // SetCurrentCourseId overwrites it.
  std::wstring courseId;
  // Reply of CurrentPlayerValue, set by the test; being asked for it leaves no trace in the log.
  int playerValue = 0;
  std::wstring playerText;

 private:
  void Add(const std::string& call) { calls.push_back(call); }
  static std::string Text(const std::wstring& text) { return WideToUtf8(text); }
  // The handle's numeric value in decimal, so a made-up handle of 0x10 is logged as "16" and a
  // null window as "0".
  static std::string Window(HWND window) { return std::to_string(reinterpret_cast<uintptr_t>(window)); }

  void ShowInFront() override { Add("Loading.ShowInFront"); }
  void OpenOrvaneLink(const std::wstring& link) override { Add("Loading.OpenOrvaneLink(" + Text(link) + ")"); }
  void OpenPedagonLink(const std::wstring& link) override { Add("Loading.OpenPedagonLink(" + Text(link) + ")"); }
  void OpenClassLink(const std::wstring& link) override { Add("Loading.OpenClassLink(" + Text(link) + ")"); }
  void SetStatusText(const std::wstring& text) override { Add("Loading.SetStatusText(" + Text(text) + ")"); }
  void SetProgress(int percent) override { Add("Loading.SetProgress(" + std::to_string(percent) + ")"); }
  void Hide() override { Add("Loading.Hide"); }
  void SetMainWindow(HWND) override {}
  void RegisterHostFunctions() override { Add("Lua.RegisterHostFunctions"); }
  // Registrations are dropped without an entry, so CallLuaEvent below only logs the name and text
  // and runs no handler.
  void RegisterLuaEvent(const std::string&, CLua_Wrapper*) override {}
  void UnregisterLuaEvents(CLua_Wrapper*) override {}
  std::wstring CurrentCourseId() override { return courseId; }
  void CallLuaEvent(const std::string& name, const std::string& text) override {
    Add("Lua.Event(" + name + "," + text + ")");
  }
  void SetScriptFile(const std::wstring& file) override { Add("Lua.SetScriptFile(" + Text(file) + ")"); }
  // Stores the id as well as logging it, so a later CurrentCourseId in the same test returns what
  // was just set.
  void SetCurrentCourseId(const std::wstring& id) override {
    courseId = id;
    Add("Lua.SetCurrentCourseId(" + Text(id) + ")");
  }
  void RecreateOnShowMonitor() override { Add("OcxQuestion.RecreateOnShowMonitor"); }
  void SetVideoList(const std::vector<float>& videos) override { Add("Info.SetVideoList(" + Floats(videos) + ")"); }
  void UpdateVideoList(const std::vector<float>& videos) override {
    Add("Info.UpdateVideoList(" + Floats(videos) + ")");
  }
  void SetPageText(int number, const std::wstring& text) override {
    Add("Info.SetPageText(" + std::to_string(number) + "," + Text(text) + ")");
  }
  void RequestSync() override { Add("Info.RequestSync"); }
  // The stream is left unread, so its position stays where the caller had it.
  void ReadControlResult(CByteStream&) override { Add("CloudUser.ReadControlResult"); }
  // Logs each value as tenths, cut to a whole number, which keeps float formatting out of the
  // expected strings: {1.5, 2.25} becomes "15,22". An empty list gives an empty string, hence
  // "Info.SetVideoList()".
  static std::string Floats(const std::vector<float>& values) {
    std::string text;
    for (float value : values) text += (text.empty() ? "" : ",") + std::to_string(static_cast<int>(value * 10));
    return text;
  }
  void ShowLoginLayout() override { Add("GroupExplorer.ShowLoginLayout"); }
  // Logs where the record's read position stands on arrival and reads nothing, so a test can check
  // how much the router consumed before handing the record over.
  void ShowLoginForAction(CByteStream& record) override {
    Add("GroupExplorer.ShowLoginForAction(" + std::to_string(record.position) + ")");
  }
  void SetSelectedFiles(const std::wstring& files, int flag) override {
    Add("Upload.SetSelectedFiles(" + Text(files) + "," + std::to_string(flag) + ")");
  }
  void ShowWordCardOnMonitor(HWND, const std::wstring& json) override { Add("WordCard.Show(" + Text(json) + ")"); }
  void HideBrowserWindow(HWND page) override { Add("WordCard.HideBrowser(" + Window(page) + ")"); }
  // A separate object because the word card interface also has HideBrowserWindow(HWND). One
  // override in the outer class would serve both interfaces, and the log could not tell which
  // service was called. Entries still go to the owner's log, which keeps the order across
  // services.
  struct SWebQuestion : INewWebQuestion {
    explicit SWebQuestion(CRecordingRoutingServices& owner) : owner(owner) {}
    void HideBrowserWindow(HWND page) override { owner.Add("WebQuestion.HideBrowser(" + Window(page) + ")"); }
    void HideWindow() override { owner.Add("WebQuestion.Hide"); }
    CRecordingRoutingServices& owner;
  } m_webQuestion{*this};
  void LoadBlankPage(HWND page) override { Add("CoursePlay.LoadBlankPage(" + Window(page) + ")"); }
  int CurrentPlayerValue() override { return playerValue; }
  std::wstring CurrentPlayerText() override { return playerText; }
  // The flag is written as 1 or 0: kind 2, address "a" and true give "CoursePlay.ShowUrl(2,a,1)".
  void ShowUrl(int pageKind, const std::wstring& address, bool centred) override {
    Add("CoursePlay.ShowUrl(" + std::to_string(pageKind) + "," + Text(address) + "," + (centred ? "1" : "0") + ")");
  }
  void FindPlayer() override { Add("Cubeshow.FindPlayer"); }
  // Fixed replies here and in PlayerWindow: the player is never the show and has no window, even
  // after FindPlayer was logged.
  bool IsPlayerTheShow() override { return false; }
  HWND PlayerWindow() override { return nullptr; }
  void SendAlert() override { Add("Cubeshow.Alert"); }
  void SendPreAction() override { Add("Cubeshow.PreAction"); }
  void SendNextAction() override { Add("Cubeshow.NextAction"); }
  void SendChangePage(int offset) override { Add("Cubeshow.ChangePage(" + std::to_string(offset) + ")"); }
  void SendEnd() override { Add("Cubeshow.End"); }
  void OnCopyData(int code, const std::string& json) override {
    Add("LocalQuestion.OnCopyData(" + std::to_string(code) + "," + json + ")");
  }
  void HandleQuestionMessage(const std::string& json) override { Add("LocalQuestion.Message(" + json + ")"); }
  void HandleLuaCopyData(const std::string& text) override { Add("Lua.CopyData(" + text + ")"); }
  void HandleLuaCopyDataCommand(const std::string& text) override { Add("Lua.CopyDataCommand(" + text + ")"); }

 public:
  // Also installs them again over services installed since.
  void InstallAll(bool install) {
    // Gives back the pointer or a null of the same interface type, so one list of slots serves
    // both installing and removing. A slot added below is therefore also emptied by the
    // destructor.
    auto pick = [install](auto* service) { return install ? service : nullptr; };
    ProgressLoadingSlot::Install(pick(static_cast<IProgressLoading*>(this)));
    GroupExplorerSlot::Install(pick(static_cast<IGroupExplorer*>(this)));
    UploadOperateFilesSlot::Install(pick(static_cast<IUploadOperateFiles*>(this)));
    NewWordActivateSlot::Install(pick(static_cast<INewWordActivate*>(this)));
    // The nested object goes in here, not this. Its address is valid in both uses: members are
    // built before the constructor body runs and destroyed after the destructor body.
    NewWebQuestionSlot::Install(pick(static_cast<INewWebQuestion*>(&m_webQuestion)));
    CoursePlaySlot::Install(pick(static_cast<ICoursePlay*>(this)));
    CubeshowMessengerSlot::Install(pick(static_cast<ICubeshowMessenger*>(this)));
    LocalQuestionManagerSlot::Install(pick(static_cast<ILocalQuestionManager*>(this)));
    LuaCopyDataSlot::Install(pick(static_cast<ILuaCopyData*>(this)));
    LuaManagerSlot::Install(pick(static_cast<ILuaManager*>(this)));
    NewOcxQuestionSlot::Install(pick(static_cast<INewOcxQuestion*>(this)));
    // CRecordingShowServices fills this slot too. When both objects live, the one installed last
    // receives the calls, and whichever is destroyed first empties the slot for both.
    PPTInfoSenderSlot::Install(pick(static_cast<IPPTInfoSender*>(this)));
    CloudUserControlResultSlot::Install(pick(static_cast<ICloudUserControlResult*>(this)));
  }
};

}  // namespace orva::test
