/*
 * Decodes the integers in front of each entry of a cloud list, using a table keyed by reading and
 * list kind. A reader finds its row once, when it is made, and Next then takes two integers per
 * entry in the order the row's shape gives. Since an entry can inherit the kind of the one before,
 * use one reader per list and call Next once per entry, in order, before the entry's own data is
 * read.
 */
#include "resource/explorer/list_entry_kinds.h"

#include <algorithm>

enum class EHeadShape {
  kFormatThenCount,   // format picks the kind, then the sub-count
  kSkipThenCount,     // one unused integer, then the sub-count
  kVariantThenFlag,   // variant picks the kind, then the flag
  kFlagThenVariant,   // the flag, then the variant
};

// -1: the value keeps the kind of the entry before.
struct SHeadRow {
  EListReading reading;
  int listKind;
  EHeadShape shape;
  int byValue[3];  // the kinds of values 0, 1 and 2
  int otherwise;   // the kind of any other value
};

namespace {

// A list kind without a row has no leading integers. For a category list of kind 12, the integers
// 1 and 2 give flag true and kind 22.
const SHeadRow kHeadRows[] = {
    {EListReading::kCategory, 1, EHeadShape::kFormatThenCount, {1, 9, 11}, 11},
    {EListReading::kCategory, 10, EHeadShape::kVariantThenFlag, {10, 14, -1}, -1},
    {EListReading::kCategory, 12, EHeadShape::kFlagThenVariant, {12, 21, 22}, -1},
    {EListReading::kCloudPage, 1, EHeadShape::kFormatThenCount, {1, 9, 11}, 11},
    {EListReading::kCloudPage, 152, EHeadShape::kFormatThenCount, {1, 9, 11}, 11},
    {EListReading::kCloudPage, 8, EHeadShape::kFormatThenCount, {1, 18, -1}, -1},
    {EListReading::kCloudPage, 159, EHeadShape::kFormatThenCount, {1, 18, -1}, -1},
    {EListReading::kCloudPage, 18, EHeadShape::kSkipThenCount, {-1, -1, -1}, -1},
    {EListReading::kCloudPage, 10, EHeadShape::kVariantThenFlag, {10, 14, -1}, -1},
    {EListReading::kCloudPage, 161, EHeadShape::kVariantThenFlag, {161, 165, -1}, -1},
    {EListReading::kCloudPage, 12, EHeadShape::kFlagThenVariant, {12, 21, 22}, -1},
};

const SHeadRow* FindRow(EListReading reading, int listKind) {
  const auto* row = std::find_if(std::begin(kHeadRows), std::end(kHeadRows), [&](const SHeadRow& r) {
    return r.reading == reading && r.listKind == listKind;
  });
  return row == std::end(kHeadRows) ? nullptr : row;
}

// In the row for kind 10, value 1 gives 14, while 2 or 7 gives -1 and so the previous kind. In a
// row for kind 1, 7 gives 11.
int KindOf(const SHeadRow& row, int value, int previous) {
  const int kind = value >= 0 && value < 3 ? row.byValue[value] : row.otherwise;
  return kind < 0 ? previous : kind;
}

}  // namespace

CListEntryReader::CListEntryReader(EListReading reading, int listKind)
    : m_row(FindRow(reading, listKind)), m_previous(listKind) {}

SListEntryHead CListEntryReader::Next(CByteStream& stream) {
  SListEntryHead head;
  head.kind = m_previous;
  // Nothing is read here, so the stream still stands at the entry's data and the head keeps its
  // defaults: sub-count 1, flag true.
  if (!m_row) return head;
  switch (m_row->shape) {
    case EHeadShape::kFormatThenCount:
      head.kind = KindOf(*m_row, stream.ReadInt(), m_previous);
      head.subCount = stream.ReadInt();
      break;
    case EHeadShape::kSkipThenCount:
      // The unused integer must still be read, or it would be taken for the sub-count.
      stream.ReadInt();
      head.subCount = stream.ReadInt();
      break;
    case EHeadShape::kVariantThenFlag:
      head.kind = KindOf(*m_row, stream.ReadInt(), m_previous);
      head.flag = stream.ReadInt() != 0;
      break;
    case EHeadShape::kFlagThenVariant:
      head.flag = stream.ReadInt() != 0;
      head.kind = KindOf(*m_row, stream.ReadInt(), m_previous);
      break;
  }
  // Inherited kinds carry on: in a list of kind 10, variants 1, 5, 0 give 14, 14, 10.
  m_previous = head.kind;
  return head;
}

int ReadEntryCount(CByteStream& stream) { return std::max(0, static_cast<int>(stream.ReadInt())); }
