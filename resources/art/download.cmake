# The download manager's kind icons: each kind's tint and mark, as the card
# pictures draw them, on a rounded plate.
#          icon                 tint      mark
set(ORVA_DOWNLOAD_KINDS
  "course|#2B7BE4|M28 20 L72 20 L72 46 L28 46 Z M50 46 L50 56 M41 56 L59 56"
  "video|#7A5BC7|M42 22 L64 36 L42 50 Z"
  "image|#3D8FD1|M30 52 L45 32 L55 44 L62 37 L72 52 Z M64 22 a4 4 0 1 0 0.1 0"
  "flash|#D9822B|M53 16 L38 40 L48 40 L44 58 L62 32 L51 32 Z"
  "volume|#2E9E6B|M32 29 L41 29 L52 20 L52 52 L41 43 L32 43 Z M59 28 Q66 36 59 44"
  "question|#16A085|M40 28 Q40 18 50 18 Q60 18 60 28 Q60 34 50 38 L50 44 M50 52 L50 54"
  "interacte_question|#8E44AD|M30 24 L46 24 L46 40 L30 40 Z M54 32 L70 32 L70 48 L54 48 Z M46 32 L54 40"
  "ppt_template|#C0392B|M26 18 L74 18 L74 54 L26 54 Z M26 30 L74 30"
  "3d|#2C3E50|M50 16 L70 27 L70 49 L50 60 L30 49 L30 27 Z M30 27 L50 38 L70 27 M50 38 L50 60"
  "vr|#C2410C|M24 28 L76 28 L76 46 L58 46 L54 40 L46 40 L42 46 L24 46 Z")
foreach(kind IN LISTS ORVA_DOWNLOAD_KINDS)
  string(REPLACE "|" ";" kind "${kind}")
  list(GET kind 0 icon)
  list(GET kind 1 CARD_TINT)
  list(GET kind 2 CARD_MARK)
  orva_art(Item/Download/icon_${icon}.png Item/Download/icon.svg 44 44)
endforeach()

# The entries' transfer buttons: one mark each, in three looks.
#          button  mark
set(ORVA_DOWNLOAD_BUTTONS
  "start|M9 7 L17 12 L9 17 Z"
  "pause|M9 7 L9 17 M15 7 L15 17"
  "retry|M17 8 A6 6 0 1 0 18 13 M17 4 L17 8 L13 8"
  "close|M8 8 L16 16 M16 8 L8 16")
#          look    plate       plate opacity  ink
set(ORVA_DOWNLOAD_BUTTON_LOOKS
  "normal|#FFFFFF|0|#8A8A8A"
  "hot|#5E902D|0.15|#5E902D"
  "pushed|#5E902D|0.3|#3F6A1A")
foreach(button IN LISTS ORVA_DOWNLOAD_BUTTONS)
  string(REPLACE "|" ";" button "${button}")
  list(GET button 0 name)
  list(GET button 1 BUTTON_MARK)
  foreach(look IN LISTS ORVA_DOWNLOAD_BUTTON_LOOKS)
    string(REPLACE "|" ";" look "${look}")
    list(GET look 0 suffix)
    list(GET look 1 BUTTON_PLATE)
    list(GET look 2 BUTTON_OPACITY)
    list(GET look 3 BUTTON_INK)
    orva_art(Item/Download/btn_${name}_${suffix}.png Item/Download/btn.svg 24 24)
  endforeach()
endforeach()
