// Whether the classroom plug-in's components are unpacked, which its pages
// need; while they are not, the toast the plug-in's status asks for tells the
// teacher so. UI thread only.
#pragma once

bool ClassroomPluginReady();
