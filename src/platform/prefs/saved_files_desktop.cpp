/*
 * An empty body lets the store call persist_saved_files without a platform check.
 */
#include "platform/prefs/saved_files.h"

namespace lakerace {

void persist_saved_files() {}

}  // namespace lakerace
