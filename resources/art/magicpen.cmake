# The magic pen's zoom view: its round close button, plain, under the mouse and pressed.
orva_art_family(MagicPen/close MagicPen/close.svg 40 40 ${THREE_STATES})
