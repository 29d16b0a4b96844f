# The sample subject-tool catalogue's icons, beside its tool.json in the course
# player's configuration folder: the small icon the tool bar's subject view
# shows and the wide picture its previews show, from one drawing per tool.
# Renders `name`_56x50.png and `name`_246x143.png in TOOL_TINT with TOOL_MARK,
# into the skins or, with IN, that folder of the run folder.
function(orva_subject_tool_icons name)
  foreach(size IN ITEMS "56x50" "246x143")
    string(REPLACE "x" ";" extent "${size}")
    list(GET extent 0 width)
    list(GET extent 1 height)
    orva_art(${name}_${size}.png SubjectTools/icon.svg ${width} ${height} ${ARGN})
  endforeach()
endfunction()

#          tool       tint      mark
set(ORVA_SUBJECT_TOOLS
  "compasses|#E0662B|M28 10 L18 40 M28 10 L38 40 M22 30 Q28 34 34 30"
  "ruler|#2E86C1|M8 32 L48 18 M16 29 L14 24 M24 26 L22 21 M32 23 L30 18 M40 20 L38 15"
  "prism|#7D3C98|M28 10 L44 40 L12 40 Z M4 30 L20 27"
  "dice|#1E8449|M16 14 L40 14 L40 38 L16 38 Z M23 21 L23 21 M33 31 L33 31 M28 26 L28 26")
foreach(tool IN LISTS ORVA_SUBJECT_TOOLS)
  string(REPLACE "|" ";" tool "${tool}")
  list(GET tool 0 name)
  list(GET tool 1 TOOL_TINT)
  list(GET tool 2 TOOL_MARK)
  orva_subject_tool_icons(icons/${name} IN Package/nodejs/app/player/configuration)
endforeach()

# The new-word entry's icon lies in the skins, where the tool bar looks for an
# entry's pictures (bin/Config/subjects/entry.txt).
set(TOOL_TINT "#C0392B")
set(TOOL_MARK "M16 12 L40 12 M28 12 L28 40 M18 24 L38 24 M14 40 L42 40")
orva_subject_tool_icons(ScreenTool/icons/newword)
