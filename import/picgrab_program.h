// picgrab's program, as its own executable runs it and as the modeller runs it in-process.
#pragma once

namespace import {

// Takes the names the modeller handed over (else from "Temp.TMP"), decodes the GIF named (or the
// PNG or JPEG of that name), lets the user place the 100×100 frame and writes the view image. Returns the exit code (0), or ends through
// platform::Exit.
int PicgrabProgram();

}  // namespace import
