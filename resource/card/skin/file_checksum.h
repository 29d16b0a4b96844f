// The CRC-32 of a file's content, which names the file's thumbnail. A local
// category is shown again and again (every opening builds its cards anew),
// and reading each whole photo every time cost most of showing the cards, so
// the value is remembered for the file as it is on disk: the same device,
// inode, size, modification and change times read it again from memory. Any
// write changes the change time, so a rewritten file is read anew; a file
// changed in the last two seconds, within the clock's step of its times, is
// read every time. Safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Nothing for a file that cannot be read.
std::optional<uint32_t> FileContentCrc32(const std::wstring& path);
