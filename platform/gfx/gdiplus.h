// The whole drawing object model in one include: images and bitmaps, graphics,
// brushes, pens, paths, matrices, fonts, string formats and the encoders.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/graphics_path.h"
#include "platform/gfx/image.h"
#include "platform/gfx/image_attributes.h"
#include "platform/gfx/image_encoders.h"
#include "platform/gfx/linear_gradient_brush.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/solid_brush.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/texture_brush.h"
