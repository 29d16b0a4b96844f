# The version log and its suggestion box: the send button's plate (the
# caption's blue, lighter under the mouse, deep pressed), the like heart
# (filled once liked today, an outline before), the current entry's dot and
# the speech bubbles behind the entries (white for the current one, pale for
# the past ones).
#          state    fill
foreach(look IN ITEMS "normal|${CAPTION_TOP}" "hot|#4A90EE" "pushed|${CAPTION_DEEP}")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 YES_FILL)
  orva_art(TopBar/btn_Yes_${name}.png UpdateLog/button.svg 24 24)
endforeach()
#          image      fill       edge
foreach(look IN ITEMS "praise|#EF8307|#EF8307" "unpraise|none|#888687")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 HEART_FILL)
  list(GET look 2 HEART_EDGE)
  orva_art(UpdateLog/${name}.png UpdateLog/heart.svg 20 20)
endforeach()
orva_art(UpdateLog/date_dot_now.png UpdateLog/date_dot_now.svg 12 12)
#          look   fill       edge
foreach(look IN ITEMS "now|#FFFFFF|#D8DDE3" "pass|#F8F9FB|#E4E7EB")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 BUBBLE_FILL)
  list(GET look 2 BUBBLE_EDGE)
  orva_art(UpdateLog/log_item_${name}_bk.png UpdateLog/log_item_bk.svg 60 60)
endforeach()
