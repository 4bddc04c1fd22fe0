/*
 * Draws a top-down map of the race: world x and z are scaled onto this object's own layout, and a
 * ringed dot follows each car. At start the scale comes from a bounds file or, failing that, from
 * points sampled along the circuit, which are then also drawn as road marks. The scale has to be
 * set before anything is placed, since each mark's position is worked out from it. Every frame the
 * dots move with their cars, and a dot is hidden while its car is missing or inactive.
 */
#include "race/minimap.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace lakerace {

namespace {

constexpr float kRoadMarkSize = 8.0f;
constexpr float kCarDotSize = 18.0f;
constexpr float kPlayerDotSize = 24.0f;
// The dark ring round each dot, so a white or yellow car shows on the road and the grass.
constexpr float kRingWidth = 4.0f;
constexpr UiColor kRingColor = {0.05f, 0.05f, 0.08f, 1.0f};
// Room round the road so a dot on the outer edge stays inside the map.
constexpr float kMargin = 12.0f;
constexpr UiColor kRoadColor = {0.85f, 0.87f, 0.9f, 0.9f};
constexpr UiColor kRivalColor = {0.95f, 0.25f, 0.2f, 1.0f};

}  // namespace

void Minimap::on_start() {
    // fit() relies on this layout, so set-up ends here without one; with no dots made, on_update()
    // then does nothing.
    if (!config_.component_on<UiLayout>(object(), "the map"))
        return;
    // Bounds that are unset, unreadable or malformed come back empty, and the circuit is used
    // instead.
    if (std::optional<std::pair<glm::vec2, glm::vec2>> bounds = read_bounds()) {
        fit(bounds->first, bounds->second, 0.0f);
    } else {
        WaypointCircuit* loop = config_.component(circuit);
        if (!loop || !loop->route().valid())
            return;
        CircuitRoute route = loop->route();
        std::vector<glm::vec3> points;
        // The last mark stops one step short of the full length, where the loop closes onto the
        // first.
        for (int i = 0; i < kRoadMarks; ++i)
            points.push_back(route.point_at(route.length() * static_cast<float>(i) / kRoadMarks));
        glm::vec2 low{points[0].x, points[0].z};
        glm::vec2 high = low;
        for (const glm::vec3& point : points) {
            low = glm::min(low, glm::vec2{point.x, point.z});
            high = glm::max(high, glm::vec2{point.x, point.z});
        }
        fit(low, high, kMargin);
        for (int i = 0; i < kRoadMarks; ++i)
            place(add_mark("Road " + std::to_string(i + 1), kRoadMarkSize, kRoadColor), points[i]);
    }
    // The rivals' dots first, so the player's is drawn over them.
    for (size_t i = 0; i < rivals.size(); ++i)
        add_car_dot("Rival Dot " + std::to_string(i + 1), kCarDotSize,
                    i < rivalColors.size() ? rivalColors[i] : kRivalColor);
    add_car_dot("Player Dot", kPlayerDotSize, playerColor);
    on_update();
}

void Minimap::on_update() {
    if (car_dots_.empty())
        return;
    // This must keep the order on_start() made the dots in, rivals then player, because index i
    // pairs a car with its dot.
    std::vector<const Handle<SceneObject>*> cars;
    for (const Handle<SceneObject>& rival : rivals)
        cars.push_back(&rival);
    cars.push_back(&playerCar);
    for (size_t i = 0; i < cars.size() && i < car_dots_.size(); ++i) {
        const SceneObject* car = cars[i]->get();
        for (SceneObject* mark : {car_dots_[i].first.get(), car_dots_[i].second.get()}) {
            if (!mark)
                continue;
            mark->set_active(car && car->active_in_hierarchy());
            if (car)
                place(*mark, car->world_position());
        }
    }
}

std::optional<std::pair<glm::vec2, glm::vec2>> Minimap::read_bounds() {
    if (mapBounds.empty())
        return std::nullopt;
    const AssetSource* assets = engine().services().find<AssetSource>();
    std::optional<std::vector<std::byte>> bytes = assets ? assets->read(mapBounds) : std::nullopt;
    if (!bytes) {
        config_.report("mapBounds", "(\"" + mapBounds + "\") cannot be read");
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, which is no object, so corner()
    // turns it down too.
    const nlohmann::json bounds = nlohmann::json::parse(
        reinterpret_cast<const char*>(bytes->data()),
        reinterpret_cast<const char*>(bytes->data() + bytes->size()), nullptr, false);
    auto corner = [&](const char* name) -> std::optional<glm::vec2> {
        if (!bounds.is_object() || !bounds.contains(name) || !bounds[name].is_array() ||
            bounds[name].size() != 2 || !bounds[name][0].is_number() ||
            !bounds[name][1].is_number())
            return std::nullopt;
        return glm::vec2{bounds[name][0].get<float>(), bounds[name][1].get<float>()};
    };
    std::optional<glm::vec2> low = corner("min");
    std::optional<glm::vec2> high = corner("max");
    if (!low || !high || !(high->x > low->x) || !(high->y > low->y)) {
        config_.report("mapBounds", "(\"" + mapBounds +
                                        "\") is not {\"min\": [x, z], \"max\": [x, z]} with min "
                                        "below max");
        return std::nullopt;
    }
    return std::pair{*low, *high};
}

void Minimap::fit(glm::vec2 low, glm::vec2 high, float margin) {
    const UiLayout& own = *object().get_component<UiLayout>();
    // At least 1 unit each way, so that points sharing an x or z do not cause a division by zero.
    const glm::vec2 span = glm::max(high - low, glm::vec2{1.0f});
    const float room_x = own.size[0] - 2.0f * margin;
    const float room_y = own.size[1] - 2.0f * margin;
    // The smaller ratio fits both axes undistorted. On a 200 by 200 map with margin 12 the room is
    // 176 each way; a span of 352 by 176 gives min(0.5, 1) = 0.5, and min_ then starts 88 world
    // units lower in z, leaving 44 free on either side.
    world_to_map_ = std::min(room_x / span.x, room_y / span.y);
    margin_ = margin;
    // Centred in the map: the shorter side leaves equal room either way.
    min_ = low - glm::vec2{(room_x / world_to_map_ - span.x) / 2.0f,
                           (room_y / world_to_map_ - span.y) / 2.0f};
}

// The second component of min_ holds a world z, not a height.
std::array<float, 2> Minimap::map_point(glm::vec3 world) const {
    return {margin_ + (world.x - min_.x) * world_to_map_,
            margin_ + (world.z - min_.y) * world_to_map_};
}

SceneObject& Minimap::add_mark(const std::string& name, float size, UiColor color) {
    SceneObject& mark = object().add_child(name);
    UiLayout& layout = mark.add_component<UiLayout>();
    layout.anchor = UiAnchor::kTopLeft;
    layout.size = {size, size};
    mark.add_component<UiImage>().color = color;
    return mark;
}

void Minimap::add_car_dot(const std::string& name, float size, UiColor color) {
    // The ring is added first so the dot is drawn over it; a dot of 24 gets a ring of 32.
    SceneObject& ring = add_mark(name + " Ring", size + 2.0f * kRingWidth, kRingColor);
    SceneObject& dot = add_mark(name, size, color);
    for (SceneObject* mark : {&ring, &dot})
        mark->get_component<UiImage>()->sprite = dotSprite;
    car_dots_.emplace_back(&ring, &dot);
}

void Minimap::place(SceneObject& mark, glm::vec3 world) const {
    UiLayout* layout = mark.get_component<UiLayout>();
    if (!layout)
        return;
    const std::array<float, 2> at = map_point(world);
    // Half the size is taken off to centre the mark on its point, which also keeps ring and dot
    // concentric.
    layout->offset = {at[0] - layout->size[0] / 2.0f, at[1] - layout->size[1] / 2.0f};
}

}  // namespace lakerace
