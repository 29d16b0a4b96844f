// The metadata file of a question package ("metadata.json"): its identifier,
// its question type and the category codes from which the type code is
// found through the type labels.
#pragma once

#include <string>

class CQuestionTypeLabels;

// False, with the outputs unchanged, when the file is missing, too large or
// not JSON; true otherwise, also when nothing was found.
bool ParseQuestionMetadata(const std::wstring& file, CQuestionTypeLabels& labels, std::wstring& type,
                           std::wstring& typeCode, std::wstring& identifier);
