// The maker's logging library as the upgrade assistant calls it. The default
// logger appends one line per Write to log/Tallylog.log under the program
// folder: time, level, source file and line, class (when given) and the text.
// Writes from any thread are whole lines; a text is cut at 1024 bytes and its
// line breaks become spaces, so that no text forges a line of its own.
// Write never fails the caller; a log that cannot be opened loses the line.
#pragma once

class TallyLogger {
 public:
  virtual ~TallyLogger() = default;
  virtual bool IsOpen() = 0;
  virtual const char* FilePath() = 0;
  // level: 7 progress and trace, 3 rejected input.
  virtual void Write(const char* file, int line, int level, const char* className, const char* format, ...)
      __attribute__((format(printf, 6, 7))) = 0;
};

TallyLogger* GetDefaultLog();
