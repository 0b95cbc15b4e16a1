// picgrab's program, as its own executable runs it and as the modeller runs it in-process.
#pragma once

namespace import {

// Reads "Temp.TMP", decodes the GIF it names (or the PNG or JPEG of that name), lets the user place
// the 100×100 frame and writes the view image. Returns the exit code (0), or ends through
// platform::Exit.
int PicgrabProgram();

}  // namespace import
