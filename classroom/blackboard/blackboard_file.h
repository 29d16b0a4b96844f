// The blackboard's file, Setting\Blackboard.dat under the program folder:
// the UTF-8 byte-order mark, the CRC-32 of the payload (core/hash/crc32.h,
// little-endian) and the payload (board_pages.h). Written at every close of
// the blackboard, read when its window is made. The file is replaced in one
// step (a temporary name, then renamed), so a failed write leaves the board of
// the last close; and only a payload that fails its checksum is deleted: a
// file that cannot be opened now (another program holds it) is kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/stream/byte_stream.h"

std::wstring BlackBoardFilePath();

// False, the old file as it was, when it cannot be written.
bool WriteBlackBoardFile(const std::wstring& path, const CByteStream& payload);
// False when the file is missing, cannot be read, is 6 bytes or shorter (all
// kept) or fails its checksum (deleted).
bool ReadBlackBoardFile(const std::wstring& path, std::vector<uint8_t>& payload);
