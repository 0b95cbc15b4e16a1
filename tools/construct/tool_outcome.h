// How a construction tool ended, for the main loop's undo record.
#pragma once

namespace construct {

enum class Outcome {
  kBuilt,    // the figure was added
  kRefused,  // nothing was added: no room in the model, or no press could ever be taken
  kStopped,  // the tool gave up part way (window closed, or point entry came to a dead end)
};

}  // namespace construct
