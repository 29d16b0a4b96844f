// The zip helper's exit codes. Each failure has a code of its own, so the
// program that started the helper can log why a pack was refused.
#pragma once

namespace orva::unpaxo {

enum EUnpaxoCode : int {
  kUnpaxoOk = 0,
  kUnpaxoUsage = 1,          // not "pptzip" or "pptunzip" with two paths
  kUnpaxoNotAnArchive = 2,   // missing, unreadable, or no zip central directory
  kUnpaxoHostileName = 3,    // an entry name that would leave the target folder
  kUnpaxoSpecialEntry = 4,   // a symbolic link, device, pipe or socket entry
  kUnpaxoOverBounds = 5,     // too many entries, too large, or compressed too well
  kUnpaxoCorrupt = 6,        // truncated data, a bad CRC or a size that lies
  kUnpaxoWriteFailed = 7,    // the target or the archive could not be written
  kUnpaxoSourceMissing = 8,  // the folder to pack is not a folder
  kUnpaxoUnsupported = 9,    // encrypted entries or a method other than store and deflate
  kUnpaxoUndecodable = 10,   // a name neither UTF-8 (flag bit 11) nor code page 936
};

// One line for standard error: what the code means.
const char* DescribeUnpaxoCode(int code);

}  // namespace orva::unpaxo
