#include <emscripten.h>

#include "platform/prefs/saved_files.h"

namespace lakerace {

// The page (tools/web/shell.html) mounts the data folder on IndexedDB and copies it there.
void persist_saved_files() {
    EM_ASM({
        if (Module.persistData)
            Module.persistData();
    });
}

}  // namespace lakerace
