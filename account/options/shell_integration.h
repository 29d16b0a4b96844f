// What the options dialog asks of the desktop on OK: which program opens
// presentation files, and starting the program at logon. The shell layer of
// the application, which lies above the accounts, implements it and installs
// its instance at start-up; with none installed these choices are only
// written to the settings.
#pragma once

class IShellIntegration {
 public:
  virtual ~IShellIntegration() = default;
  virtual void ApplyOwnFileAssociations() = 0;
  virtual void RestorePowerPointAssociations() = 0;
  // False when the change could not be made.
  virtual bool SetStartAtLogon(bool start) = 0;
};

IShellIntegration* GetShellIntegration();
void SetShellIntegration(IShellIntegration* integration);
