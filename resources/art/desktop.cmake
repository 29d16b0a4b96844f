# The desktop tool bar's items: each tool's line work on the tool bar's round
# plate, in the normal and hot states; screen push also when disabled.
#    icon              line work
set(ORVA_DESKTOP_ICONS
  "icon_arrow|<path d='M15 11 L15 31 L20 26 L24 34 L27 32 L23 25 L30 25 Z'/>"
  "icon_pencel|<path d='M13 31 L27 17 L31 21 L17 35 L12 36 Z M25 19 L29 23'/>"
  "icon_erase|<path d='M12 28 L22 18 L32 28 L26 34 L18 34 Z M17 23 L27 33'/>"
  "icon_screen_push|<rect x='10' y='12' width='24' height='16' rx='1'/><path d='M22 34 V22 M18 26 L22 22 L26 26'/>"
  "icon_screen_cut|<path d='M12 16 V12 H16 M28 12 H32 V16 M32 28 V32 H28 M16 32 H12 V28'/><circle cx='22' cy='22' r='4'/>"
  "icon_return_to|<path d='M28 14 H16 V30 H28 M22 22 H34 M30 18 L34 22 L30 26'/>")
foreach(icon IN LISTS ORVA_DESKTOP_ICONS)
  orva_board_entry("${icon}" TOOL_GLYPH)
  foreach(state IN ITEMS normal hot)
    set(plate ${state})
    if(state STREQUAL "hot")
      set(plate hover)
    endif()
    orva_art(DesktopInstrument/item/${name}_${state}.png ScreenTool/toolbar/tool.svg 44 44 STATE ${plate})
  endforeach()
endforeach()
list(GET ORVA_DESKTOP_ICONS 3 push)
orva_board_entry("${push}" TOOL_GLYPH)
orva_art(DesktopInstrument/item/icon_screen_push_disabled.png ScreenTool/toolbar/tool.svg 44 44 STATE disabled)
