// Decoders of the lessons service's answers (UTF-8 JSON {"data": {"total",
// "data": [lessons]}}) into the byte stream the lesson lists read: the count,
// then, when the total is not 0, per lesson its title, pic, small_pic, link,
// link name and style as wide texts, and for the lesson list the total last.
// The category answers go to the content source's trees. Each decoder reads
// only the given length; an answer that is not JSON or of another shape
// leaves the stream as it was and gives false (or a total of 0).
#pragma once

#include <cstdint>

class CByteStream;
class CVexaCategoryTree;

bool ParseVexaLessonList(CByteStream& stream, const char* answer, int64_t length);
// The same without the total at the end; a total given as text counts as 0.
bool ParseVexaSearchLessonList(CByteStream& stream, const char* answer, int64_t length);
// "data"."total" as an integer or as the leading digits of a text; 0 otherwise.
int32_t ParseVexaTotal(const char* answer, int64_t length);

bool ParseVexaClassifyAnswer(const char* answer, int64_t length, CVexaCategoryTree& tree);
bool ParseVexaMaterialAnswer(const char* answer, int64_t length, CVexaCategoryTree& tree);
