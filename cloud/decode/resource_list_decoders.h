// Decoders of the resource list answers (pictures, audio, video, Flash,
// questions, courseware objects, e-books, experiment objects, new-word cards)
// into list streams, and the count readers of the list bar.
//
// Each takes the body the transfer engine delivered and its length (only that
// many bytes are read) and appends to a stream the caller owns: an int32
// count, the records, the int32 total and, when "limit" gives one, the paging
// pair; then the read position goes back to 0. On false nothing was written
// and a line names the refused answer in the log. Run on the calling thread,
// keep no state.
#pragma once

#include <optional>

#include "core/stream/byte_stream.h"

struct SListLayout;

// The answer's integer "total"; 0 when it does not parse or has none.
int ParseTotalCount(const char* reply, int length);
// The total less the items of this page still being created.
int ParseReadyTotalCount(const char* reply, int length);
// The same two counts, or nothing when the answer is no count: not JSON, no
// integer "total", or a negative one. The list bar asks such a count again.
std::optional<int> ReadTotalCount(const char* reply, int length);
std::optional<int> ReadReadyTotalCount(const char* reply, int length);

bool ParseImageList(const char* reply, CByteStream* stream, int length);
bool ParseVolumeList(const char* reply, CByteStream* stream, int length);
bool ParseVideoList(const char* reply, CByteStream* stream, int length);
bool ParseFlashList(const char* reply, CByteStream* stream, int length);
bool ParseQuestionList(const char* reply, CByteStream* stream, int length);
bool ParseCoursewareObjectList(const char* reply, CByteStream* stream, int length);
bool ParseEBookList(const char* reply, CByteStream* stream, int length);
bool ParseExperimentObjectList(const char* reply, CByteStream* stream, int length);
// One record per picture of each card, carrying the grade selected in the
// category tree (empty while there is no tree).
bool ParseNewWordList(const char* reply, CByteStream* stream, int length);

// The record layout the decoder of a resource kind writes (cloud and drive
// codes alike), for readers of single records; null for kinds these decoders
// do not list.
const SListLayout* ResourceRecordLayout(int kind);
