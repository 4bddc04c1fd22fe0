// Effect particles: smoke rises and grows, sparks burst out and fall, scrape sparks fly off the
// wall, a splash throws drops up round a wheel, and all are gone after their life; a flood of
// emits stays within the cap.
#include "platform/render/particles.h"

#include <gtest/gtest.h>

namespace lakerace::testing {
namespace {

TEST(ParticlesTest, SmokeRisesAndGrowsThenIsGone) {
    Particles particles;
    particles.smoke({0, 0, 0});
    ASSERT_EQ(particles.alive().size(), 1u);
    Particle start = particles.alive()[0];
    particles.update(0.5f);
    ASSERT_EQ(particles.alive().size(), 1u);
    EXPECT_GT(particles.alive()[0].position.y, start.position.y);
    EXPECT_GT(particles.alive()[0].size, start.size);
    EXPECT_LT(particles.alive()[0].fade(), 1.0f);
    particles.update(1.0f);
    EXPECT_TRUE(particles.alive().empty());
}

// Dust keeps the ground's colour and falls back: it peaks lower than smoke and is gone first.
TEST(ParticlesTest, DustWearsItsTintAndSettlesBeforeSmoke) {
    Particles particles;
    const glm::vec4 sand(0.8f, 0.7f, 0.5f, 0.5f);
    particles.dust({0, 0, 0}, sand);
    particles.smoke({5, 0, 0});
    ASSERT_EQ(particles.alive().size(), 2u);
    EXPECT_EQ(particles.alive()[0].color, sand);
    float dust_top = 0.0f, smoke_top = 0.0f;
    for (int i = 0; i < 12; ++i) {
        particles.update(0.05f);
        for (const Particle& puff : particles.alive())
            (puff.position.x < 2.5f ? dust_top : smoke_top) =
                std::max(puff.position.x < 2.5f ? dust_top : smoke_top, puff.position.y);
    }
    EXPECT_LT(dust_top, smoke_top);
    particles.update(0.4f);
    ASSERT_EQ(particles.alive().size(), 1u) << "the dust settled, the smoke still hangs";
    EXPECT_GT(particles.alive()[0].position.x, 2.5f);
}

TEST(ParticlesTest, SparksBurstOutwardsFallAndTheCountIsCapped) {
    Particles particles;
    particles.sparkle({10, 2, 0});
    ASSERT_FALSE(particles.alive().empty());
    for (int i = 0; i < 4; ++i)
        particles.update(0.1f);
    float lowest = 1e9f;
    for (const Particle& spark : particles.alive()) {
        EXPECT_GT(glm::distance(glm::vec2(spark.position.x, spark.position.z), glm::vec2(10, 0)),
                  1.0f);
        lowest = std::min(lowest, spark.velocity.y);
    }
    EXPECT_LT(lowest, 2.0f) << "gravity slows them";
    for (int i = 0; i < 2000; ++i)
        particles.smoke({0, 0, 0});
    EXPECT_LE(particles.alive().size(), 600u);
}

// A burst from a ring the car drives through goes along with the car, spreading around it,
// instead of being left behind the chase camera.
TEST(ParticlesTest, SparksCarriedByACarStayAroundIt) {
    Particles particles;
    const glm::vec3 car_velocity(30.0f, 0.0f, 0.0f);
    particles.sparkle({0, 1, 0}, car_velocity);
    ASSERT_FALSE(particles.alive().empty());
    particles.update(0.5f);
    glm::vec3 car = car_velocity * 0.5f + glm::vec3(0, 1, 0);
    for (const Particle& spark : particles.alive()) {
        float from_car =
            glm::distance(glm::vec2(spark.position.x, spark.position.z), glm::vec2(car.x, car.z));
        EXPECT_GT(from_car, 1.0f) << "spread out";
        EXPECT_LT(from_car, 4.0f) << "still around the car";
    }
}

// Sparks off a wall the car scrapes along (its face towards -x) never fly into it, go along with
// the car and are gone within moments.
TEST(ParticlesTest, ScrapeSparksFlyOffTheWallWithTheCarAndDieQuickly) {
    Particles particles;
    const glm::vec3 away(-1.0f, 0.0f, 0.0f);
    for (int frame = 0; frame < 10; ++frame)
        particles.sparks({0, 0.5f, 0}, away, {0.0f, 0.0f, 20.0f});
    ASSERT_FALSE(particles.alive().empty());
    for (const Particle& spark : particles.alive()) {
        EXPECT_GE(glm::dot(spark.velocity, away), 0.0f);
        EXPECT_GT(spark.velocity.z, 0.0f);
    }
    particles.update(0.6f);
    EXPECT_TRUE(particles.alive().empty());
}

// A wheel meeting the water throws drops up and out on every side of it over a puff of foam that
// stays on the water; the spray while it drives on is a drop at a time.
TEST(ParticlesTest, ASplashThrowsACrownOfDropsOverFoamAndTheSprayADropAtATime) {
    Particles particles;
    particles.splash({0, 0, 0}, {0, 0, 0});
    for (int frame = 0; frame < 5; ++frame)
        particles.update(0.05f);
    int sides[4] = {};
    int foam = 0;
    for (const Particle& particle : particles.alive()) {
        if (particle.gravity == 0.0f) {
            ++foam;
            EXPECT_LT(particle.position.y, 0.5f);
            continue;
        }
        EXPECT_GT(particle.position.y, 0.2f) << "thrown up";
        ++sides[(particle.position.x > 0 ? 1 : 0) + (particle.position.z > 0 ? 2 : 0)];
    }
    EXPECT_EQ(foam, 1);
    for (int side : sides)
        EXPECT_GT(side, 0) << "a crown all round";
    size_t before = particles.alive().size();
    particles.spray({0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(particles.alive().size(), before + 1);
    particles.update(1.5f);
    EXPECT_TRUE(particles.alive().empty());
}

}  // namespace
}  // namespace lakerace::testing
