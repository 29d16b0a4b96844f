# The interior-design page's tab bar: a chosen tab's half filled, and the
# other tab's half lighter while the mouse is over it.
#          image                         left      right
foreach(look IN ITEMS "HouseType_Selected|#759C41|#FFFFFF" "HouseType_hot|#EEF3E6|#759C41"
                      "HomeFurnishing_Selected|#FFFFFF|#759C41" "HomeFurnishing_hot|#759C41|#EEF3E6")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 LEFT_FILL)
  list(GET look 2 RIGHT_FILL)
  orva_art(RightBar/${name}.png RightBar/interior_tabs.svg 380 32)
endforeach()
