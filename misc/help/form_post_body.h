// The body the maker's web forms (feedback, suggestions) take: "data=" and the
// document in the JSON library's styled form, percent-coded for addresses
// with "&" coded too. That coding leaves "%" as it is, so every free text goes
// into the document with its "%" already written "%25": decoding the form value
// once then gives back the document with the teacher's text.
#pragma once

#include <json/json.h>

#include <string>

// UTF-8 with every "%" written "%25".
std::string EscapedText(const std::wstring& text);

std::string FormPostBody(const Json::Value& document);
