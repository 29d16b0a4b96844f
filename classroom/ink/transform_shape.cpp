#include "classroom/ink/transform_shape.h"

#include "platform/dui/render_engine.h"

void CTransformShape::Draw(HDC dc, const RECT&) {
  if (!dc || m_sourcePoints.empty() || m_viewPoints.empty()) return;
  auto segment = [&](POINT from, POINT to) {
    DuiLib::CRenderEngine::DrawLine(dc, RECT{from.x, from.y, to.x, to.y}, m_nWidth, m_dwColor, 0);
  };
  if (m_viewPoints.size() == 1) {
    segment(m_viewPoints.front(), m_viewPoints.front());
    return;
  }
  for (size_t i = 1; i < m_viewPoints.size(); ++i) segment(m_viewPoints[i - 1], m_viewPoints[i]);
}
