// Keeps each garage car's best time-trial lap as its ghost file in the data directory. A file
// that cannot be a ghost (damaged, too large, of another car or version) is set aside with one
// warning in the log and the car races without a ghost: a bad file never stops the game.
#pragma once

#include <optional>

#include "platform/core/status.h"
#include "trial/ghost_lap.h"

namespace lakerace {

class DataFiles;

// Car `car`'s ghost; nothing when it has none (or none could be read).
std::optional<GhostLap> load_ghost(const DataFiles& files, int car);
Status save_ghost(const DataFiles& files, const GhostLap& lap);

}  // namespace lakerace
