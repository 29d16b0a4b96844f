// The classroom host's services: the Lua host that mirrors classroom events
// between two computers, and the windows kept in front of the show. Installed once at start-up, before the host functions
// are registered and the frame subscribes.
#pragma once

void InstallClassroomHostSlots();
