// Which view shows which data object: a process-wide map from a data object's
// IData part to its view, which it owns from the binding on. UI thread only.
#pragma once

#include <map>
#include <memory>

#include "upgrade/model/data_interfaces.h"

class DataViewMap {
 public:
  static DataViewMap* GetInstance();
  // Replaces (and releases) a view already bound to the key.
  void Bind(IData* key, IRefreshView* view);
  IRefreshView* Find(IData* key) const;

 private:
  std::map<IData*, std::unique_ptr<IRefreshView>> m_views;
};
