#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

namespace lakerace {

namespace {

// A small deterministic generator: the same race shows the same puffs.
float next_unit(unsigned& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void Particles::add(const Particle& particle) {
    if (particles_.size() < kMaxParticles)
        particles_.push_back(particle);
}

void Particles::smoke(const glm::vec3& where) {
    Particle puff;
    puff.position =
        where + glm::vec3(next_unit(seed_) - 0.5f, 0.1f, next_unit(seed_) - 0.5f) * 0.4f;
    puff.velocity = {next_unit(seed_) - 0.5f, 0.6f + 0.4f * next_unit(seed_),
                     next_unit(seed_) - 0.5f};
    puff.color = {0.82f, 0.82f, 0.8f, 0.55f};
    puff.size = 0.5f;
    puff.growth = 1.6f;
    puff.life = 0.9f + 0.4f * next_unit(seed_);
    add(puff);
}

void Particles::dust(const glm::vec3& where, const glm::vec4& tint) {
    Particle puff;
    puff.position =
        where + glm::vec3(next_unit(seed_) - 0.5f, 0.0f, next_unit(seed_) - 0.5f) * 0.5f;
    puff.velocity = {(next_unit(seed_) - 0.5f) * 1.5f, 0.8f + 0.6f * next_unit(seed_),
                     (next_unit(seed_) - 0.5f) * 1.5f};
    puff.color = tint;
    puff.size = 0.4f;
    puff.growth = 1.1f;
    puff.gravity = 1.2f;
    puff.life = 0.6f + 0.3f * next_unit(seed_);
    add(puff);
}

void Particles::sparkle(const glm::vec3& where, const glm::vec3& carried) {
    constexpr int kSparks = 40;
    for (int i = 0; i < kSparks; ++i) {
        float angle = 6.2831853f * (static_cast<float>(i) + next_unit(seed_) * 0.5f) / kSparks;
        float out = 3.0f + 2.0f * next_unit(seed_);
        Particle spark;
        spark.position = where;
        spark.velocity = carried + glm::vec3(std::cos(angle) * out, 1.5f + 3.5f * next_unit(seed_),
                                             std::sin(angle) * out);
        spark.color = {1.0f, 0.8f + 0.15f * next_unit(seed_), 0.3f, 1.0f};
        spark.size = 0.3f;
        spark.growth = -0.15f;  // shrinks as it fades, like a dying spark
        spark.gravity = 6.0f;
        spark.life = 0.9f + 0.4f * next_unit(seed_);
        add(spark);
    }
}

void Particles::update(float dt) {
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity.y -= particle.gravity * dt;
        particle.position += particle.velocity * dt;
        particle.size += particle.growth * dt;
    }
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.age >= particle.life; });
}

}  // namespace lakerace
