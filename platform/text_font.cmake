# The text screen's font (assets/text_font/text_font.bin, 4,096 bytes) compiled into the
# platform library, so that the console never depends on a data file being found.
set(TEXT_FONT_BIN ${CMAKE_SOURCE_DIR}/assets/text_font/text_font.bin)
set(TEXT_FONT_CPP ${CMAKE_CURRENT_BINARY_DIR}/text_font_data.cpp)
add_custom_command(
  OUTPUT ${TEXT_FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -DIN=${TEXT_FONT_BIN} -DOUT=${TEXT_FONT_CPP}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/embed_text_font.cmake
  DEPENDS ${TEXT_FONT_BIN} ${CMAKE_CURRENT_SOURCE_DIR}/embed_text_font.cmake
  COMMENT "Embedding the text screen font"
)
target_sources(platform PRIVATE ${TEXT_FONT_CPP})
