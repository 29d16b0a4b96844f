// The script the local tool page runs to add a tool. Its address goes in as a
// JSON string, and its option as the JSON it is when it parses as JSON, else
// as a JSON string, so that neither a quote in the address nor an option of
// plain text can end the call and run script of its own.
#pragma once

#include <string>

std::wstring BuildAddToolScript(const std::wstring& toolUrl, const std::wstring& option);
// The script that takes a tool a phone names away again; its id goes in as a JSON string too.
std::wstring BuildRemoveToolScript(const std::wstring& toolId);
