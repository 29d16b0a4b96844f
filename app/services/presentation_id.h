// The presentation id: this computer's 32-bit id, below 2147483647, that every
// phone envelope and relay logon carries. It is read once from the "PPTID"
// value of HKEY_CLASSES_ROOT\Pavlet; when that is missing or out of range it
// is made from the machine's disk and volume identity (so the same machine
// gets the same id again) and written back where the key exists. Any thread.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/win/win_types.h"

uint32_t GetPPTID();

// The reduction every made id goes through.
uint32_t ReducePresentationId(uint32_t crc);

// The stored "PPTID" when it is there as a number and below the limit.
std::optional<uint32_t> ReadStoredPresentationId();
// Stores the id where the key exists: the registry's result, the key's open
// error when it does not.
LONG WriteStoredPresentationId(uint32_t id);
// The CRC-32 of the machine text: the disk identity followed by the volume identity.
uint32_t MachineTextCrc();
