// Makes the prefs file's last write last beyond the process. On the desktop SQLite's own sync
// already has; in a browser the file lives in memory until it is copied to IndexedDB.
#pragma once

namespace lakerace {

void persist_saved_files();

}  // namespace lakerace
