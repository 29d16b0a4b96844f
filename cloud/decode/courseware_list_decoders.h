// Decoders of the courseware and slide-template answers. Besides their list
// streams they report every item whose files lack a location to the usage
// statistics service, through the reporter that service installs (until
// then reports go nowhere), and they mark items of the marked provider.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cloud/decode/cloud_title_entry.h"
#include "core/stream/byte_stream.h"

// Template records, JPEG templates only; the count says how many follow.
bool ParsePPTTemplateList(const char* reply, CByteStream* stream, int length);
// Courseware records with their slide thumbnails ("_Big" after "Thumbnails").
bool ParseCoursewareList(const char* reply, CByteStream* stream, int length);
// The same records with the thumbnails unchanged; a title entry per item with slides.
bool ParseCoursewareTitleList(const char* reply, std::vector<CloudTitleEntry>& titles, int length,
                              CByteStream* stream);

// The provider whose items get flag 1; a setting of the program.
void SetMarkedProviderName(const std::wstring& name);
std::wstring MarkedProviderName();

using MissingResourceReporter = std::function<void(const std::string& body)>;
void SetMissingResourceReporter(MissingResourceReporter reporter);
// The form body of one report: the message in the system code page, form
// encoded so a title with "&", "=" or "%" cannot change the fields.
std::string BuildMissingResourceReport(const std::wstring& title, const std::wstring& identifier);
