/*
 * Binds the handler's shared instance, its flag and two operations to strings; content refers to
 * these strings, so changing one breaks content using it.
 */
#include "analytics/analytics_types.h"

#include "analytics/analytics_handler.h"

namespace lakerace {

void register_analytics_types(TypeRegistry& registry) {
    registry.add<AnalyticsHandler>("AnalyticsHandler")
        .class_field("instance", &AnalyticsHandler::instance)
        .field("isAnalyticsEnabled", &AnalyticsHandler::isAnalyticsEnabled)
        .operation("InitAnalytics", &AnalyticsHandler::InitAnalytics)
        .operation("_SendEvents", &AnalyticsHandler::_SendEvents);
}

}  // namespace lakerace
