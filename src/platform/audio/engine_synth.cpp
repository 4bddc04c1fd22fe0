#include "platform/audio/engine_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lakerace {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The intake noise is all below about this.
constexpr float kRushHz = 700.0f;
// Seconds the engine takes to follow a change of revs or throttle.
constexpr float kFollowSeconds = 0.06f;

}  // namespace

EngineSynth::EngineSynth(const EngineVoice& voice, uint32_t seed)
    : voice_(voice), noise_(seed | 1u) {
    voice_.cylinders = std::clamp(voice_.cylinders, 1, 16);
}

void EngineSynth::set(float revs, float throttle) {
    target_revs_ = std::clamp(revs, 0.0f, 1.0f);
    target_throttle_ = std::clamp(throttle, 0.0f, 1.0f);
}

float EngineSynth::firing_hz() const {
    float rpm = voice_.idle_rpm + (voice_.max_rpm - voice_.idle_rpm) * revs_;
    // A four-stroke engine fires each cylinder once every two turns.
    return rpm / 60.0f * static_cast<float>(voice_.cylinders) / 2.0f;
}

float EngineSynth::random01() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 24);
}

float EngineSynth::next(int rate) {
    float follow = 1.0f / (kFollowSeconds * static_cast<float>(rate));
    revs_ += (target_revs_ - revs_) * follow;
    throttle_ += (target_throttle_ - throttle_) * follow;

    float hz = firing_hz();
    phase_ += hz / static_cast<float>(rate);
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
        cylinder_ = (cylinder_ + 1) % voice_.cylinders;
        // Cylinders differ a little for good (a fixed imbalance) and every firing by chance.
        float imbalance = cylinder_ % 2 == 0 ? 1.0f : 1.0f - 0.5f * voice_.roughness;
        pop_strength_ = imbalance * (1.0f - voice_.roughness * random01());
        pop_ = 1.0f;
        ring_phase_ = 0.0;
    }
    // Each ring dies away before the next firing, so the pulses stay apart at high revs.
    float ring_seconds = std::min(0.008f, 0.7f / hz);
    pop_ *= std::exp(-1.0f / (ring_seconds * static_cast<float>(rate)));
    ring_phase_ += voice_.resonance_hz / static_cast<float>(rate);
    float ring = pop_ * pop_strength_ * std::sin(kTwoPi * static_cast<float>(ring_phase_));

    float angle = kTwoPi * static_cast<float>(phase_);
    float body = std::sin(angle) + 0.5f * voice_.brightness * std::sin(2.0f * angle);
    // The intake's rush: noise kept low and dark, so full throttle roars rather than hisses.
    float white = (random01() * 2.0f - 1.0f) * (0.03f + 0.09f * throttle_);
    rush_ += (white - rush_) * (1.0f - std::exp(-kTwoPi * kRushHz / static_cast<float>(rate)));
    float noise = 3.0f * rush_;
    float load = 0.55f + 0.45f * throttle_;
    float raw = (0.6f * body + (0.4f + 0.3f * throttle_) * ring) * load + noise;

    // Throttle opens the tone up; off throttle the engine sounds muffled.
    float cutoff = 600.0f + 3400.0f * (0.4f * voice_.brightness + 0.6f * throttle_);
    float a = 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(rate));
    smoothed_ += (raw - smoothed_) * a;
    return 0.45f * smoothed_;
}

}  // namespace lakerace
