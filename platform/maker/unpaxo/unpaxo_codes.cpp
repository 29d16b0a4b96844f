#include "platform/maker/unpaxo/unpaxo_codes.h"

namespace orva::unpaxo {

const char* DescribeUnpaxoCode(int code) {
  switch (code) {
    case kUnpaxoOk: return "done";
    case kUnpaxoUsage: return "usage: Unpaxo pptzip <archive> <folder>/* | Unpaxo pptunzip <archive> <folder>";
    case kUnpaxoNotAnArchive: return "not a zip archive";
    case kUnpaxoHostileName: return "an entry name leaves the target folder";
    case kUnpaxoSpecialEntry: return "a link or special file entry";
    case kUnpaxoOverBounds: return "the archive passes its bounds";
    case kUnpaxoCorrupt: return "the archive is damaged";
    case kUnpaxoWriteFailed: return "cannot write";
    case kUnpaxoSourceMissing: return "the folder to pack is missing";
    case kUnpaxoUnsupported: return "an entry is encrypted or uses an unknown method";
    case kUnpaxoUndecodable:
      return "an entry name is not text in its encoding";
    default: return "failed";
  }
}

}  // namespace orva::unpaxo
