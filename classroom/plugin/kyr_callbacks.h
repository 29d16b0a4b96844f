// What the classroom plug-in may ask of the program: the nine plain callbacks
// and the host-method dispatcher, handed to the library when it is loaded.
// The plug-in calls them on the UI thread, and they act there at once.
#pragma once

#include <optional>
#include <string>

#include "classroom/plugin/kyr_sdk_entries.h"

class CKyrPlayer;

// Registers the callbacks and the dispatcher with a freshly bound plug-in;
// they act for `host` (the plug-in library is one per process, so is its host).
void HandKyrCallbacks(const SKyrSdkEntries& entries, CKyrPlayer& host);

// The dispatcher's answer to a method; nothing for a method it does not know.
std::optional<std::string> AnswerKyrMethod(const std::string& method, const char* parameters);
