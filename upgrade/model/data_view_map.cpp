#include "upgrade/model/data_view_map.h"

DataViewMap* DataViewMap::GetInstance() {
  static auto* map = new DataViewMap();  // lives until the process ends, with its views
  return map;
}

void DataViewMap::Bind(IData* key, IRefreshView* view) { m_views[key].reset(view); }

IRefreshView* DataViewMap::Find(IData* key) const {
  auto found = m_views.find(key);
  return found != m_views.end() ? found->second.get() : nullptr;
}
