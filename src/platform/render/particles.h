// Short-lived puffs the world view draws as soft round billboards: wheel smoke that rises,
// grows and fades, dust that hangs low, gold sparkles that burst outwards and fall, hot sparks
// off a scrape and water thrown up by a wheel in the lake. No GL; the world renderer emits them
// from what the cars and rings do and draws what is alive.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace lakerace {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.5f;     // m across
    float growth = 0.0f;   // m per second
    float gravity = 0.0f;  // m/s² downwards
    float age = 0.0f;
    float life = 1.0f;  // seconds

    // 1 when new, falling to 0 at the end of its life.
    float fade() const { return 1.0f - age / life; }
};

class Particles {
  public:
    // A grey puff of tyre smoke at `where`.
    void smoke(const glm::vec3& where);
    // A low puff of dust thrown up off the grass or sand, in the ground's `tint`; it settles
    // back sooner than smoke.
    void dust(const glm::vec3& where, const glm::vec4& tint);
    // A ring of gold sparks bursting from `where`, carried along at `carried` (the velocity of
    // the car that took the ring, so the player sees the burst around the car).
    void sparkle(const glm::vec3& where, const glm::vec3& carried = glm::vec3(0.0f));
    // A few hot sparks flung from a scrape at `where`, off the surface facing `away` and along
    // with the car's velocity `carried`; they are gone within half a second.
    void sparks(const glm::vec3& where, const glm::vec3& away, const glm::vec3& carried);
    // A crown of water drops thrown up from `where` on the lake as a wheel moving at `carried`
    // meets it, over a low white puff of foam.
    void splash(const glm::vec3& where, const glm::vec3& carried);
    // One drop of the spray a wheel moving through the water at `carried` throws up.
    void spray(const glm::vec3& where, const glm::vec3& carried);
    // Moves and ages every particle by `dt` seconds, dropping those past their life.
    void update(float dt);

    const std::vector<Particle>& alive() const { return particles_; }

  private:
    static constexpr size_t kMaxParticles = 600;
    void add(const Particle& particle);

    std::vector<Particle> particles_;
    unsigned seed_ = 1;
};

}  // namespace lakerace
