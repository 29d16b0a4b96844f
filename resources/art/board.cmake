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

# An entry "<name>|<line work>" into `name` and the variable `drawing_var` names.
macro(orva_board_entry entry drawing_var)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} name)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${entry}" ${start} -1 ${drawing_var})
endmacro()

#    template   line work of its icon
set(ORVA_BOARD_ICONS
  "grid|<path stroke-opacity='0.6' d='M14 12 V54 M26 12 V54 M38 12 V54 M50 12 V54 M62 12 V54 M74 12 V54 M14 12 H74 M14 26 H74 M14 40 H74 M14 54 H74'/>"
  "lines|<path stroke-opacity='0.7' d='M12 20 H76 M12 32 H76 M12 44 H76 M12 56 H76'/>"
  "tianzige|<rect stroke-opacity='0.8' x='16' y='13' width='40' height='40'/><path stroke-opacity='0.5' stroke-dasharray='3 3' d='M36 13 V53 M16 33 H56'/><rect stroke-opacity='0.8' x='56' y='13' width='18' height='40'/>"
  "pinyin|<path stroke-opacity='0.8' d='M10 18 H78 M10 48 H78'/><path stroke-opacity='0.5' stroke-dasharray='4 3' d='M10 28 H78 M10 38 H78'/>"
  "axes|<path stroke-opacity='0.9' stroke-width='2' d='M14 33 H74 M44 58 V8 M69 29 L75 33 L69 37 M40 13 L44 7 L48 13'/>")
foreach(icon IN LISTS ORVA_BOARD_ICONS)
  orva_board_entry("${icon}" ICON_DRAWING)
  foreach(look IN ITEMS "normal|#FFFFFF|0.25" "hot|${ACCENT}|1")
    string(REPLACE "|" ";" look "${look}")
    list(GET look 0 suffix)
    list(GET look 1 ICON_EDGE)
    list(GET look 2 ICON_EDGE_OPACITY)
    orva_art(ScreenTool/blackboard/${name}_${suffix}.png ScreenTool/blackboard/icon.svg 88 66)
  endforeach()
endforeach()

# The board's own buttons, in their four states: the pages' steps, adding and
# removing a page, the template list and closing, one round plate each. The
# template list's scroll arrows are the page steps' pictures.
#    button            line work
set(ORVA_BOARD_BUTTONS
  "page_previous|<path d='M25 14 L17 22 L25 30'/>"
  "page_next|<path d='M19 14 L27 22 L19 30'/>"
  "page_append|<path d='M22 13 V31 M13 22 H31'/>"
  "page_remove|<path d='M14 16 H30 M19 16 V13 H25 V16 M16 16 L17.5 31 H26.5 L28 16'/>"
  "insert_template|<rect x='13' y='13' width='18' height='18' rx='2'/><path d='M19 13 V31 M25 13 V31 M13 19 H31 M13 25 H31'/>"
  "close|<path d='M15 15 L29 29 M29 15 L15 29'/>")
foreach(button IN LISTS ORVA_BOARD_BUTTONS)
  orva_board_entry("${button}" BUTTON_GLYPH)
  orva_art_family(ScreenTool/blackboard/${name} ScreenTool/blackboard/button.svg 44 44 ${FOUR_STATES})
endforeach()

# The frame round a page while it slides in or out (corners of 10 kept).
orva_art(ScreenTool/blackboard/bg_tempalte_frame.png ScreenTool/blackboard/page_frame.svg 40 40)
