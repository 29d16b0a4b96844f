// The drawing layer's device-context handle by name only, so that headers
// seen next to the window layer need not pull in the drawing types.
#pragma once

struct HDC__;
using HDC = HDC__*;
