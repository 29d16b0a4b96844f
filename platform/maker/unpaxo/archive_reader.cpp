/*
 * Opens a zip directory through minizip, from a path or over bytes in memory. For memory, the
 * callbacks use the SMemoryArchive both as the library's opaque pointer and as its stream, so
 * reading, telling and seeking share its one position.
 */
#include "platform/maker/unpaxo/archive_reader.h"

#include <algorithm>
#include <cstring>

namespace orva::unpaxo {

namespace {

voidpf OpenMemory(voidpf opaque, const void*, int mode) {
  return (mode & ZLIB_FILEFUNC_MODE_WRITE) != 0 ? nullptr : opaque;
}

uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* memory = static_cast<SMemoryArchive*>(stream);
  // Clamping the position keeps the subtraction from wrapping; a read at the end yields 0 bytes.
  const uint64_t left = memory->bytes.size() - std::min<uint64_t>(memory->position, memory->bytes.size());
  const uLong count = static_cast<uLong>(std::min<uint64_t>(size, left));
  if (count > 0) std::memcpy(buffer, memory->bytes.data() + memory->position, count);
  memory->position += count;
  return count;
}

uLong RefuseWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T TellMemory(voidpf, voidpf stream) { return static_cast<SMemoryArchive*>(stream)->position; }

long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* memory = static_cast<SMemoryArchive*>(stream);
  const uint64_t size = memory->bytes.size();
  uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = memory->position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = size;
  // The offset is unsigned, so a seek never goes back from its base. The end itself is a valid
  // position: from ZLIB_FILEFUNC_SEEK_END only offset 0 passes.
  if (base > size || offset > size - base) return -1;
  memory->position = base + offset;
  return 0;
}

int CloseMemory(voidpf, voidpf) { return 0; }
int NoError(voidpf, voidpf) { return 0; }

}  // namespace

unzFile OpenArchiveFile(const std::filesystem::path& path) { return unzOpen64(path.c_str()); }

unzFile OpenArchiveMemory(SMemoryArchive& memory) {
  zlib_filefunc64_def functions{OpenMemory, ReadMemory, RefuseWrite, TellMemory,
                                SeekMemory, CloseMemory, NoError,    &memory};
  // A struct that served an earlier archive starts again from the front.
  memory.position = 0;
  return unzOpen2_64("memory", &functions);
}

}  // namespace orva::unpaxo
