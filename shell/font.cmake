# Font, glyphs, readouts and the beep.
target_sources(shell PRIVATE
  beep.cpp
  font_file.cpp
  readout.cpp
)
