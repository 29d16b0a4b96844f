// What a tool item and its view are told as the item's selection changes.
#pragma once

class ISelectListener {
 public:
  virtual ~ISelectListener() = default;
  virtual void OnUnselect() = 0;
  virtual void OnSelect() = 0;
};
