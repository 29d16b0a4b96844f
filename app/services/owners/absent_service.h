// What an owner's default does with each member until the owner's subsystem
// installs its own: it logs that the owner is absent and answers nothing, so a
// member reached too early leaves a trace instead of passing unseen.
#pragma once

void LogAbsentService(const wchar_t* owner, const wchar_t* member);
