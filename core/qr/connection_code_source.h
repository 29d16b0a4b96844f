// Where the connection address finds the code phones must give to log on: the
// phone side, which makes and checks the code, implements it and start-up
// installs it before any window shows the address; without it the address
// carries no code. Any thread.
#pragma once

#include <string>

class IConnectionCodeSource {
 public:
  virtual ~IConnectionCodeSource() = default;
  virtual std::string CurrentConnectionCode() const = 0;
};

// Installs (null withdraws) the source; the installer keeps it alive until withdrawn.
void SetConnectionCodeSource(IConnectionCodeSource* source);
// The installed source's code, or empty without one.
std::string CurrentConnectionCode();
