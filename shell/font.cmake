# Font, glyphs, readouts and the beep.
