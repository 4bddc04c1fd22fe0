// The GLSL ES 3.00 sources of the world view: lit models (sun with a shadow map, hemisphere
// ambient, fog, water, glowing brake lights), their depth from the sun, the sky, and blob
// shadows, and the effect particles.
#pragma once

#include <string>

namespace lakerace::world_shaders {

// Which of the model shaders' parts a primitive needs.
struct ModelShading {
    bool shadowed = false;  // the sun's shadow map is drawn
    bool textured = false;
    bool water = false;
    bool matte = false;   // rough and plain: lit at the corners of its triangles
    bool mirror = false;  // smooth: mirrors the sky
    int index() const {
        return (mirror ? 16 : 0) + (matte ? 8 : 0) + (shadowed ? 4 : 0) + (textured ? 2 : 0) +
               (water ? 1 : 0);
    }
    static constexpr int kCount = 32;
};
std::string model_vertex(const ModelShading& shading);
std::string model_fragment(const ModelShading& shading);
extern const char kDepthVertex[];
extern const char kDepthFragment[];
extern const char kSkyVertex[];
extern const char kSkyFragment[];
extern const char kMeadowFragment[];
extern const char kBlobVertex[];
extern const char kBlobFragment[];
extern const char kSkidVertex[];
extern const char kSkidFragment[];
extern const char kParticleVertex[];
extern const char kParticleFragment[];

}  // namespace lakerace::world_shaders
