// Dark rubber left on the road where a wheel slides or locks: each wheel's trail is a run of
// short strips laid from where it was to where it is, which stay for `kLife` seconds and fade
// out over the last of them. The oldest strips give way once `kMaxStrips` are down. No GL; the
// world renderer lays the trails from what the cars do and draws `vertices()`.
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace lakerace {

class SkidMarks {
  public:
    static constexpr float kLife = 20.0f;     // seconds a strip stays
    static constexpr float kFade = 6.0f;      // the last seconds, over which it fades
    static constexpr float kWidth = 0.22f;    // m, a tyre's print
    static constexpr float kMinStep = 0.25f;  // m a wheel moves before its trail grows
    static constexpr size_t kMaxStrips = 1200;

    // Wheel `wheel` (any key that stays the same for one wheel) touches the road at `where`
    // and is marking it this frame; a wheel not marked in a frame starts a new trail next time.
    void mark(const void* wheel, const glm::vec3& where);
    // Ages every strip by `dt` seconds and ends the trails no wheel marked since the last call.
    void update(float dt);

    // Two triangles a strip: x, y, z and opacity per vertex.
    const std::vector<glm::vec4>& vertices();
    size_t strips() const { return strips_.size(); }

  private:
    struct Strip {
        glm::vec3 from, to;
        float age = 0.0f;
    };
    struct Trail {
        glm::vec3 last{0.0f};
        bool marked = false;  // marked this frame
    };
    std::deque<Strip> strips_;  // oldest first
    std::unordered_map<const void*, Trail> trails_;
    std::vector<glm::vec4> vertices_;
};

}  // namespace lakerace
