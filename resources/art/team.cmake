# The random team picker: the frames and captain badges of the member tiles in
# the team colours (blue for team A and every team of a many-team drawing,
# yellow for team B), its round buttons, the praise flower, the left bar's
# backgrounds and dividers, the panel's scroll handle and the settings' checks.
set(TEAM_BLUE "${CAPTION_TOP}")
set(TEAM_YELLOW "#F5A623")
foreach(look IN ITEMS "blue|${TEAM_BLUE}" "yello|${TEAM_YELLOW}")
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 colour)
  list(GET look 1 TEAM_COLOUR)
  foreach(size IN ITEMS 260 213 126 82 72 64)
    orva_art(ScreenTool/RandomTeam/pic_${colour}_${size}.png ScreenTool/RandomTeam/frame.svg ${size} ${size})
  endforeach()
  foreach(badge IN ITEMS "Bigcaptain|78" "Smallcaptain|35" "20captain|20")
    string(REPLACE "|" ";" badge "${badge}")
    list(GET badge 0 name)
    list(GET badge 1 size)
    orva_art(ScreenTool/RandomTeam/pic_${name}_${colour}.png ScreenTool/RandomTeam/captain.svg ${size} ${size})
  endforeach()
endforeach()

#    button    line work
set(ORVA_TEAM_BUTTONS
  "btn_setting|<circle cx='21' cy='21' r='4'/><path d='M21 11 V14 M21 28 V31 M11 21 H14 M28 21 H31 M14 14 L16 16 M26 26 L28 28 M14 28 L16 26 M26 16 L28 14'/>"
  "btn_min|<path d='M13 25 H29'/>"
  "btn_max|<rect x='13' y='13' width='16' height='16' rx='2'/>"
  "btn_close|<path d='M15 15 L27 27 M27 15 L15 27'/>")
foreach(button IN LISTS ORVA_TEAM_BUTTONS)
  orva_board_entry("${button}" TEAM_GLYPH)
  orva_art_family(ScreenTool/RandomTeam/${name} ScreenTool/RandomTeam/button.svg 42 42 ${FOUR_STATES})
endforeach()

set(TEAM_COLOUR "#F56118")
orva_art(ScreenTool/RandomTeam/btn_smwk_flower_normal.png ScreenTool/RandomTeam/flower.svg 54 54)
set(TEAM_COLOUR "#C8470A")
orva_art(ScreenTool/RandomTeam/btn_smwk_flower_push.png ScreenTool/RandomTeam/flower.svg 54 54)
set(TEAM_COLOUR "#FFFFFF")
orva_art(ScreenTool/RandomTeam/bk_ffffff.png ScreenTool/RandomTeam/solid.svg 4 4)
set(TEAM_COLOUR "#DEF2CD")
orva_art(ScreenTool/RandomTeam/bk_def2cd.png ScreenTool/RandomTeam/solid.svg 4 4)
orva_art(ScreenTool/RandomTeam/pic_Dividingline.png ScreenTool/RandomTeam/divider.svg 3 1)
orva_art(ScreenTool/RandomTeam/scroll_handle_bg.png ScreenTool/RandomTeam/scroll_handle.svg 10 260)
orva_art(ScreenTool/RandomTeam/pic_lightning.png ScreenTool/RandomTeam/lightning.svg 186 120)
foreach(check IN ITEMS "normal|#FFFFFF|0" "selected|${TEAM_BLUE}|1")
  string(REPLACE "|" ";" check "${check}")
  list(GET check 0 state)
  list(GET check 1 TEAM_COLOUR)
  list(GET check 2 TEAM_TICK)
  orva_art(ScreenTool/RandomTeam/check_${state}.png ScreenTool/RandomTeam/check.svg 20 20)
endforeach()
