# The classroom tools' tiles: the program's own interactive tools, the icon a
# tool without a picture of its own shows, and the mark of a tool in test.
#    icon          line work
set(ORVA_TOOL_TILE_ICONS
  "interacts/timer|<circle cx='22' cy='24' r='10'/><path d='M22 24 V18 M19 11 H25 M22 11 V14 M29 16 L31 14'/>"
  "interacts/team|<circle cx='15' cy='17' r='4'/><circle cx='29' cy='17' r='4'/><circle cx='22' cy='27' r='4'/><path d='M9 33 C10 28 20 28 21 33 M23 33 C24 28 34 28 35 33'/>"
  "interacts/magicpen|<path d='M12 32 L26 18 L30 22 L16 36 Z M28 12 L29 15 L32 16 L29 17 L28 20 L27 17 L24 16 L27 15 Z'/>"
  "interacts/spotlight|<circle cx='22' cy='22' r='7'/><path d='M22 9 V12 M22 32 V35 M9 22 H12 M32 22 H35 M13 13 L15 15 M29 29 L31 31 M31 13 L29 15 M13 31 L15 29'/>"
  "interacts/blackboard|<rect x='10' y='12' width='24' height='17' rx='1'/><path d='M16 33 L19 29 M28 33 L25 29 M15 18 H24 M15 23 H21'/>"
  "interacts/phone|<rect x='15' y='10' width='14' height='24' rx='2'/><path d='M20 30 H24 M19 13 H25'/>"
  "icons/icon_common|<rect x='12' y='12' width='8' height='8' rx='1'/><rect x='24' y='12' width='8' height='8' rx='1'/><rect x='12' y='24' width='8' height='8' rx='1'/><rect x='24' y='24' width='8' height='8' rx='1'/>")
foreach(icon IN LISTS ORVA_TOOL_TILE_ICONS)
  orva_board_entry("${icon}" TOOL_GLYPH)
  orva_art(ScreenTool/${name}.png ScreenTool/toolbar/tool.svg 44 44)
endforeach()
orva_art(ScreenTool/icons/icon_test.png ScreenTool/toolbar/test_mark.svg 18 12)

# The subject view's last section header, left and right of the tool column.
foreach(side IN ITEMS left right)
  orva_art(ScreenTool/subjects/${side}_banner_hat_normal.png ScreenTool/toolbar/banner.svg 40 32)
endforeach()
