/*
 * Streams one entry's data from the archive to a caller's sink, in chunks of at most 256 KiB, so
 * memory use does not grow with the entry. ReadEntryData chooses between a plain copy and raw
 * inflation, and both push their output through one CCountingSink. That object checks the length
 * before each chunk is handed on, and the final length and CRC at the end, so the sink may already
 * have received data when an entry turns out damaged.
 */
#include "platform/maker/unpaxo/entry_data.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace orva::unpaxo {

namespace {

constexpr size_t kChunkBytes = 1 << 18;

// Hands on the bytes and keeps count and CRC; refuses any byte past the recorded size.
class CCountingSink {
 public:
  CCountingSink(const SEntryData& entry, const std::function<bool(std::string_view)>& sink)
      : m_entry(entry), m_sink(sink) {}

  EEntryRead Take(const char* data, size_t size) {
    // The count never passes the size, so the difference cannot wrap. With size 10 and 8 bytes
    // taken, a chunk of 3 is refused before the sink sees any of it.
    if (size > m_entry.size - m_count) return EEntryRead::kDamaged;
    m_count += size;
    m_crc = crc32(m_crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size));
    return m_sink(std::string_view(data, size)) ? EEntryRead::kWhole : EEntryRead::kSinkFailed;
  }
  EEntryRead Finish() const {
    return m_count == m_entry.size && m_crc == m_entry.crc ? EEntryRead::kWhole : EEntryRead::kDamaged;
  }

 private:
  // Both are references, so the entry and the sink must outlive this object; ReadEntryData keeps
  // it within its own call.
  const SEntryData& m_entry;
  const std::function<bool(std::string_view)>& m_sink;
  uint64_t m_count = 0;
  uLong m_crc = crc32(0, nullptr, 0);
};

EEntryRead CopyStored(const CArchiveBytes& bytes, const SEntryData& entry, CCountingSink& out) {
  // Stored data is its own compressed form, so two different sizes contradict each other.
  if (entry.compressedSize != entry.size) return EEntryRead::kDamaged;
  std::vector<char> chunk(kChunkBytes);
  for (uint64_t done = 0; done < entry.size;) {
    const size_t size = static_cast<size_t>(std::min<uint64_t>(chunk.size(), entry.size - done));
    if (!bytes.Read(entry.start + done, chunk.data(), size)) return EEntryRead::kDamaged;
    // A refusal is passed up as it is, so the caller can tell a failed sink from damaged data.
    if (const EEntryRead taken = out.Take(chunk.data(), size); taken != EEntryRead::kWhole) return taken;
    done += size;
  }
  return out.Finish();
}

struct SInflateEnd {
  void operator()(z_stream* stream) const { inflateEnd(stream); }
};

EEntryRead Inflate(const CArchiveBytes& bytes, const SEntryData& entry, CCountingSink& out) {
  z_stream stream{};
  // Negative window bits select raw deflate: zip entries carry no zlib header or checksum, and the
  // CRC is checked by the sink instead.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return EEntryRead::kDamaged;
  // Taken only after a successful init, this ends the stream on every later return.
  const std::unique_ptr<z_stream, SInflateEnd> ending(&stream);
  std::vector<char> input(kChunkBytes);
  std::vector<char> output(kChunkBytes);
  uint64_t consumed = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    if (stream.avail_in == 0) {
      const size_t size = static_cast<size_t>(std::min<uint64_t>(input.size(), entry.compressedSize - consumed));
      if (size == 0 || !bytes.Read(entry.start + consumed, input.data(), size)) return EEntryRead::kDamaged;
      consumed += size;
      stream.next_in = reinterpret_cast<Bytef*>(input.data());
      stream.avail_in = static_cast<uInt>(size);
    }
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) return EEntryRead::kDamaged;
    // What inflate left unused of the output buffer is not data: 262144 bytes offered and 262000
    // left over mean 144 were produced.
    const size_t produced = output.size() - stream.avail_out;
    if (const EEntryRead taken = out.Take(output.data(), produced); taken != EEntryRead::kWhole) return taken;
  }
  // The stream must end exactly where its compressed bytes do.
  if (stream.avail_in != 0 || consumed != entry.compressedSize) return EEntryRead::kDamaged;
  return out.Finish();
}

}  // namespace

EEntryRead ReadEntryData(const CArchiveBytes& bytes, const SEntryData& entry,
                         const std::function<bool(std::string_view)>& sink) {
  CCountingSink out(entry, sink);
  // Some writers give an empty file no deflate stream at all.
  if (entry.size == 0 && entry.compressedSize == 0) return out.Finish();
  // Any method but deflate is copied as stored, so callers must have refused other methods first,
  // as the unpacker's JudgeKind does.
  return entry.method == Z_DEFLATED ? Inflate(bytes, entry, out) : CopyStored(bytes, entry, out);
}

}  // namespace orva::unpaxo
