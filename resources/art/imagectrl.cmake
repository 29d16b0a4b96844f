# The image control: the round buttons of the picture's bottom bar in three
# states (the pen also in its chosen look, the accent), and the float window's
# plain restore button.
#    button    line work
set(ORVA_IMAGE_BUTTONS
  "pen|<path d='M14 28 L16 22 L26 12 L30 16 L20 26 Z M24 14 L28 18'/>"
  "zoomin|<circle cx='19' cy='19' r='7'/><path d='M24 24 L30 30 M16 19 H22 M19 16 V22'/>"
  "zoomout|<circle cx='19' cy='19' r='7'/><path d='M24 24 L30 30 M16 19 H22'/>"
  "min|<path d='M13 27 H29'/>"
  "close|<path d='M14 14 L28 28 M28 14 L14 28'/>"
  "reset|<path d='M14 21 A7 7 0 1 0 17 15 M17 10 V15 H12'/>"
  "clean|<path d='M13 29 H29 M15 25 L23 14 L29 19 L22 27 Z'/>")
set(IMAGE_INK "#FFFFFF")
foreach(button IN LISTS ORVA_IMAGE_BUTTONS)
  orva_board_entry("${button}" IMAGE_GLYPH)
  orva_art_family(ImageCtrl/${name} ImageCtrl/button.svg 42 42 ${THREE_STATES})
endforeach()
# The pen's two looks the dialog switches between: plain, and chosen (accent line work).
orva_board_entry("pen|<path d='M14 28 L16 22 L26 12 L30 16 L20 26 Z M24 14 L28 18'/>" IMAGE_GLYPH)
orva_art(ImageCtrl/pen_nor.png ImageCtrl/button.svg 42 42)
set(IMAGE_INK "${ACCENT}")
orva_art(ImageCtrl/pen_sel.png ImageCtrl/button.svg 42 42 STATE pressed)
set(IMAGE_INK "#FFFFFF")
orva_art(ImageCtrl/restore.png ImageCtrl/restore.svg 48 48)
