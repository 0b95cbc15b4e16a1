# cmake -DIN=text_font.bin -DOUT=text_font_data.cpp -P embed_text_font.cmake
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
if(NOT digits EQUAL 8192)
  message(FATAL_ERROR "${IN}: 4096 bytes expected")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "// Generated from assets/text_font/text_font.bin (vek text font, derived from Terminus Font,\n// SIL Open Font License 1.1: assets/text_font/OFL.txt).\n#include \"platform/text_screen.h\"\n\nnamespace platform {\n\nconst std::array<std::uint8_t, 256 * kTextCellHeight>& TextFont() {\n  static constexpr std::array<std::uint8_t, 256 * kTextCellHeight> kFont{${bytes}};\n  return kFont;\n}\n\n}  // namespace platform\n")
