// A car engine synthesised sample by sample: a four-stroke firing pulse train at the engine's
// speed, each firing ringing the exhaust's resonance, rougher and brighter under throttle. A
// voice's cylinders, rev range and tone tell one engine from another (content sets them per
// car).
#pragma once

#include <cstdint>

namespace lakerace {

// By default a plain buzzy four.
struct EngineVoice {
    int cylinders = 4;
    float idle_rpm = 900.0f;
    float max_rpm = 6800.0f;
    float resonance_hz = 430.0f;  // the exhaust note each firing rings
    float roughness = 0.2f;       // 0 smooth to 1: how much firings differ in strength
    float brightness = 0.6f;      // 0 dull to 1 buzzy: the harmonic content
};

class EngineSynth {
  public:
    EngineSynth(const EngineVoice& voice, uint32_t seed);

    // Where the engine is heading: `revs` 0 (idle) to 1 (the limiter), `throttle` 0 to 1.
    // It eases there over a few hundredths of a second, as a real engine would.
    void set(float revs, float throttle);
    // The firing frequency now, in Hz.
    float firing_hz() const;
    // The next sample at `rate` frames per second.
    float next(int rate);

  private:
    float random01();

    EngineVoice voice_;
    float target_revs_ = 0.0f;
    float target_throttle_ = 0.0f;
    float revs_ = 0.0f;
    float throttle_ = 0.0f;
    double phase_ = 0.0;  // within one firing interval, 0..1
    int cylinder_ = 0;
    float pop_ = 0.0f;  // the ring of the last firing
    float pop_strength_ = 1.0f;
    double ring_phase_ = 0.0;
    float smoothed_ = 0.0f;
    float rush_ = 0.0f;
    uint32_t noise_;
};

}  // namespace lakerace
