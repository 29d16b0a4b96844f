# The spotlight: the three plates of its tool column (plain and lit), the
# tools' icons (plain and lit) and the light's zoom handle.
#    plate    outline
set(ORVA_SPOTLIGHT_PLATES
  "top|M0 12 Q0 0 12 0 H52 Q64 0 64 12 V64 H0 Z"
  "mid|M0 0 H64 V64 H0 Z"
  "bottom|M0 0 H64 V52 Q64 64 52 64 H12 Q0 64 0 52 Z")
foreach(plate IN LISTS ORVA_SPOTLIGHT_PLATES)
  orva_board_entry("${plate}" PLATE_PATH)
  foreach(look IN ITEMS "icon_btn_${name}|#F2F2F2" "icon_btn_${name}_on|${CAPTION_TOP}")
    string(REPLACE "|" ";" look "${look}")
    list(GET look 0 file)
    list(GET look 1 PLATE_FILL)
    orva_art(SpotLightWindow/${file}.png SpotLightWindow/plate.svg 64 64)
  endforeach()
endforeach()
#    icon          line work
set(ORVA_SPOTLIGHT_ICONS
  "icon_rectangle|<rect x='4' y='6' width='18' height='14' rx='1'/>"
  "icon_circle|<circle cx='13' cy='13' r='9'/>"
  "icon_closelight|<path d='M9 19 H17 M10 22 H16 M13 3 A7 7 0 0 0 9 16 H17 A7 7 0 0 0 13 3 Z M4 4 L22 22'/>"
  "icon_openlight|<path d='M9 19 H17 M10 22 H16 M13 3 A7 7 0 0 0 9 16 H17 A7 7 0 0 0 13 3 Z'/>"
  "icon_close|<path d='M7 7 L19 19 M19 7 L7 19'/>")
foreach(icon IN LISTS ORVA_SPOTLIGHT_ICONS)
  orva_board_entry("${icon}" ICON_GLYPH)
  foreach(look IN ITEMS "${name}|#333333" "${name}_on|#FFFFFF")
    string(REPLACE "|" ";" look "${look}")
    list(GET look 0 file)
    list(GET look 1 ICON_INK)
    orva_art(SpotLightWindow/${file}.png SpotLightWindow/icon.svg 26 26)
  endforeach()
endforeach()
orva_art(SpotLightWindow/icon_zoom.png SpotLightWindow/zoom.svg 30 30)
