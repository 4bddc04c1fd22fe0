/*
 * Builds short-lived particles from random draws and moves them until they expire. An emitter such
 * as smoke or spray fills in a Particle and hands it to add, which enforces the limit on how many
 * are alive; splash gets its drops by calling spray. Random values come from one shared seed_, so
 * each draw shifts the ones after it. Calls to update move the particles and make room for new
 * ones.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

namespace lakerace {

namespace {

// A small deterministic generator: the same race shows the same puffs.
float next_unit(unsigned& seed) {
    seed = seed * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at least 0
    // and below 1. From seed 1 the new seed is 1015568748, which shifts to 3967065 and gives about
    // 0.236.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void Particles::add(const Particle& particle) {
    // When the list is full the new particle is dropped and the living ones stay.
    if (particles_.size() < kMaxParticles)
        particles_.push_back(particle);
}

void Particles::smoke(const glm::vec3& where) {
    Particle puff;
    puff.position =
        where + glm::vec3(next_unit(seed_) - 0.5f, 0.1f, next_unit(seed_) - 0.5f) * 0.4f;
    // Gravity keeps its default of 0, so the puff climbs at a steady 0.6 to 1 m/s.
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
        // Each spark gets its own 9 degree slot of the circle and a random shift within the slot's
        // first half, so the ring looks uneven but has no large gaps.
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

void Particles::sparks(const glm::vec3& where, const glm::vec3& away, const glm::vec3& carried) {
    constexpr int kSparks = 6;
    for (int i = 0; i < kSparks; ++i) {
        glm::vec3 scatter(next_unit(seed_) - 0.5f, next_unit(seed_), next_unit(seed_) - 0.5f);
        Particle spark;
        spark.position = where;
        spark.velocity = carried * (0.4f + 0.4f * next_unit(seed_)) +
                         away * (2.0f + 2.0f * next_unit(seed_)) + scatter * 4.0f;
        // White-hot to orange.
        float heat = next_unit(seed_);
        spark.color = {1.0f, 0.55f + 0.4f * heat, 0.1f + 0.6f * heat * heat, 1.0f};
        spark.size = 0.18f;
        // Over the longest life of 0.6 s this takes 0.15 m off 0.18, so the size stays above 0.
        spark.growth = -0.25f;
        spark.gravity = 9.8f;
        spark.life = 0.3f + 0.3f * next_unit(seed_);
        add(spark);
    }
}

void Particles::spray(const glm::vec3& where, const glm::vec3& carried) {
    float angle = 6.2831853f * next_unit(seed_);
    float out = 1.0f + 2.0f * next_unit(seed_);
    Particle drop;
    drop.position = where;
    drop.velocity =
        carried * 0.3f +
        glm::vec3(std::cos(angle) * out, 2.5f + 3.0f * next_unit(seed_), std::sin(angle) * out);
    drop.color = {0.85f, 0.93f, 1.0f, 0.85f};
    drop.size = 0.22f;
    drop.growth = 0.2f;
    drop.gravity = 9.8f;
    drop.life = 0.6f + 0.3f * next_unit(seed_);
    add(drop);
}

void Particles::splash(const glm::vec3& where, const glm::vec3& carried) {
    constexpr int kDrops = 24;
    // Drops and foam count against the same limit; the foam is added last, so it is lost first
    // when room runs short.
    for (int i = 0; i < kDrops; ++i)
        spray(where, carried);
    Particle foam;
    foam.position = where + glm::vec3(0.0f, 0.1f, 0.0f);
    foam.velocity = carried * 0.2f;
    foam.color = {0.95f, 0.97f, 1.0f, 0.5f};
    foam.size = 0.6f;
    foam.growth = 1.4f;
    foam.life = 0.8f + 0.3f * next_unit(seed_);
    add(foam);
}

void Particles::update(float dt) {
    for (Particle& particle : particles_) {
        particle.age += dt;
        // Velocity changes before position, so the move already includes this step's gravity.
        particle.velocity.y -= particle.gravity * dt;
        particle.position += particle.velocity * dt;
        particle.size += particle.growth * dt;
    }
    // Erasing after ageing leaves only particles with age below life, so their fade() is above 0.
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.age >= particle.life; });
}

}  // namespace lakerace
