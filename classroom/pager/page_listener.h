// What the classroom tools hear of the show's slide changes through the pager:
// before a change, after it with the new slide, and once the host has told
// what the shown slide carries.
#pragma once

class IPageListener {
 public:
  virtual ~IPageListener() = default;
  virtual void OnPageChanging() = 0;
  virtual void OnPageChanged(int page) = 0;
  virtual void OnPageScanned() = 0;
};
