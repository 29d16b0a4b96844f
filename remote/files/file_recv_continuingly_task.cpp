#include "remote/files/file_recv_continuingly_task.h"

#include <cstring>

#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/log/log.h"

namespace {

// The log text of the step a mapped file failed at, of the three given.
const wchar_t* FailureText(const CMappedFile& file, const wchar_t* open, const wchar_t* mapping, const wchar_t* view) {
  switch (file.FailedStep()) {
    case CMappedFile::EStep::kOpen:
      return open;
    case CMappedFile::EStep::kMapping:
      return mapping;
    default:
      return view;
  }
}

}  // namespace

CFileRecvContinuinglyTask::CFileRecvContinuinglyTask(std::wstring targetPath, uint32_t totalSize, uint32_t crc)
    : m_targetPath(std::move(targetPath)), m_tempPath(m_targetPath + L".tmp"), m_totalSize(totalSize), m_crc(crc) {}

SPartialHeader CFileRecvContinuinglyTask::ReadHeader() const {
  SPartialHeader header;
  std::memcpy(&header, m_file.Data(), sizeof header);
  return header;
}

void CFileRecvContinuinglyTask::WriteHeader(const SPartialHeader& header) {
  std::memcpy(m_file.Data(), &header, sizeof header);
}

bool CFileRecvContinuinglyTask::Start() {
  if (m_totalSize == 0 || m_totalSize > UINT32_MAX - kPartialHeaderBytes) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CFileRecvContinuinglyTask::Start, bad size=%u",
             m_totalSize);
    return false;
  }
  if (!m_file.OpenForWrite(m_tempPath, m_totalSize + kPartialHeaderBytes, true)) {
    const wchar_t* text = FailureText(m_file, L"CFileRecvContinuinglyTask::Start, create file failed, err=%u",
                                      L"CFileRecvContinuinglyTask::Start, create file mapping failed, err=%u",
                                      L"CFileRecvContinuinglyTask::Start, MapViewOfFile failed, err=%u");
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, text, unsigned(m_file.Error()));
    return false;
  }
  const SPartialHeader kept = m_file.Existed() ? ReadHeader() : SPartialHeader{};
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
           L"CFileRecvContinuinglyTask::Start, temp exists=%d, size=%u, crc=%u, type=%d, extend=%x, file=%s",
           int(m_file.Existed()), kept.totalSize, kept.crc, int(kept.type), kept.extension, m_targetPath.c_str());
  const bool sameFile = kept.totalSize == m_totalSize && kept.crc == m_crc && kept.type == 0 && kept.extension == 0;
  if (!sameFile) {
    WriteHeader({m_totalSize, 0, m_crc, 0, 0});
  }
  return true;
}

bool CFileRecvContinuinglyTask::WriteFileData(uint32_t offset, const uint8_t* data, size_t length) {
  if (!m_file.IsOpen() || offset >= m_totalSize) {
    return false;
  }
  bool whole = true;
  if (length > m_totalSize - offset) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"CFileRecvContinuinglyTask::WriteFileData - WriteData Overflow, TotalFileSize=%u, RecvdSize=%u, "
             L"RecvDataSize=%u, File=%s",
             m_totalSize, m_received, unsigned(length), m_targetPath.c_str());
    length = m_totalSize - offset;
    whole = false;
  }
  if (m_received >= m_totalSize) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"CFileRecvContinuinglyTask::WriteFileData - WriteData Overflow-2, TotalFileSize=%u, RecvdSize=%u, "
             L"RecvDataSize=%u, File=%s",
             m_totalSize, m_received, unsigned(length), m_targetPath.c_str());
    return false;
  }
  std::memcpy(m_file.Data() + kPartialHeaderBytes + offset, data, length);
  SPartialHeader header = ReadHeader();
  header.lastOffset = offset;
  WriteHeader(header);
  m_received += uint32_t(length);
  return whole;
}

bool CFileRecvContinuinglyTask::CopyToTarget(const uint8_t* bytes, uint32_t size) {
  DeleteFileByPath(m_targetPath);
  CMappedFile target;
  if (!target.OpenForWrite(m_targetPath, size, false)) {
    const wchar_t* text = FailureText(target, L"CFileRecvContinuinglyTask-finish, rename failed-3, err=%u",
                                      L"CFileRecvContinuinglyTask-finish, rename failed-1, err=%u",
                                      L"CFileRecvContinuinglyTask-finish, rename failed-2, err=%u");
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, text, unsigned(target.Error()));
    DeleteFileByPath(m_targetPath);
    return false;
  }
  std::memcpy(target.Data(), bytes, size);
  return true;
}

bool CFileRecvContinuinglyTask::Finish() {
  if (!m_file.IsOpen()) {
    return false;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CFileRecvContinuinglyTask::Finish, file=%s",
           m_targetPath.c_str());
  const SPartialHeader header = ReadHeader();
  const uint32_t size = std::min(header.totalSize, m_totalSize);
  const uint8_t* bytes = m_file.Data() + kPartialHeaderBytes;
  bool done = false;
  if (size != m_totalSize || Crc32(bytes, size) != m_crc) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"CFileRecvContinuinglyTask::Finish, CRC differs, partial file kept, file=%s", m_targetPath.c_str());
  } else {
    done = CopyToTarget(bytes, size);
  }
  m_file.Close();
  if (done) {
    DeleteFileByPath(m_tempPath);
  }
  return done;
}

void CFileRecvContinuinglyTask::Discard() {
  m_file.Close();
  DeleteFileByPath(m_tempPath);
}
