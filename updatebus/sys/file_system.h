// Path questions and moves for the log rotator. Stateless; one instance per process.
#pragma once

#include <string>

namespace tandrel {

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  virtual bool CreateDirectories(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  virtual bool IsFile(const std::string& path) = 0;
  virtual std::string FileName(const std::string& path) = 0;
  virtual bool Move(const std::string& from, const std::string& to) = 0;
};

class FileSystemImpl : public IFileSystem {
 public:
  static IFileSystem* GetInstance();
  bool CreateDirectories(const std::string& path) override;
  bool Exists(const std::string& path) override;
  bool IsFile(const std::string& path) override;
  std::string FileName(const std::string& path) override;
  bool Move(const std::string& from, const std::string& to) override;
};

}  // namespace tandrel
