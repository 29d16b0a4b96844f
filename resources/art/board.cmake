# The blackboard's templates: the tiles a page's background is laid out from
# (white line work, see-through, for a dark board) and each template's icon in
# the template list, plain and under the mouse.
foreach(tile IN ITEMS "grid_tile|40|40" "lines_tile|200|60" "tianzige_tile|100|100" "pinyin_tile|200|80" "axes|600|600")
  string(REPLACE "|" ";" tile "${tile}")
  list(GET tile 0 name)
  list(GET tile 1 width)
  list(GET tile 2 height)
  orva_art(ScreenTool/blackboard/${name}.png ScreenTool/blackboard/${name}.svg ${width} ${height})
endforeach()

#    template   line work of its icon
set(ORVA_BOARD_ICONS
  "grid|<path stroke-opacity='0.6' d='M14 12 V54 M26 12 V54 M38 12 V54 M50 12 V54 M62 12 V54 M74 12 V54 M14 12 H74 M14 26 H74 M14 40 H74 M14 54 H74'/>"
  "lines|<path stroke-opacity='0.7' d='M12 20 H76 M12 32 H76 M12 44 H76 M12 56 H76'/>"
  "tianzige|<rect stroke-opacity='0.8' x='16' y='13' width='40' height='40'/><path stroke-opacity='0.5' stroke-dasharray='3 3' d='M36 13 V53 M16 33 H56'/><rect stroke-opacity='0.8' x='56' y='13' width='18' height='40'/>"
  "pinyin|<path stroke-opacity='0.8' d='M10 18 H78 M10 48 H78'/><path stroke-opacity='0.5' stroke-dasharray='4 3' d='M10 28 H78 M10 38 H78'/>"
  "axes|<path stroke-opacity='0.9' stroke-width='2' d='M14 33 H74 M44 58 V8 M69 29 L75 33 L69 37 M40 13 L44 7 L48 13'/>")
foreach(icon IN LISTS ORVA_BOARD_ICONS)
  string(FIND "${icon}" "|" bar)
  string(SUBSTRING "${icon}" 0 ${bar} name)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${icon}" ${start} -1 ICON_DRAWING)
  foreach(look IN ITEMS "normal|#FFFFFF|0.25" "hot|${ACCENT}|1")
    string(REPLACE "|" ";" look "${look}")
    list(GET look 0 suffix)
    list(GET look 1 ICON_EDGE)
    list(GET look 2 ICON_EDGE_OPACITY)
    orva_art(ScreenTool/blackboard/${name}_${suffix}.png ScreenTool/blackboard/icon.svg 88 66)
  endforeach()
endforeach()
