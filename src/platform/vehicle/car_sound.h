// What a car sounds like: its engine, synthesised from its speed and throttle (its character
// set by the fields below), its tyres squealing as it slides, and a thud when it hits something,
// louder the harder. It sounds from the car's place, so rivals are heard where they are. Like
// CarTuning it serves the CarController on its own object or its parent's.
#pragma once

#include <glm/glm.hpp>

#include "platform/audio/engine_synth.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"

namespace lakerace {

class CarController;

class CarSound final : public Component {
  public:
    // The engine: cylinders, the rev range in rpm, the exhaust note in Hz, and how rough (0
    // even to 1) and bright (0 dull to 1 buzzy) it sounds.
    int cylinders = EngineVoice{}.cylinders;
    float idleRpm = EngineVoice{}.idle_rpm;
    float maxRpm = EngineVoice{}.max_rpm;
    float exhaustNote = EngineVoice{}.resonance_hz;
    float roughness = EngineVoice{}.roughness;
    float brightness = EngineVoice{}.brightness;
    float volume = 1.0f;
    SoundRef squealClip{"audio/tyre_squeal.wav"};
    SoundRef impactClip{"audio/impact.wav"};

    // How high the engine revs, 0 (idle) to 1 (the limiter), at `speed_share` of the car's top
    // speed: four gears, each starting a little higher than the last, and a rev under throttle.
    static float engine_revs(float speed_share, float throttle);
    EngineVoice voice() const;

  protected:
    void on_update() override;

  private:
    CarController* car() const;
    void listen_for_impact(const CarController& car, glm::vec3 velocity, glm::vec3 position);

    glm::vec3 last_velocity_{0.0f};
    glm::vec3 last_position_{0.0f};
    double last_impact_ = -1.0;
    bool reported_ = false;
    bool moving_ = false;
};

}  // namespace lakerace
