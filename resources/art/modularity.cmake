# The module download window's float button, in the three looks of a button.
orva_art_family(Modularity/float_button Modularity/float_button.svg 58 38 ${THREE_STATES})
