// The GLSL ES 3.00 sources of the world view: lit models (sun with a shadow map, hemisphere
// ambient, fog, water, glowing brake lights), their depth from the sun, the sky, and blob
// shadows, and the effect particles.
#pragma once

#include <string>

namespace lakerace::world_shaders {

extern const char kModelVertex[];
// Which of the model fragment shader's parts a primitive needs.
struct ModelShading {
    bool shadowed = false;  // the sun's shadow map is drawn
    bool textured = false;
    bool water = false;
    int index() const { return (shadowed ? 4 : 0) + (textured ? 2 : 0) + (water ? 1 : 0); }
    static constexpr int kCount = 8;
};
std::string model_fragment(const ModelShading& shading);
extern const char kDepthVertex[];
extern const char kDepthFragment[];
extern const char kSkyVertex[];
extern const char kSkyFragment[];
extern const char kBlobVertex[];
extern const char kBlobFragment[];
extern const char kSkidVertex[];
extern const char kSkidFragment[];
extern const char kParticleVertex[];
extern const char kParticleFragment[];

}  // namespace lakerace::world_shaders
