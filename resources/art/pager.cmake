# The show's pager: its round step and paging buttons, the thumbnails' plate
# and hot frame, and the pill of the slide number.
#    button       arrow
set(ORVA_PAGER_BUTTONS
  "pre_page|<path d='M27 14 L17 24 L27 34'/>"
  "next_page|<path d='M21 14 L31 24 L21 34'/>"
  "pre_action|<path d='M30 24 H16 M22 17 L15 24 L22 31'/>"
  "next_action|<path d='M16 24 H30 M24 17 L31 24 L24 31'/>")
foreach(button IN LISTS ORVA_PAGER_BUTTONS)
  orva_board_entry("${button}" PAGER_GLYPH)
  orva_art_family(ScreenTool/thumbnail/${name} ScreenTool/thumbnail/button.svg 48 48 ${THREE_STATES})
endforeach()
#          name             fill      opacity  edge
foreach(look IN ITEMS "default|#3A3A3A|1|#3A3A3A" "hot|#FFFFFF|0|${ACCENT}")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 THUMB_FILL)
  list(GET look 2 THUMB_FILL_OPACITY)
  list(GET look 3 THUMB_EDGE)
  orva_art(ScreenTool/thumbnail/item_bk_${name}.png ScreenTool/thumbnail/item_bk.svg 60 60)
endforeach()
foreach(look IN ITEMS "label_bk|0.7" "label_bk_hot|0.9")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 LABEL_OPACITY)
  orva_art(ScreenTool/thumbnail/${name}.png ScreenTool/thumbnail/label_bk.svg 96 32)
endforeach()
