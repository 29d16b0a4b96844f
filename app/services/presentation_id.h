// The presentation id: this computer's 32-bit id, below 2147483647, that every
// phone envelope and relay logon carries. It is read once from the "PPTID"
// value of HKEY_CLASSES_ROOT\Pavlet; when that is missing or out of range it
// is made from the machine's disk and volume identity (so the same machine
// gets the same id again) and written back where the key exists. Any thread.
#pragma once

#include <cstdint>

uint32_t GetPPTID();

// The reduction every made id goes through.
uint32_t ReducePresentationId(uint32_t crc);
