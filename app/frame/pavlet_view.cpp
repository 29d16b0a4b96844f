#include "app/frame/pavlet_view.h"

IMPLEMENT_DYNCREATE(CPavletView, CScrollView)
