// A model named on vek's command line, as the desktop passes the file it opens: its folder
// becomes the working folder and its base name answers the first question.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The base name that answers the first question, after changing to the model file's folder:
// "box.gis", "box" and "models/box.gis" all name the model "box". Nothing when that file cannot
// be read; a line then says so and the question is asked as usual. "DEMO" and "demo" are the
// sample model, as typed.
std::optional<std::string> OpenArgument(std::string_view argument);

}  // namespace app
