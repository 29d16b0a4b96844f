# The update window and tip: the caption's close button in the caption's own
# blues, the progress bars (grey and blue while the update comes, light and
# deep red once it failed), the up-to-date mark, the tip's mark, the slider's
# page dots and the pictures about the new version.
set(CLOSE_INK "#FFFFFF")
#          look     plate
foreach(look IN ITEMS "normal|${CAPTION_TOP}" "hover|${CAPTION_BOTTOM}" "pressed|${CAPTION_DEEP}")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 CLOSE_PLATE)
  orva_art(TopBar/close_${name}.png QRCode/close.svg 30 30)
endforeach()
#          bar                fill
foreach(bar IN ITEMS "bk_progress|#E8E8E8" "fore_progress|${CAPTION_TOP}" "bk_progress_2|#FBE3E1"
                     "fore_progress_2|#E5493A")
  string(REPLACE "|" ";" bar "${bar}")
  list(GET bar 0 name)
  list(GET bar 1 BAR_FILL)
  orva_art(TopBar/${name}.png TopBar/bar.svg 40 8)
endforeach()
orva_art(TopBar/newest.png TopBar/newest.svg 96 96)
orva_art(TopBar/update_tip.png TopBar/update_tip.svg 24 24)
#          dot            fill      edge
foreach(dot IN ITEMS "icon_green|#3CC46A|#3CC46A" "icon_white|#FFFFFF|#C8C8C8")
  string(REPLACE "|" ";" dot "${dot}")
  list(GET dot 0 name)
  list(GET dot 1 DOT_FILL)
  list(GET dot 2 DOT_EDGE)
  orva_art(Introduction/${name}.png Introduction/dot.svg 8 8)
endforeach()
#          page  from       to
foreach(page IN ITEMS "1|${CAPTION_TOP}|${CAPTION_DEEP}" "2|#2FA88A|#1B6E5A" "3|#E08A2B|#B5561B")
  string(REPLACE "|" ";" page "${page}")
  list(GET page 0 name)
  list(GET page 1 PAGE_FROM)
  list(GET page 2 PAGE_TO)
  orva_art(IntroUpdate/${name}.png IntroUpdate/page.svg 600 226)
endforeach()
