// The GLSL ES 3.00 sources of the world view: lit models (sun with a shadow map, hemisphere
// ambient, fog, water, glowing brake lights), their depth from the sun, the sky, and blob
// shadows, and the effect particles.
#pragma once

namespace lakerace::world_shaders {

extern const char kModelVertex[];
extern const char kModelFragment[];
extern const char kDepthVertex[];
extern const char kDepthFragment[];
extern const char kSkyVertex[];
extern const char kSkyFragment[];
extern const char kBlobVertex[];
extern const char kBlobFragment[];
extern const char kParticleVertex[];
extern const char kParticleFragment[];

}  // namespace lakerace::world_shaders
