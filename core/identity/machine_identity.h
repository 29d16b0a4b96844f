// The identity texts from which the program derives its presentation id, and
// the computer's name. On this system the processor block comes from the
// processor identification instruction, the disk part from the first disk's
// serial and model in /sys/block, the volume serial from the root file
// system's UUID and the product id from /etc/machine-id. Stateless: any
// thread may call.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

inline constexpr size_t kIdentityBufferSize = 1024;

struct SDiskIdentity {
  std::string serial;  // trailing blanks are removed, leading ones kept
  std::string model;
};

// Processor block + for each disk its serial and model, while the serial still fits 1024 bytes.
std::string BuildDiskIdentity(const std::string& processorBlock, const std::vector<SDiskIdentity>& disks);

// Base64 of raw into a 1024-byte buffer, cut to 1023 characters and the NUL.
void WriteIdentityText(const std::string& raw, char* buffer);

// False only for a null buffer.
bool GetMachineDiskId(char* buffer);
bool GetMachineVolumeId(char* buffer);

// The computer's name; empty when no source answers.
std::wstring GetComputerNameString();
