// Recording stand-ins for the services the frame calls around a slide show,
// opening, packs and the host switch: each notes its calls with their values
// ("Pager.SelectPage(3,1)") in one list, in the order they came, and all are
// installed for the object's lifetime. Header only: the tests that use it
// link the shell.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/services/show_services.h"
#include "core/text/string_convert.h"

namespace orva::test {

// Stands in for many services at once by filling their slots with pointers to its own base parts,
// so a call made through any of those slots lands in one shared log. Queries are answered from
// public fields or fixed values without an entry. Work that would finish later is not carried out:
// the completion callbacks of export and unpacking are kept in fields for the test to run when it
// chooses. Destruction sets the slots to null, so code under test must not expect these services
// after that.
class CRecordingShowServices : public IScreenPaggerUI,
                               public INewWordActivateUI,
                               public INewWebQuestionUI,
                               public INewOcxQuestionUI,
                               public IImageCtrlDialogManager,
                               public ITimerUI,
                               public ppt_info_sender::SNoPPTInfoSender,
                               public IMobileControlState,
                               public ISlideImageExporter,
                               public IPPTPackage,
                               public IShadeWindow,
                               public IFontInStallSupport,
                               public IZVCloudLocalQuestionManager,
                               public ICourseSession {
 public:
  CRecordingShowServices() { InstallAll(true); }
  ~CRecordingShowServices() override { InstallAll(false); }
  // A copy's destructor would empty the slots that still point at the original, so neither copying
  // nor assignment is allowed.
  CRecordingShowServices(const CRecordingShowServices&) = delete;
  CRecordingShowServices& operator=(const CRecordingShowServices&) = delete;

  // std::to_string turns a bool into 1 or 0, so expected entries read
  // "Pager.SetThumbnailStrip(1)", not "true". The other flags in this class are logged the same
  // way.
  void SetThumbnailStrip(bool on) override { Add("Pager.SetThumbnailStrip(" + std::to_string(on) + ")"); }
  void SetPageCount(int count) override { Add("Pager.SetPageCount(" + std::to_string(count) + ")"); }
  void RebuildThumbnails() override { Add("Pager.RebuildThumbnails"); }
  void SelectPage(int slide, bool movePanels) override {
    Add("Pager.SelectPage(" + std::to_string(slide) + "," + std::to_string(movePanels) + ")");
  }
  void PrevAction() override { Add("Pager.PrevAction"); }
  void NextAction() override { Add("Pager.NextAction"); }
  void SetStripEnabled(bool enabled) override { Add("Pager.SetStripEnabled(" + std::to_string(enabled) + ")"); }
  void OnPageResult(CByteStream&) override { Add("Pager.OnPageResult"); }
  // No slide has web or flash content and, with GetVRText below, none has VR text, whatever number
  // is asked for.
  bool HasWebOrFlash(int) override { return false; }
  std::wstring GetVRText(int) override { return {}; }
  void NotifyPageChange() override { Add("WordCard.NotifyPageChange"); }
  // Logged without a service prefix, unlike its neighbours, so a test has to look for plain
  // "Refresh".
  void Refresh() override { Add("Refresh"); }
  void HideWindow() override { Add("WebQuestion.HideWindow"); }
  void HideBrowserView() override { Add("WebQuestion.HideBrowserView"); }
  void RunWordCardTool(const std::wstring& url, const std::wstring& option) override {
    Add("WordCard.RunTool(" + WideToUtf8(url) + "," + WideToUtf8(option) + ")");
  }
  void RunWebQuestionTool(const std::wstring& url, const std::wstring& option) override {
    Add("WebQuestion.RunTool(" + WideToUtf8(url) + "," + WideToUtf8(option) + ")");
  }
  void CreateOnMonitor() override { Add("OcxQuestion.CreateOnMonitor"); }
  void ResetPage() override { Add("OcxQuestion.ResetPage"); }
  // All five values go into the entry in parameter order: page "p" at 10,20 sized 300 by 200 gives
  // "OcxQuestion.ShowQuestion(p,10,20,300,200)".
  void ShowQuestion(const std::wstring& page, int x, int y, int width, int height) override {
    Add("OcxQuestion.ShowQuestion(" + WideToUtf8(page) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
        std::to_string(width) + "," + std::to_string(height) + ")");
  }
  void CloseAll() override { Add("ImageDialogs.CloseAll"); }
  bool IsImageCtrlDialogShown() override { return false; }
  void Hide() override { Add("Timer.Hide"); }
  bool PhonesFollowShow() override { return phonesFollow; }
  void SendPlayStateToAllUsers(int slide) override { Add("Phones.SendPlayState(" + std::to_string(slide) + ")"); }
  // Fixed at false, so callers see no pending play here even after SendPlayStateToAllUsers;
  // ClearPlayFlags only adds an entry and changes no state.
  bool PlayPendingAndStateKnown() override { return false; }
  void ClearPlayFlags() override { Add("Phones.ClearPlayFlags"); }
  void SetControlClosed() override { Add("Mobile.SetControlClosed"); }
  void ClearShowFlags() override { Add("Mobile.ClearShowFlags"); }
  void ResetToolStates() override { Add("Mobile.ResetToolStates"); }
  // Exports nothing. The completion is kept, not called, so the job stays open until the test runs
  // it. A second job replaces the first one's completion, so a test that needs both must take the
  // first out in between.
  uint32_t AddJob(const std::wstring& path, const std::wstring& format, Completion completion) override {
    Add("Exporter.AddJob(" + WideToUtf8(path) + "," + WideToUtf8(format) + ")");
    exportCompletion = std::move(completion);
    // Incremented before it is returned: the first job gets 1 and the second 2, and lastExportJob
    // then equals the id just handed out.
    return ++lastExportJob;
  }
  // Only logs the id. The stored completion stays, so a test can still run it to imitate a result
  // that arrives after the cancel.
  void CancelJob(uint32_t id) override { Add("Exporter.CancelJob(" + std::to_string(id) + ")"); }
  void SetPackPath(const std::wstring& path) override { Add("Package.SetPackPath(" + WideToUtf8(path) + ")"); }
  void Unpack(const std::wstring& packPath, const std::wstring& folder) override {
    Add("Package.Unpack(" + WideToUtf8(packPath) + "," + WideToUtf8(folder) + ")");
  }
  // The callback waits in unpackCompletion and is passed a wide string of the test's choice when
  // run. Until this method has been called with a callback that field is empty, and calling an
  // empty std::function throws.
  void UnpackAndNotify(const std::wstring& packPath, std::function<void(const std::wstring&)> done) override {
    Add("Package.UnpackAndNotify(" + WideToUtf8(packPath) + ")");
    unpackCompletion = std::move(done);
  }
  void ShowShadeWindow(HWND, int languageId) override { Add("Shade.Show(" + std::to_string(languageId) + ")"); }
  void CloseShadeWindow() override { Add("Shade.Close"); }
  // Reports success without reading a file or leaving an entry; which fonts count as installed
  // comes from localFonts alone.
  bool LoadFontList(const std::wstring&) override { return true; }
  // Matches the whole name, case included. DownloadFont and InstallFont do not add to localFonts,
  // so the answer changes only when the test edits the list.
  bool IsFontInstalled(const std::string& name) override {
    return std::find(localFonts.begin(), localFonts.end(), name) != localFonts.end();
  }
  bool DownloadFont(const std::string& name) override {
    Add("Fonts.Download(" + name + ")");
    return true;
  }
  // Download reports success but installation reports failure, so callers are always taken down
  // the branch for a font that could not be installed.
  bool InstallFont(const std::string& name) override {
    Add("Fonts.Install(" + name + ")");
    return false;
  }
  bool Exists() override { return questionsExist; }
  // The delegate is neither kept nor called, so no sync result ever comes back from here.
  void SyncQuestions(const std::wstring& text, Delegate) override {
    Add("Questions.Sync(" + WideToUtf8(text) + ")");
  }
  void ReapplyCurrentChapter() override { Add("Course.ReapplyCurrentChapter"); }
  bool IsLoggedIn() override { return loggedIn; }
  void StartClassroomPlayControl() override { Add("Course.StartClassroomPlayControl"); }

  // Counts entries equal to the whole text, arguments included. With "Pager.SelectPage(3,1)"
  // logged twice and "Pager.SelectPage(3,0)" once, asking for the first gives 2, and asking for
  // "Pager.SelectPage" gives 0.
  int Count(const std::string& call) const {
    int count = 0;
    for (const std::string& made : calls) count += made == call ? 1 : 0;
    return count;
  }

  std::vector<std::string> calls;
  // This and the next two flags are replies the test sets; no method here changes them.
  bool phonesFollow = false;
  bool questionsExist = false;
  bool loggedIn = false;
  std::vector<std::string> localFonts;
  // Holds the callback of the latest AddJob only.
  Completion exportCompletion;
  uint32_t lastExportJob = 0;
  std::function<void(const std::wstring&)> unpackCompletion;

 private:
  void Add(std::string call) { calls.push_back(std::move(call)); }
  void InstallAll(bool install) {
    // Yields the typed pointer when installing and null when removing, so both directions walk the
    // same list and a newly added slot cannot be left out of the clean-up.
    auto pick = [install](auto* service) { return install ? service : nullptr; };
    ScreenPaggerUISlot::Install(pick(static_cast<IScreenPaggerUI*>(this)));
    NewWordActivateUISlot::Install(pick(static_cast<INewWordActivateUI*>(this)));
    NewWebQuestionUISlot::Install(pick(static_cast<INewWebQuestionUI*>(this)));
    NewOcxQuestionUISlot::Install(pick(static_cast<INewOcxQuestionUI*>(this)));
    ImageCtrlDialogManagerSlot::Install(pick(static_cast<IImageCtrlDialogManager*>(this)));
    TimerUISlot::Install(pick(static_cast<ITimerUI*>(this)));
    // The cast goes past the do-nothing base to the interface the slot takes.
    // CRecordingRoutingServices uses this slot as well, so the order in which the two are created
    // and destroyed decides who gets these calls.
    PPTInfoSenderSlot::Install(pick(static_cast<IPPTInfoSender*>(this)));
    MobileControlStateSlot::Install(pick(static_cast<IMobileControlState*>(this)));
    SlideImageExporterJobsSlot::Install(pick(static_cast<ISlideImageExporter*>(this)));
    PPTPackageSlot::Install(pick(static_cast<IPPTPackage*>(this)));
    ShadeWindowSlot::Install(pick(static_cast<IShadeWindow*>(this)));
    FontInStallSupportSlot::Install(pick(static_cast<IFontInStallSupport*>(this)));
    ZVCloudLocalQuestionManagerSlot::Install(pick(static_cast<IZVCloudLocalQuestionManager*>(this)));
    CourseSessionSlot::Install(pick(static_cast<ICourseSession*>(this)));
  }
};

}  // namespace orva::test
