// The script that adds a tool to the local tool page once it has loaded:
// "player.addTool('<tool>',<options>).done(function(tool){console.log(tool);});".
// The tool's name or address comes from a catalogue or a configuration file
// and enters the quoted string only escaped as string content, so a quote or
// a line break in it can never end the string and run as script. The options
// are JSON text the caller wrote itself (jsoncpp's writers), never text taken
// as it came. Pure functions; any thread.
#pragma once

#include <string>

// The text as the content of a single- or double-quoted script string.
std::wstring EscapeScriptString(const std::wstring& text);
std::wstring BuildAddToolScript(const std::wstring& tool, const std::wstring& optionsJson);
