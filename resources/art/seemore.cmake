# The see-more windows: their combos' arrow and list thumbs, the page bar's
# number plates, the section tree's folder boxes, the 3D type buttons (a plain
# button, and a drop-down with its arrow) and the hot row of a type list.
orva_art(Preview/combo_arrow.png Preview/combo_arrow.svg 10 6)
#          look    fill
foreach(look IN ITEMS "normal|#B7CC98" "hot|#8FB35A" "pushed|#6B8F2F")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 THUMB_FILL)
  orva_art(Preview/combo_vscroll_${name}.png Preview/combo_vscroll.svg 8 30)
endforeach()
#          look    fill      edge
foreach(look IN ITEMS "hot|#EEF3E6|#C9D8B0" "pushed|#759C41|#5C8233")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 PAGE_FILL)
  list(GET look 2 PAGE_EDGE)
  orva_art(Preview/btnPageIndex_${name}.png Preview/btnPageIndex.svg 25 25)
endforeach()
#          box  arrow (closed, then open)
foreach(box IN ITEMS "b|M5 3 L11 8 L5 13 Z" "a|M3 5 L13 5 L8 11 Z")
  string(REPLACE "|" ";" box "${box}")
  list(GET box 0 name)
  list(GET box 1 TREE_ARROW)
  orva_art(Preview/Icon/treeview_${name}.png Preview/Icon/treeview.svg 32 16)
endforeach()
#          button    arrow
foreach(button IN ITEMS "btnType|" "comType|M62 43 L67 48 L72 43")
  string(REPLACE "|" ";" button "${button}")
  list(GET button 0 name)
  list(GET button 1 TYPE_ARROW)
  orva_art(RightBar/${name}_normal.png RightBar/btnType.svg 82 94)
endforeach()
orva_art(Options/combo_item_bk.png Options/combo_item_bk.svg 24 24)
