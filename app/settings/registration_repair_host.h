// What the host registration repair needs from the program: its "Fix" flags
// in JsonConfig.dat, the path of a running presentation host, and the help
// pages on the host of the [EduPlatformSetting] HelpHost setting, opened in
// the user's browser.
#pragma once

#include "core/system/host_registration_repair.h"

SRepairHost MakeRegistrationRepairHost();
