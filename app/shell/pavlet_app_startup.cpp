// CPavletApp::InitInstance: the start-up sequence, in the order later steps
// rely on: logs, the copy limit, the gate behind a copy still starting, the
// command line, the single-instance mutex (a second copy forwards and ends),
// the font, the process-wide services, the framework, the password, updates, the
// presentation hosts, the main frame, the phone link, and last the release of
// a copy waiting behind this one.
#include <cstdio>
#include <filesystem>

#include "account/client/zv_cloud_user.h"
#include "account/login/third_party_login_ui.h"
#include "account/services/cache_cloud_file.h"
#include "account/services/zv_cloud_file.h"
#include "app/controls/wnd_shadow.h"
#include "app/frame/attach_ppt_neighbours.h"
#include "app/frame/main_frame.h"
#include "app/frame/pavlet_doc.h"
#include "app/frame/pavlet_view.h"
#include "app/frame/routing/cloud_course_uploads.h"
#include "app/services/kyr_check.h"
#include "app/services/tablet_app_updater.h"
#include "classroom/blackboard/blackboard_tool.h"
#include "classroom/browser/browser_tool_windows.h"
#include "classroom/magicpen/magic_pen_main.h"
#include "app/settings/app_settings.h"
#include "app/shell/command_line_log.h"
#include "app/shell/crash_dump_filter.h"
#include "app/shell/debug_print.h"
#include "app/shell/explorer_upload_list.h"
#include "app/shell/file_associations.h"
#include "app/shell/frame_cloud_files.h"
#include "app/shell/instance_forwarding.h"
#include "app/shell/pavlet_app.h"
#include "app/services/frame_services.h"
#include "app/shell/question_manager_links.h"
#include "app/shell/pending_update.h"
#include "app/shell/session_slots.h"
#include "app/shell/shell_registration.h"
#include "app/shell/startup_steps.h"
#include "app/shell/startup_upkeep.h"
#include "app/shell/subject_tool_catalogue_slot.h"
#include "app/shell/tablet_dispatch.h"
#include "app/skin/skin_image_cache.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/image/image_ctrl_dialog_manager.h"
#include "classroom/pager/pager_services.h"
#include "classroom/spotlight/spot_light_services.h"
#include "classroom/timer/timer_ui.h"
#include "classroom/toolbar/screen_tool_services.h"
#include "classroom/tools/classroom_companions.h"
#include "classroom/tools/classroom_tool_owner.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/question/local_question_server.h"
#include "cloud/question/question_server_tool_context.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "cloud/statistics/statistics.h"
#include "cloud/tree/ui_language.h"
#include "core/events/event_bus.h"
#include "core/log/log.h"
#include "core/thread/short_threads.h"
#include "core/process/process_lookup.h"
#include "core/text/program_paths.h"
#include "core/text/string_util.h"
#include "app/browser/zv_cef_lib.h"
#include "app/browser/interactive_thumbnail_renderer.h"
#include "app/shell/browser_module_link.h"
#include "app/shell/classroom_host_slots.h"
#include "misc/courseplayer/add_question_window.h"
#include "misc/courseplayer/course_play_ui.h"
#include "misc/fonts/font_in_stall_support.h"
#include "misc/guide/guide_window_opener.h"
#include "misc/help/rename_dlg_ui.h"
#include "resource/subjecttool/see_more_subject_tool_view_ui.h"
#include "resource/subjecttool/subject_tool_preview_ui.h"
#include "misc/help/untitled_window.h"
#include "misc/startup/phone_connection_dialog.h"
#include "misc/startup/shade_window.h"
#include "misc/startup/startup_window.h"
#include "app/services/auxiliary_windows.h"
#include "misc/modules/config_command_manager.h"
#include "misc/novice/novice_guide_service.h"
#include "misc/panels/add_slide_float_window.h"
#include "misc/panels/exercises_edit_float_window.h"
#include "misc/panels/guide_window_services.h"
#include "misc/panels/introduction_dialog_ui.h"
#include "misc/panels/vr_distribute_float_window.h"
#include "misc/update/update.h"
#include "misc/update/update_tip_dialog_ui.h"
#include "misc/update/update_window_services.h"
#include "net/cssdk/cssdk_holder.h"
#include "net/http_task_manager.h"
#include "net/upload/upload_task_manager.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/maker/unpaxo/unpack_folder.h"
#include "platform/mfc/doc_template.h"
#include "platform/win/command_line.h"
#include "platform/win/last_error.h"
#include "platform/win/menu.h"
#include "platform/win/messages.h"
#include "platform/win/mutex.h"
#include "platform/win/native_path.h"
#include "platform/win/shell_execute.h"
#include "platform/win/trust.h"
#include "platform/win/utf8.h"
#include "app/services/resource_neighbours.h"
#include "resource/handler/item_handler_maker.h"
#include "resource/preview/host/host_window_slots.h"
#include "resource/preview/resource_previews.h"
#include "resource/windows/download_manager_ui.h"
#include "resource/windows/modularity_download.h"
#include "resource/windows/modularity_float_window.h"
#include "resource/explorer/cloud_category_loader.h"
#include "resource/explorer/explorer_slots.h"
#include "resource/assets/asset_pages.h"
#include "resource/search/search_slots.h"
#include "resource/seemore/see_more_windows.h"
#include "resource/upload/upload_slots.h"
#include "resource/listbar/bar/list_bar_services.h"
#include "platform/win/window.h"
#include "platform/win/window_update.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/manager/slide_show_window.h"
#include "ppt/pack/pack_progress.h"
#include "remote/processor/connection_code.h"
#include "remote/processor/program_phone_neighbours.h"
#include "remote/router/network_restriction_adapter.h"
#include "remote/service/phone_link_service.h"

namespace {

constexpr UINT kTemplateId = 128;
constexpr int kTitleText = 127005;
constexpr int32_t kStartupStatisticsEvent = 1001;

void Log(const wchar_t* text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text); }

bool Contains(const std::wstring& text, const wchar_t* pattern) { return FindNoCase(text.c_str(), pattern) != nullptr; }

void CreateProgramFolders() {
  std::error_code ignored;
  for (const wchar_t* folder : {L"Setting", L"Package", L"Temp"}) {
    std::filesystem::create_directories(ToFsPath(ProgramPath(folder)), ignored);
  }
}

// Language texts of the system menu's items, which the window layer shows.
constexpr std::pair<UINT, int> kSystemMenuTexts[] = {{SC_RESTORE, 136060},  {SC_MOVE, 136061},
                                                     {SC_SIZE, 136062},     {SC_MINIMIZE, 136063},
                                                     {SC_MAXIMIZE, 136064}, {SC_CLOSE, 136065}};

void LoadLanguage(int language) {
  const wchar_t* code = DuiLib::CLanguage::CodeOfIndex(language);
  const std::wstring folder = ProgramPath(L"language") + kPathSeparator;
  DuiLib::CLanguage::Load(folder.c_str(), code != nullptr ? code : L"zh_CN");
  for (const auto& [command, text] : kSystemMenuTexts) {
    orva::win::SetSystemMenuText(command, DuiLib::CLanguage::GetText(text).Str());
  }
  // The cloud's drivers (the course pack, the trees) show the same tables' texts.
  SetInterfaceTextSource([](int id) { return std::wstring(DuiLib::CLanguage::GetText(id).GetData()); });
}

CZVCloudFileManager& StartCloudCache(CHttpTaskManager* engine) {
  static CCacheCloudFile cache(*CZVCloudFileManager::GetInstance());
  static CFrameCloudFiles frameSide(*CZVCloudFileManager::GetInstance());
  CZVCloudFileManager::GetInstance()->Initialize(engine);
  InstallZVCloudFile(&cache);
  ZVCloudFileSlot::Install(&frameSide);
  return *CZVCloudFileManager::GetInstance();
}

// The handlers ask the frame whether a kind's player module is there.
struct SFramePlayerModules : IPlayerModules {
  static CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
  bool CheckPanovueModule() override { return Frame() != nullptr && Frame()->CheckPanovueModule(); }
  bool CheckPanolessoModule() override { return Frame() != nullptr && Frame()->CheckPanolessoModule(); }
};

// Cards get the resource handlers by their recipe's class name.
void InstallCardHandlers() {
  static CItemHandlerMaker handlers;
  static SFramePlayerModules playerModules;
  if (!ItemHandlerFactorySlot::IsInstalled()) ItemHandlerFactorySlot::Install(&handlers);
  if (!PlayerModulesSlot::IsInstalled()) PlayerModulesSlot::Install(&playerModules);
  // The frame creates it hidden and shows it from its download button.
  if (!DownloadManagerUISlot::IsInstalled()) DownloadManagerUISlot::Install(CDownloadManagerUI::GetInstance());
  // The frame makes both early; the add-on downloads fill the rows.
  ModularityDownloadWindowSlot::Install(CModularityDownload::GetInstance());
  ModularityFloatWindowSlot::Install(CModularityFloatWindow::GetInstance());
}

// The frame checks for a new build once it is made, tells the client's codes
// to its status handler and shows them in the update window and tip. Made
// after the engine and the cloud files, so it goes before them at exit.
void InstallUpdateClient(CHttpTaskManager* engine) {
  static CUpdate update(engine);
  static CUpdateWindowServices window(update);
  UpdateSlot::Install(&update);
  UpdateStatusSourceSlot::Install(&update);
  UpdateFontServicesSlot::Install(&window);
  UpdateTipDialogSlot::Install(CUpdateTipDialogUI::GetInstance());
}

// The module file is brought up to date before the settings read it; the
// rights asked after a login decide the teacher's level.
void InstallModuleRightsManager(CHttpTaskManager* engine) {
  static CConfigCommandManager rights(engine);
  InstallModuleRights(rights);
  rights.LoadModuleVisibility();
}

// The splash while the host starts, the shade over the frame while the host
// works, the start window over an empty view and the rename dialog the
// explorers ask.
void InstallAuxiliaryWindows() {
  static CUntitledWindow untitled;
  static CRenameDialogService rename;
  static CShadeWindowService shade;
  StartupWindowSlot::Install(CStartupWindow::GetInstance());
  ShadeWindowSlot::Install(&shade);
  UntitledWindowSlot::Install(&untitled);
  RenameDialogSlot::Install(&rename);
}

// Add-on modules are found by their records' files; the browser module's
// watcher detects its module through a detector of its own. The browser
// renders the pictures that stand for interactive pages on the slides.
void InstallModuleDetection() {
  static CBrowserModuleLink browser;
  static CInteractiveThumbnailRenderer thumbnails;
  ModuleCatalogSlot::Install(CModularDetectionMgr::GetInstance());
  ModuleDownloadManagerSlot::Install(CModuleDownloadMgr::GetModuleDownloadMgr());
  InstallBrowserModuleServices(&browser);
  InstallInteractiveThumbnailRenderer(&thumbnails);
}

// The frame loads the common-font list once its window exists; the office's
// documents ask for the fonts they miss.
void InstallFontInstaller() {
  static CFontInStallSupport fonts;
  FontInStallSupportSlot::Install(&fonts);
}

// The course player with its add-question window and the local question
// server it restarts, the local question manager's inserts (the controller
// manager's commands) and drive categories (the list bar's), the floating
// windows over the host, the feature slides,
// the guides' members of the frame's services and the course guide.
void InstallGuideWindows() {
  static CLocalQuestionServer server;
  static CQuestionServerToolContext context(&server);
  static CGuideWindowServices guide;
  static CNoviceGuideService novice;
  static CGuideWindowOpener courseGuide;
  CCoursePlayUI* player = CCoursePlayUI::GetInstance();
  player->SetServer(&server);
  InstallToolContext(&context);
  player->QuestionLabels().SetExercisesWindow(CExercisesEditFloatWindow::GetInstance());
  CZVCloudLocalQuestionManager::GetInstance()->SetServer(&server);
  CZVCloudLocalQuestionManager::GetInstance()->SetCoursePlayWindow(player);
  static CControllerQuestionCommands questionCommands;
  static CExplorerKobbinListBar questionCategories;
  CZVCloudLocalQuestionManager::GetInstance()->SetPresentationCommands(&questionCommands);
  CZVCloudLocalQuestionManager::GetInstance()->SetListBar(&questionCategories);
  CoursePlaySlot::Install(player);
  AddQuestionWindowSlot::Install(CAddQuestionWindow::GetInstance());
  GuideServicesSlot::Install(&guide);
  AddSlideFloatWindowSlot::Install(CAddSlideFloatWindow::GetInstance());
  ExercisesEditFloatWindowSlot::Install(CExercisesEditFloatWindow::GetInstance());
  VRDistributeFloatWindowSlot::Install(CVRDistributeFloatWindow::GetInstance());
  IntroductionDialogSlot::Install(CIntroductionDialogUI::GetInstance());
  NoviceGuideSlot::Install(&novice);
  InstallGuideWindowOpener(&courseGuide);
}

}  // namespace

BOOL CPavletApp::InitInstance() {
  if (!OpenStartup()) return FALSE;
  const std::wstring commandLine = m_opening.CommandLine();
  CCommandLineInfo info;
  ReadCommandLine(commandLine, info);
  // After the single-instance check: a copy that only forwards needs neither these nor the font.
  if (m_runningCopySetUp) m_runningCopySetUp();
  orva::InstallTibetanFont();
  if (!CreateServices() || !StartFramework()) return FALSE;
  if (!AskStartupPassword()) return FALSE;
  AfxEnableControlContainer();
  orva::win::SetDesktopOpener(GetAppSettings()->ReadString(setting::kDesktopOpener));
  orva::win::SetTrustListPath(GetAppSettings()->ReadString(setting::kProgramTrustList));
  SetRegistryKey(L"Local AppWizard-Generated Applications");
  LoadStdProfileSettings(4);
  SkinImageCache::GetInstance()->SetFolder(GetSkinDirectory() + L"Title" + kPathSeparator);
  EnsureSkinConfig();
  CreateProgramFolders();
  if (!ApplyUpdates(commandLine)) return TRUE;
  RegisterWithShell();
  if (orva::RepairPowerPointAutomation() < 1) g_nPPTRegistrationState = orva::RepairPowerPointAutomation();
  OfferFlashInstaller();
  if (const int refused = CheckRunningHosts()) return refused;
  RegisterWindowClasses();
  CreateHeldRequestsAndScripting();
  if (!CreateMainFrame(info)) return FALSE;
  ShowMainFrame(commandLine);
  StartServices();
  FinishStartup(commandLine);
  return TRUE;
}

bool CPavletApp::OpenStartup() {
  switch (m_opening.Open(Arguments())) {
    case CStartupOpening::Outcome::RunningCopy:
      m_hInstanceMutex = m_opening.TakeInstanceMutex();
      orva::NameCrashReportUser(GetCloudUserService());
      return true;
    case CStartupOpening::Outcome::Refused:
      m_refusedStatus = kRefusedStartStatus;
      return false;
    case CStartupOpening::Outcome::Forwarded:
    case CStartupOpening::Outcome::Failed:
      return false;
  }
  return false;
}

void CPavletApp::ReadCommandLine(const std::wstring& commandLine, CCommandLineInfo& info) {
  ParseCommandLine(info);
  // The view opens the named file once the frame exists; the framework never opens it itself.
  info.m_nShellCommand = CCommandLineInfo::FileNew;
  std::error_code ignored;
  const std::wstring named = info.m_strFileName.GetString();
  if (!named.empty() && std::filesystem::exists(ToFsPath(named), ignored)) m_strOpenFilePath = named;
  if (!Contains(commandLine, L"pavlet:")) return;
  m_bLinkLaunch = 1;
  if (Contains(commandLine, L"frm=Orvane")) m_bOrvaneSource = 1;
  if (Contains(commandLine, L"frm=Pedagon")) m_bLinkLaunch = 0;
}

bool CPavletApp::CreateServices() {
  CEventBus::GetInstance();
  CHttpTaskManager* engine = CHttpTaskManager::GetInstance();
  engine->Initialize();
  CUploadTaskManager::GetInstance()->Initialize();
  ConnectCloudUserService(engine);
  InstallSessionSlots();
  StartCloudCache(engine);
  InstallCardHandlers();
  InstallExplorerSlots();
  InstallUploadSlots();
  InstallSearchSlots();
  InstallAssetPages();
  InstallSeeMoreWindows();
  static CCloudCourseUploads courseUploads;
  CourseUploadsSlot::Install(&courseUploads);
  InstallListBar();
  InstallSubjectToolCatalogue();
  InstallManagedSlideShowWindow();
  InstallMagicPenTool();
  InstallBlackBoardTool();
  InstallTimerUI();
  InstallImageCtrlDialogManager();
  InstallPagerServices();
  InstallSpotLightTool();
  InstallScreenTools();
  InstallInstrumentCompanions();
  InstallClassroomToolServices();
  CExternPanelManager::Install();
  InstallClassroomHostSlots();
  CreateCssdkInstance();
  InstallNetworkRestriction();
  ShowConnectionCodeInAddress();
  InstallPhoneConnectionDialog();
  InstallUpdateClient(engine);
  InstallAuxiliaryWindows();
  InstallGuideWindows();
  InstallModuleRightsManager(engine);
  InstallModuleDetection();
  InstallFontInstaller();
  CAppSettings* settings = GetAppSettings();
  settings->LoadModuleVisibleXml();
  settings->IsModuleVisible(kClassroomPlayModule);
  settings->language = settings->ReadInt(setting::kLanguageItem);
  return true;
}

bool CPavletApp::StartFramework() {
  if (!CWinApp::InitInstance() || !AfxSocketInit()) return false;
  AfxOleInit();
  DuiLib::CPaintManagerUI::SetInstance(m_hInstance);
  // Skins are found under the program folder wherever the program was started from.
  DuiLib::CPaintManagerUI::SetResourcePath(GetAppDirectoryWithSlash().c_str());
  CWndShadow::Initialize(m_hInstance);
  LoadLanguage(GetAppSettings()->language);
  LoadNoviceGuideTaskList();
  GetAppSettings()->LoadModuleList();
  return true;
}

// False when the updater was started and this start is to end.
bool CPavletApp::ApplyUpdates(const std::wstring& commandLine) {
  const std::wstring word = ReadUpdateResultWord(commandLine);
  ReplaceUpdaterFromTemp();
  if (word == L"success") {
    GetAppSettings()->updateOutcome = 7;
    orva::WriteUninstallVersion();
    return true;
  }
  if (word == L"restart") return true;
  m_bTabletDownloadNow = TabletAppUpdaterSlot::Get().IsDownloadNow();
  return !RunPendingUpdateCheck(m_strOpenFilePath, m_bTabletDownloadNow);
}

void CPavletApp::RegisterWithShell() {
  orva::RegisterUrlProtocols();
  orva::WriteProgramPathKey();
  orva::RegisterOpenWith(L".zvpx");
  orva::RegisterOpenWith(L".odp");
  Log(L"RegFileExtsOpenMode -- End");
  orva::RegisterPresentationOpeners();
  orva::RegisterNamespaceFolder();
  GetAppSettings()->WriteString(setting::kIsCreateSysList, L"true");
  // The desktop's own defaults change only when the teacher asks in the options.
  InstallShellIntegration();
}

void CPavletApp::RegisterWindowClasses() {
  CThirdPartyLoginUI::RegisterWindowClass(m_hInstance);
  CCoursePlayUI::RegisterWindowClass(m_hInstance);
  RegisterPreviewHostClasses(m_hInstance);
  InstallBrowserToolWindows(m_hInstance);
  // The frame makes them hidden with itself.
  InstallPreviewHostWindows();
  InstallResourcePreviews();
  SubjectToolPreviewSlot::Install(CSubjectToolPreviewUI::GetInstance());
  SubjectToolBrowserSlot::Install(CSeeMoreSubjectToolViewUI::GetInstance());
}

bool CPavletApp::CreateMainFrame(CCommandLineInfo& info) {
  SetPPTNeighbours(std::make_shared<CFrameHostNeighbours>());
  AddDocTemplate(new CSingleDocTemplate(kTemplateId, RUNTIME_CLASS(CPavletDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CPavletView)));
  return ProcessShellCommand(info) && m_pMainWnd != nullptr;
}

void CPavletApp::ShowMainFrame(const std::wstring& commandLine) {
  m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
  orva::SetHolidayIcon(this);
  // Nobody waits for it: it ends by itself once the list is handed on.
  orva::CShortThreads::GetInstance()->Start([commandLine] {
    orva::RefreshContextMenuExtension();
    RunUploadListThread(commandLine);
  });
  m_startupWatch.Start();
  ::UpdateWindow(m_pMainWnd->GetSafeHwnd());
  m_pMainWnd->SetWindowText(DuiLib::CLanguage::GetText(kTitleText).GetData());
  Log(L"CPavletApp::InitInstance -- frame shown");
}

void CPavletApp::StartServices() {
  orva::LoadOrCreatePPTID(this);
  SRelayLinkParts relay;
  relay.ids = {[this] { return m_nPPTID; }, [this] {
    orva::GeneratePPTIDByGUID(this);
    return m_nPPTID;
  }};
  InstallProgramPhoneNeighbours();
  auto phoneLink = std::make_unique<CPhoneLinkService>(SPhoneLinkParts{}, std::move(relay));
  phoneLink->Start();
  // The frame's final close tells the relay clients that the program is exiting.
  WANClientManagerSlot::Install(phoneLink->RelayClients());
  m_phoneLink = std::move(phoneLink);
  CStatistics::GetInstance()->Init();
  ShowTabletDispatch(m_bTabletDownloadNow);
  CZvCefLib::GetInstance()->Init();
  // The side panel opens on the current chapter's courseware, as a click on
  // the list bar's courseware row would; the list bar itself is later work.
  CCloudCategoryLoader::GetInstance().Open(kCoursewareCategory);
}

void CPavletApp::FinishStartup(const std::wstring& commandLine) {
  if (Contains(commandLine, L"pavlet:")) {
    LogCommandLine(L"MSG_OPEN_FILE_WEBSITE : %s", commandLine);
    CTextCopyData data(kCopyDataOpenLink, commandLine, true);
    m_pMainWnd->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(data.Record()));
  }
  KyrCheckSlot::Get().Run();
  // A zip helper killed mid-unpack left its hidden folder; one a running unpack of any copy holds stays.
  orva::CShortThreads::GetInstance()->Start([work = ToFsPath(PackWorkFolder())] {
    orva::unpaxo::RemoveForgottenUnpackFolders(work);
  });
  m_opening.Gate().Release();
  CStatistics::GetInstance()->ReportEvent(kStartupStatisticsEvent);
  orva::SendDailyUsageReport();
  // The view opens the named file from the message loop, which begins here.
  Log(L"CPavletApp::InitInstance -- done");
}
