// The small tasks start-up runs once per start: the machine's presentation id
// (which phones and the relay server address this computer by), the Tibetan
// font the program ships, the repair of the presentation application's
// automation after another office suite took it over, the holiday icon, and
// the daily usage report.
//
// All run on the UI thread, except GeneratePPTIDByGUID and
// GeneratePPTIDByRandomMod, which the relay client runs on its own thread:
// they write m_nPPTID without a lock and tell the UI thread by event 1056.
// Nothing here stops the start-up; failures are logged and passed over.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CPavletApp;
struct LunarDate;

namespace orva {

// 1; fills m_nPPTID from the registry or, when that is missing or out of
// range, from the machine (so the same machine gets the same id again).
int LoadOrCreatePPTID(CPavletApp* app);
// 1 when a new id was made from a new GUID, 0 when the random fallback ran.
int GeneratePPTIDByGUID(CPavletApp* app);
// 1 when a new id was made, 0 when none could be (the id is then unchanged).
int GeneratePPTIDByRandomMod(CPavletApp* app);
// The same with the random draws given, for a fixed answer.
int GeneratePPTIDByRandomMod(CPavletApp* app, const std::function<int()>& random);
// 1; stores m_nPPTID where the protocol key exists.
int WritePPTIDToRegistry(CPavletApp* app);

// 1 when the font was installed now, 0 otherwise.
int InstallTibetanFont();
// The user's font folder, with a closing separator.
std::wstring GetWindowsFontsDir();

// 1 nothing to repair, 0 repaired and a new copy started, -1 the
// presentation application's class is still missing.
int RepairPowerPointAutomation();

// The icon file of the day: a holiday's, or "Pavlet.ico".
std::wstring ChooseHolidayIconFile(const LunarDate& today);
// 1; sets the main window's icon for today and, when it differs from the
// last one applied, the desktop entries' icon and [config] Icon.
int SetHolidayIcon(CPavletApp* app);
// The same for a given day.
int SetHolidayIconFor(CPavletApp* app, LunarDate today);
// 1 when the desktop could be walked; the program's own entries get the icon.
int UpdateDesktopShortcutIcons(const std::wstring& iconPath);

// Events 1000 (language, system, office, screen) and 1002, once a day.
void SendDailyUsageReport();

}  // namespace orva
