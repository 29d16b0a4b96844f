#include "app/shell/startup_upkeep.h"

#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "app/controls/message_box.h"
#include "app/services/presentation_id.h"
#include "app/settings/app_settings.h"
#include "app/settings/json_config.h"
#include "app/settings/registration_repair_host.h"
#include "app/shell/pavlet_app.h"
#include "app/shell/shell_registration.h"
#include "cloud/statistics/statistics.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/helpers/lunar_calendar.h"
#include "core/log/log.h"
#include "core/sibling/window_helpers.h"
#include "core/system/host_registration_repair.h"
#include "core/system/registry_text.h"
#include "core/system/system_information.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"
#include "core/text/wide_format.h"
#include "platform/dui/language.h"
#include "platform/gfx/gdi.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/pptcom/com_runtime.h"
#include "platform/win/debug_output.h"
#include "platform/win/handle_table.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/process.h"
#include "platform/win/screen.h"
#include "platform/win/utf8.h"
#include "platform/win/window_icon.h"
#include "ppt/controller/controller_base_services.h"

namespace orva {
namespace {

void Log(const std::wstring& text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text.c_str()); }

// --- presentation id ---

constexpr uint32_t kRandomModQuotientLimit = 2147483645;  // a quotient at or above it is divided again
constexpr uint32_t kLargestRandomModId = 2147483644;
constexpr int kMaxDivisions = 5;

void AnnounceNewId(CPavletApp* app) {
  BroadcastEvent(event_id::kPresentationIdChanged, 1, 0);
  WritePPTIDToRegistry(app);
}

// --- font ---

constexpr wchar_t kFontFile[] = L"Qomolangma-UchenSutung.ttf";
constexpr wchar_t kFontName[] = L"珠穆朗玛—乌金苏通体";
constexpr wchar_t kFontsKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr UINT kFontChangeTimeoutMs = 5000;

// --- presentation application repair ---

constexpr wchar_t kPowerPointClass[] = L"{91493441-5A91-11CF-8700-00AA0060263B}";
constexpr wchar_t kBackupValue[] = L".ksobak";
constexpr int kRepairMessageText = 139003;
constexpr int kRepairMessageTitle = 121005;
constexpr int kRepairMessageButtons = 121006;
constexpr int kWarningBox = 2;

struct SBackupKey {
  HKEY root;
  const wchar_t* path;
};
const SBackupKey kBackupKeys[] = {
    {HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\CLSID\\{91493441-5A91-11CF-8700-00AA0060263B}\\ProgID"},
    {HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\PowerPoint.Application\\CurVer"},
    {HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\PowerPoint.Show\\CLSID"},
    {HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\PowerPoint.Show\\CurVer"},
    {HKEY_CLASSES_ROOT, L"CLSID\\{91493441-5A91-11CF-8700-00AA0060263B}\\ProgID"},
    {HKEY_CLASSES_ROOT, L"PowerPoint.Application\\CurVer"},
    {HKEY_CLASSES_ROOT, L"PowerPoint.Show\\CLSID"},
    {HKEY_CLASSES_ROOT, L"PowerPoint.Show\\CurVer"},
};
constexpr const wchar_t* kUserTypeLibraries[] = {
    L"Software\\Classes\\TypeLib\\{2DF8D04C-5BFA-101B-BDE5-00AA0044DE52}",
    L"Software\\Classes\\TypeLib\\{91493440-5A91-11CF-8700-00AA0060263B}",
    L"Software\\Classes\\TypeLib\\{91493441-5A91-11CF-8700-00AA0060263B}",
};

bool LookUpPowerPoint(CLSID* clsid) { return SUCCEEDED(CLSIDFromProgID(L"PowerPoint.Application", clsid)); }

void RestorePowerPointClass() {
  const wchar_t* path = L"PowerPoint.Application\\CLSID";
  std::optional<std::wstring> current = ReadRegistryText(HKEY_CLASSES_ROOT, path, nullptr, 520 * sizeof(wchar_t));
  if (!current || current->empty() || *current != kPowerPointClass) {
    WriteRegistryKey(HKEY_CLASSES_ROOT, path, {{nullptr, kPowerPointClass}});
  }
}

int DeleteBackupValues() {
  int deleted = 0;
  for (const SBackupKey& place : kBackupKeys) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(place.root, place.path, 0, KEY_READ | KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
      Log(FormatWide(L"DelKeyfailed: %s", place.path));
      continue;
    }
    if (RegDeleteValue(key, kBackupValue) == ERROR_SUCCESS) {
      ++deleted;
    }
    RegCloseKey(key);
  }
  return deleted;
}

void StartAnotherCopy() {
  std::wstring executable = GetRunningExecutablePath();
  STARTUPINFO startup{};
  PROCESS_INFORMATION process{};
  if (CreateProcess(executable.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                    &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

// --- holiday icon ---

constexpr wchar_t kEverydayIcon[] = L"Pavlet.ico";

struct SHoliday {
  bool lunar;
  int month;
  int firstDay;
  int lastDay;
  const wchar_t* icon;
};
// The lunar rows first: a lunar festival wins over a day of the common calendar.
constexpr SHoliday kHolidays[] = {
    {true, 7, 7, 7, L"TanabataFestival.ico"}, {true, 8, 15, 15, L"MidAutumnFestival.ico"},
    {false, 8, 1, 1, L"ArmyDay.ico"},         {false, 9, 10, 10, L"TeacherDay.ico"},
    {false, 10, 1, 7, L"NationalDay.ico"},    {false, 12, 25, 25, L"Christmas.ico"},
};

std::wstring HolidayIconPath(const std::wstring& file) { return JoinPath(GetSkinDirectory(), L"HolidayIcon\\" + file); }

HICON LoadIconFile(const std::wstring& path) {
  return static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
}

// The window keeps the icon it shows; the one it showed before came from here
// too and is freed once replaced, so a day's icon does not pile up.
void SetMainWindowIcon(HICON icon) {
  static HICON shown = nullptr;
  CWnd* main = AfxGetMainWnd();
  HWND window = main ? main->GetSafeHwnd() : nullptr;
  if (!window || !icon) {
    if (icon) DestroyIcon(icon);
    return;
  }
  SendMessage(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessage(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  if (shown && shown != icon) DestroyIcon(shown);
  shown = icon;
}

LunarDate LocalToday() {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  LunarDate today;
  today.year = local.tm_year + 1900;
  today.month = local.tm_mon + 1;
  today.day = local.tm_mday;
  return today;
}

// --- desktop entries ---

std::filesystem::path DesktopFolder() {
  if (const char* desktop = std::getenv("XDG_DESKTOP_DIR"); desktop && *desktop) {
    return desktop;
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "") / "Desktop";
}

// The program an entry starts: the first word of its Exec line, unquoted.
std::string ExecProgram(const std::string& line) {
  std::string command = line.substr(5);
  if (!command.empty() && command[0] == '"') {
    return command.substr(1, command.find('"', 1) - 1);
  }
  return command.substr(0, command.find(' '));
}

// The entry's text with its Icon line set; empty when the entry does not start the program.
std::string EntryWithIcon(std::istream& in, const std::string& program, const std::string& icon) {
  std::ostringstream out;
  bool startsProgram = false;
  bool iconWritten = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Exec=", 0) == 0 && strcasecmp(ExecProgram(line).c_str(), program.c_str()) == 0) {
      startsProgram = true;
    }
    if (line.rfind("Icon=", 0) == 0) {
      line = "Icon=" + icon;
      iconWritten = true;
    }
    out << line << '\n';
  }
  if (!startsProgram) {
    return {};
  }
  return iconWritten ? out.str() : out.str() + "Icon=" + icon + "\n";
}

void SetEntryIcon(const std::filesystem::path& entry, const std::string& program, const std::string& icon) {
  std::ifstream in(entry);
  const std::string text = EntryWithIcon(in, program, icon);
  if (text.empty()) {
    return;
  }
  std::filesystem::path temporary = entry;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return;
  }
  std::error_code error;
  std::filesystem::rename(temporary, entry, error);
}

}  // namespace

// --- presentation id ---

int LoadOrCreatePPTID(CPavletApp* app) {
  if (std::optional<uint32_t> stored = ReadStoredPresentationId()) {
    app->m_nPPTID = *stored;
    return 1;
  }
  app->m_nPPTID = ReducePresentationId(MachineTextCrc());
  WritePPTIDToRegistry(app);
  return 1;
}

int GeneratePPTIDByGUID(CPavletApp* app) {
  try {
    const std::string guid = NewGuidBraced();
    app->m_nPPTID = ReducePresentationId(Crc32(guid.data(), guid.size()));
    AnnounceNewId(app);
    Log(FormatWide(L"GeneratePPTIDByGUID, pptid=%u, guid=%s", app->m_nPPTID, Utf8ToWide(guid).c_str()));
    return 1;
  } catch (...) {
    Log(L"GeneratePPTIDByGUID failed, use random mod");
    GeneratePPTIDByRandomMod(app);
    return 0;
  }
}

int GeneratePPTIDByRandomMod(CPavletApp* app) { return GeneratePPTIDByRandomMod(app, [] { return std::rand(); }); }

int GeneratePPTIDByRandomMod(CPavletApp* app, const std::function<int()>& random) {
  const uint32_t crc = MachineTextCrc();
  int draw = 0;
  do {
    draw = random();
  } while (draw <= 0 || draw % 100 == 0);
  const auto divisor = static_cast<uint32_t>(draw % 100);
  uint32_t quotient = crc / divisor;
  for (int divisions = 1; quotient >= kRandomModQuotientLimit && divisions < kMaxDivisions; ++divisions) {
    quotient /= divisor;
  }
  if (quotient == 0 || quotient > kLargestRandomModId) {
    return 0;
  }
  app->m_nPPTID = quotient;
  AnnounceNewId(app);
  Log(FormatWide(L"GeneratePPTIDByRandomMod, pptid=%u, mod=%u", quotient, divisor));
  return 1;
}

int WritePPTIDToRegistry(CPavletApp* app) {
  const LONG result = WriteStoredPresentationId(app->m_nPPTID);
  if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
    OutputDebugStringW(L"设置键值失败");
  }
  return 1;
}

// --- font ---

std::wstring GetWindowsFontsDir() {
  std::filesystem::path data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    data = xdg;
  } else {
    const char* home = std::getenv("HOME");
    data = std::filesystem::path(home ? home : "") / ".local" / "share";
  }
  return FromFsPath(data / "fonts") + kPathSeparator;
}

int InstallTibetanFont() {
  const std::wstring source = ProgramPath(L"bin", kFontFile);
  const std::wstring target = GetWindowsFontsDir() + kFontFile;
  if (FileExists(target)) {
    Log(L"字体文件已安装！");
    return 0;
  }
  CreateDirectoryTree(GetWindowsFontsDir());
  if (!CopyFileTo(source, target, false)) {
    Log(L"复制字体文件失败！");
    return 0;
  }
  if (AddFontResourceW(target.c_str()) <= 0) {
    Log(L"AddFontResource失败！");
    return 0;
  }
  HKEY key = nullptr;
  wchar_t keyClass[] = L"REG_SZ";
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kFontsKey, 0, keyClass, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                     nullptr) != ERROR_SUCCESS) {
    Log(L"注册表键值创建失败！");
    return 0;
  }
  if (!SetRegistryText(key, kFontName, kFontFile)) {
    Log(L"注册表键值设置失败！");
    RegCloseKey(key);
    return 0;
  }
  if (RegCloseKey(key) != ERROR_SUCCESS) {
    Log(L"注册表键值关闭失败！");
    return 0;
  }
  SendMessageTimeout(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, kFontChangeTimeoutMs, nullptr);
  Log(L"安装字体成功！");
  return 1;
}

// --- presentation application repair ---

int RepairPowerPointAutomation() {
  CLSID clsid;
  if (!LookUpPowerPoint(&clsid)) {
    Log(L"_ApplicationPtr.CreateInstance failed");
    RestorePowerPointClass();
    RepairPowerPointRegistration(MakeRegistrationRepairHost());
    if (!LookUpPowerPoint(&clsid)) {
      return -1;
    }
  }
  Log(FormatWide(L"_ApplicationPtr.CreateInstance Sucess. GUID: {%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
                 clsid.Data1, clsid.Data2, clsid.Data3, clsid.Data4[0], clsid.Data4[1], clsid.Data4[2],
                 clsid.Data4[3], clsid.Data4[4], clsid.Data4[5], clsid.Data4[6], clsid.Data4[7]));
  const int deleted = DeleteBackupValues();
  for (const wchar_t* library : kUserTypeLibraries) {
    SHDeleteKey(HKEY_CURRENT_USER, library);
  }
  Log(FormatWide(L"==SHDeleteKey== %d", deleted));
  if (deleted == 0) {
    return 1;
  }
  SHDeleteKey(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + kPowerPointClass + L"\\LocalServer32").c_str());
  ShowMessageBox(nullptr, DuiLib::CLanguage::GetText(kRepairMessageText).GetData(),
                 DuiLib::CLanguage::GetText(kRepairMessageTitle).GetData(),
                 DuiLib::CLanguage::GetText(kRepairMessageButtons).GetData(), kWarningBox, 1, false);
  StartAnotherCopy();
  return 0;
}

// --- holiday icon ---

std::wstring ChooseHolidayIconFile(const LunarDate& today) {
  LunarDate date = today;
  const bool lunarKnown = ConvertToLunarDate(date) == 1;
  for (const SHoliday& holiday : kHolidays) {
    if (holiday.lunar && !lunarKnown) {
      continue;
    }
    const int month = holiday.lunar ? date.lunarMonth : date.month;
    const int day = holiday.lunar ? date.lunarDay : date.day;
    if (month == holiday.month && day >= holiday.firstDay && day <= holiday.lastDay) {
      return holiday.icon;
    }
  }
  return kEverydayIcon;
}

int SetHolidayIcon(CPavletApp* app) { return SetHolidayIconFor(app, LocalToday()); }

int SetHolidayIconFor(CPavletApp* app, LunarDate today) {
  const std::wstring file = ChooseHolidayIconFile(today);
  const std::wstring path = HolidayIconPath(file);
  HICON icon = file == kEverydayIcon ? nullptr : LoadIconFile(path);
  if (!icon) {
    icon = LoadIconFile(HolidayIconPath(kEverydayIcon));
  }
  SetMainWindowIcon(icon);

  CAppSettings* settings = GetAppSettings();
  if (wcscasecmp(settings->ReadString(setting::kIcon).c_str(), file.c_str()) == 0) {
    return 1;
  }
  app->m_bIconChanged = 1;
  const std::wstring executable = GetRunningExecutablePath();
  if (IsPinnedToTaskbar(executable)) {
    UnpinFromStartMenu(executable);
    settings->WriteInt(setting::kIconChanged, 1);
  }
  UpdateDesktopShortcutIcons(path);
  settings->WriteString(setting::kIcon, file);
  Log(FormatWide(L"设置节日图标：%s", file.c_str()));
  return 1;
}

int UpdateDesktopShortcutIcons(const std::wstring& iconPath) {
  std::error_code error;
  std::filesystem::directory_iterator entries(DesktopFolder(), error);
  if (error) {
    return 0;
  }
  const std::string program = win::ToUtf8(JoinPath(GetAppDirectory(), L"Orvashow"));
  const std::string icon = win::ToUtf8(iconPath);
  for (const auto& entry : entries) {
    if (entry.is_regular_file(error) && entry.path().extension() == ".desktop") {
      SetEntryIcon(entry.path(), program, icon);
    }
  }
  return 1;
}

// --- daily report ---

void SendDailyUsageReport() {
  CJsonConfig* store = CJsonConfig::GetInstance();
  const LunarDate today = LocalToday();
  if (store->GetInt(L"SendLan", L"Year", 0) == today.year && store->GetInt(L"SendLan", L"Month", 0) == today.month &&
      store->GetInt(L"SendLan", L"Day", 0) == today.day) {
    return;
  }
  const int language = GetAppSettings()->ReadInt(setting::kLanguageItem);
  StatisticsParameters parameters;
  parameters["lang"] = std::to_string(language);
  parameters["sver"] = WideToAnsi(GetOsName()) + (sizeof(void*) == 8 ? "x64" : "x86");
  parameters["over"] = WideToAnsi(GetOfficeVersionName());
  parameters["resolution"] =
      std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN));
  CStatistics::GetInstance()->ReportEvent(1000, &parameters);
  CStatistics::GetInstance()->ReportEvent(1002);
  Log(FormatWide(L"SendLanToBackgroundStatisitcs, Lang: %d ", language));
  store->SetInt(L"SendLan", L"Year", today.year);
  store->SetInt(L"SendLan", L"Month", today.month);
  store->SetInt(L"SendLan", L"Day", today.day);
}

}  // namespace orva
