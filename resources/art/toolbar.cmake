# The slide-show tool bar: the nine tools' icons, the columns' handles and
# pack-up tabs, the slide actions and VR and live buttons (each normal and
# under the mouse), the pen view's nine colours with their rings, and the
# laser pointer's dot.
#    icon          line work
set(ORVA_TOOLBAR_ICONS
  "icon_xkgj|<path d='M12 30 L22 12 L32 30 Z M16 24 H28'/><path d='M14 34 H30'/>"
  "icon_hdgj|<circle cx='16' cy='18' r='5'/><circle cx='28' cy='18' r='5'/><path d='M10 32 C12 26 20 26 22 32 M22 32 C24 26 32 26 34 32'/>"
  "icon_jt|<path d='M15 11 L15 31 L20 26 L24 34 L27 32 L23 24 L30 24 Z'/>"
  "icon_hb|<path d='M13 31 L15 25 L28 12 L32 16 L19 29 Z M26 14 L30 18'/>"
  "icon_xpc|<path d='M12 26 L24 14 L32 22 L22 32 H16 Z M18 20 L26 28 M20 32 H32'/>"
  "icon_qcmj|<path d='M14 16 H30 M19 16 V13 H25 V16 M16 16 L17.5 31 H26.5 L28 16 M20 20 V28 M24 20 V28'/>"
  "icon_fhzm|<rect x='11' y='13' width='22' height='15' rx='2'/><path d='M18 32 H26 M22 28 V32'/>"
  "icon_tcqp|<path d='M18 13 H13 V31 H18 M22 22 H34 M29 17 L34 22 L29 27'/>")
foreach(icon IN LISTS ORVA_TOOLBAR_ICONS)
  orva_board_entry("${icon}" TOOL_GLYPH)
  orva_art(ScreenTool/icons/${name}.png ScreenTool/toolbar/tool.svg 44 44)
endforeach()

#    button        line work
set(ORVA_TOOLBAR_BUTTONS
  "pre_action|<path d='M25 14 L17 22 L25 30'/>"
  "next_action|<path d='M19 14 L27 22 L19 30'/>"
  "vr_play|<path d='M17 14 L30 22 L17 30 Z'/>"
  "vr_stop|<rect x='15' y='15' width='14' height='14' rx='2'/>"
  "live|<rect x='11' y='15' width='16' height='14' rx='2'/><path d='M27 20 L33 16 V28 L27 24'/>")
foreach(button IN LISTS ORVA_TOOLBAR_BUTTONS)
  orva_board_entry("${button}" TOOL_GLYPH)
  orva_art_family(ScreenTool/${name} ScreenTool/toolbar/tool.svg 44 44 normal= hover=_hot)
endforeach()

#    handle        arrow
set(ORVA_TOOLBAR_HANDLES
  "hover_left|M10 22 L18 30 L10 38"
  "hover_right|M18 22 L10 30 L18 38"
  "packup_left|M18 22 L10 30 L18 38"
  "packup_right|M10 22 L18 30 L10 38")
foreach(handle IN LISTS ORVA_TOOLBAR_HANDLES)
  orva_board_entry("${handle}" HANDLE_ARROW)
  orva_art_family(ScreenTool/${name} ScreenTool/toolbar/handle.svg 28 60 normal= hover=_hot)
endforeach()

# The pen view's colours in their order, as the ink shows them: the cells hold them in GDI order (0x00BBGGRR,
# classroom/toolbar/pencel_view_ui.h), which the drawing surfaces turn once (platform/gfx/color.h).
set(index 0)
foreach(PEN_COLOR IN ITEMS "#FFFFFF" "#F6EF1B" "#FCB326" "#F11CE5" "#F94336" "#35CC0B" "#8518D6" "#235EE0" "#010101")
  math(EXPR index "${index} + 1")
  orva_art("ScreenTool/colors/normal (${index}).png" ScreenTool/toolbar/color.svg 40 40)
endforeach()
foreach(mark IN ITEMS "color_hot|#FFFFFF" "color_selected|${ACCENT}")
  orva_board_entry("${mark}" MARK_COLOR)
  orva_art(ScreenTool/colors/${name}.png ScreenTool/toolbar/color_mark.svg 40 40)
endforeach()

orva_art(LaserPointer/dot.png LaserPointer/dot.svg 20 20)
