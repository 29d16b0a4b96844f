# The classroom timer: its round buttons (the team picker's button drawing with
# the timer's own line work), the two mode options, and the alarm's bell.
#    button       line work
set(ORVA_TIMER_BUTTONS
  "step_up|<path d='M13 25 L21 17 L29 25'/>"
  "step_down|<path d='M13 17 L21 25 L29 17'/>"
  "bigger|<path d='M14 24 V28 H18 M28 18 V14 H24 M14 28 L20 22 M28 14 L22 20'/>"
  "smaller|<path d='M18 20 H22 V16 M24 26 V22 H28 M22 20 L15 13 M22 22 L29 29'/>"
  "close|<path d='M15 15 L27 27 M27 15 L15 27'/>"
  "begin|<path d='M17 13 L29 21 L17 29 Z'/>"
  "suspend|<path d='M17 14 V28 M25 14 V28'/>"
  "stop|<rect x='15' y='15' width='12' height='12' rx='1'/>"
  "set|<circle cx='21' cy='22' r='8'/><path d='M21 17 V22 L24 24 M18 11 H24'/>"
  "finish|<path d='M13 21 L19 27 L29 15'/>"
  "cancel|<path d='M15 15 L27 27 M27 15 L15 27'/>")
foreach(button IN LISTS ORVA_TIMER_BUTTONS)
  orva_board_entry("${button}" TEAM_GLYPH)
  orva_art_family(ScreenTool/Timer/${name} ScreenTool/RandomTeam/button.svg 56 56 ${THREE_STATES})
endforeach()
#    option     line work: a stopwatch counting up, an hourglass running down
set(ORVA_TIMER_MODES
  "mode_up|<circle cx='21' cy='23' r='9'/><path d='M21 23 V18 M18 11 H24 M21 11 V14'/>"
  "mode_down|<path d='M15 12 H27 M15 30 H27 M16 12 C16 19 26 19 26 21 C26 23 16 23 16 30 M26 12 C26 19 16 19 16 21'/>")
foreach(mode IN LISTS ORVA_TIMER_MODES)
  orva_board_entry("${mode}" TEAM_GLYPH)
  orva_art_family(ScreenTool/Timer/${name} ScreenTool/RandomTeam/button.svg 56 56
                  normal=_normal hover=_hover pressed=_selected)
endforeach()
orva_art(ScreenTool/Timer/alarm.png ScreenTool/Timer/alarm.svg 120 120)
