// The integers that open each entry of a cloud list stream before the data
// its card's handler reads: a courseware format, a 3D or VR variant, a flag,
// a sub-count. Which ones a list carries depends on its kind; the table in
// the source holds both readings the group explorer uses (its category
// lists and its paged cloud lists). A variant outside its row keeps the kind
// of the entry before; a short stream reads zeros.
#pragma once

#include "core/stream/byte_stream.h"

struct SListEntryHead {
  int kind = 0;
  int subCount = 1;
  bool flag = true;
};

enum class EListReading {
  kCategory,   // the lists the list bar hands to FillCards
  kCloudPage,  // the paged lists of ShowCloudList, with templates, backgrounds and category 161
};

class CListEntryReader {
 public:
  // `listKind` is the kind of the list; the first entry's "previous" kind is it.
  CListEntryReader(EListReading reading, int listKind);
  SListEntryHead Next(CByteStream& stream);

 private:
  const struct SHeadRow* m_row;
  int m_previous;
};

// The entry count that opens a list stream: 0 for a stream shorter than an
// integer or a negative count.
int ReadEntryCount(CByteStream& stream);
