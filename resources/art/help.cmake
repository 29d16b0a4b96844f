# The help menu's six entry icons: the menu's grey, and white on the hot
# row's plate under the mouse.
#          look    ink
foreach(look IN ITEMS "normal|#7E7E7E" "hover|#FFFFFF")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 ICON_INK)
  foreach(icon update log feedback options about contactus)
    orva_art(AboutMenu/icon_${icon}_${name}.png AboutMenu/icon_${icon}.svg 20 20)
  endforeach()
endforeach()
