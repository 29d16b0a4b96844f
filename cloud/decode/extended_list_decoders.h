// Decoders of the 3D, VR, category-data, school, upload and area answers.
// Like the resource list decoders they read only the given length, append to
// the caller's stream (count, records, trailer), set its read position to 0,
// and on false have written nothing. Run on the calling thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "cloud/decode/cloud_title_entry.h"
#include "core/stream/byte_stream.h"

bool Parse3DResourceList(const char* reply, CByteStream* stream, int length);
bool ParseSchool3DResourceList(const char* reply, CByteStream* stream, int length);
// Items with a delivered file first; other formats than zip, JPEG and MP4 are
// left out. Every record ends with its summary count and summaries (a count
// of 0 when the item has no preview), so a reader always knows what follows.
bool ParseVRResourceList(const char* reply, CByteStream* stream, int length);
bool ParseVRCourseList(const char* reply, CByteStream* stream, int length);
bool ParseCategoryDataList(const char* reply, CByteStream* stream, int length);
// No trailer: count and records only.
bool ParseSchoolList(const char* reply, CByteStream* stream, int length);

// The teacher's own drive, by kind; one title entry per item.
bool ParseUploadVideoList(const char* reply, std::vector<CloudTitleEntry>& titles, CByteStream* stream, int length);
bool ParseUploadImageList(const char* reply, std::vector<CloudTitleEntry>& titles, CByteStream* stream, int length);
bool ParseUploadAssetListA(const char* reply, std::vector<CloudTitleEntry>& titles, CByteStream* stream, int length);
bool ParseUploadAssetListB(const char* reply, std::vector<CloudTitleEntry>& titles, CByteStream* stream, int length);

// Area code to name; a code listed twice keeps its first name.
bool ParseAreaList(const char* reply, std::map<std::wstring, std::wstring>& areas, CByteStream* stream, int length);
