// The app instance the analytics SDK reports for.
#pragma once

#include <string>

namespace lakerace {

struct AnalyticsApp {
    std::string name;
    std::string app_id;
};

}  // namespace lakerace
