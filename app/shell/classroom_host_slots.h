// The classroom host's services: the Lua host that mirrors classroom events
// between two computers, the windows kept in front of the show, the
// classroom platform's presence check, the classroom plug-in's host and the
// pages' calls of the plug-in. Installed once at start-up, before the host functions
// are registered and the frame subscribes.
#pragma once

void InstallClassroomHostSlots();
