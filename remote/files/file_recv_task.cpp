#include "remote/files/file_recv_task.h"

#include <cstring>

#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/log/log.h"

CFileRecvTask::CFileRecvTask(std::wstring targetPath, uint32_t totalSize, uint32_t crc)
    : m_targetPath(std::move(targetPath)), m_totalSize(totalSize), m_crc(crc) {}

bool CFileRecvTask::Start() {
  if (!m_file.OpenForWrite(m_targetPath, m_totalSize, false)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"RecvFile start failed, err=%u, size=%u, file=%s",
             unsigned(m_file.Error()), m_totalSize, m_targetPath.c_str());
    DeleteFileByPath(m_targetPath);
    return false;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"RecvFile start, crc=%d, size=%u, file=%s", int(m_crc),
           m_totalSize, m_targetPath.c_str());
  return true;
}

bool CFileRecvTask::WriteFileData(const uint8_t* data, size_t length) {
  if (!m_file.IsOpen()) {
    return false;
  }
  const uint32_t left = m_received < m_totalSize ? m_totalSize - m_received : 0;
  if (length > left) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"WriteFileData - WriteData Overflow, TotalFileSize=%u, RecvdSize=%u, RecvDataSize=%u, File=%s",
             m_totalSize, m_received, unsigned(length), m_targetPath.c_str());
    length = left;
  }
  if (m_received >= m_totalSize) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"WriteFileData - WriteData Overflow-2, TotalFileSize=%u, RecvdSize=%u, RecvDataSize=%u, File=%s",
             m_totalSize, m_received, unsigned(length), m_targetPath.c_str());
    return false;
  }
  std::memcpy(m_file.Data() + m_received, data, length);
  m_received += uint32_t(length);
  return true;
}

bool CFileRecvTask::Finish() {
  if (!m_file.IsOpen()) {
    return false;
  }
  const bool complete = m_received == m_totalSize && Crc32(m_file.Data(), m_totalSize) == m_crc;
  m_file.Close();
  if (!complete) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"RecvFile finish, incomplete, recvd=%u, size=%u, file=%s",
             m_received, m_totalSize, m_targetPath.c_str());
    DeleteFileByPath(m_targetPath);
  }
  return complete;
}

void CFileRecvTask::Discard() {
  m_file.Close();
  DeleteFileByPath(m_targetPath);
}
