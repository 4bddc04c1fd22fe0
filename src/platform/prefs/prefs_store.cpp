#include "platform/prefs/prefs_store.h"

namespace lakerace {

const std::string& PrefsStore::save_problem() const {
    // A store with nothing to save to never stops saving.
    static const std::string kNone;
    return kNone;
}

}  // namespace lakerace
