# The start window's two cards, new and open: white, then the caption's pale
# blues under the mouse and pressed, and greyed while disabled.
#          look        plate     ink
foreach(look IN ITEMS "normal|#FFFFFF|${CAPTION_TOP}" "hover|#E3EEFB|${CAPTION_TOP}" "pressed|#C9DCF5|${CAPTION_DEEP}"
                      "disabled|#F0F0F0|#B4B4B4")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 CARD_PLATE)
  list(GET look 2 CARD_INK)
  foreach(card new open)
    orva_art(Untitled/${card}_${name}.png Untitled/${card}.svg 200 170)
  endforeach()
endforeach()
