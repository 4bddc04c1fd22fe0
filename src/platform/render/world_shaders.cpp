/*
 * Holds the GLSL ES 3.00 source for models, the sun's depth pass, the sky and meadow, blob
 * shadows, skid marks and particles. The model shaders are put together at run time: a
 * ModelShading chooses defines that switch parts of one vertex and one fragment body on or off.
 * The other shaders are complete constants, ready to compile as they stand. One set of light
 * constants is shared, so fogged models and the far meadow fade to the same kHorizon colour that
 * the sky starts from at eye level.
 */
#include "platform/render/world_shaders.h"

#include <string>

namespace lakerace::world_shaders {

// The light and sky every shader agrees on.
#define LAKERACE_LIGHT                                                 \
    "const vec3 kSunDirection = normalize(vec3(-0.45, 0.75, 0.35));\n" \
    "const vec3 kSunColor = vec3(1.0, 0.95, 0.85);\n"                  \
    "const vec3 kZenith = vec3(0.25, 0.48, 0.85);\n"                   \
    "const vec3 kHorizon = vec3(0.72, 0.82, 0.92);\n"                  \
    "const vec3 kGround = vec3(0.33, 0.30, 0.24);\n"

// The macro's text as an array, for with_defines to append at run time. The sky and meadow shaders
// use the macro itself, since only adjacent literals join into one constant at compile time.
const char kLight[] = LAKERACE_LIGHT;

// How the sun and the sky light a surface of unit normal `n` seen along unit `to_eye`, in three
// parts: `lit` and `sun` multiply the surface's colour (`sun` only where the sun reaches it),
// `shine` is the sun's highlight added where it reaches.
const char kSurfaceLight[] = R"(
void surface_light(vec3 n, vec3 to_eye, float roughness, float metallic, out vec3 lit, out vec3 sun,
                   out vec3 shine) {
    float dull = 1.0 - 0.5 * metallic;
    lit = mix(kGround, mix(kHorizon, kZenith, 0.5), n.y * 0.5 + 0.5) * 0.55 * dull;
    sun = kSunColor * max(dot(n, kSunDirection), 0.0) * dull;
    vec3 half_way = normalize(kSunDirection + to_eye);
    float power = exp2(10.0 * (1.0 - roughness) + 1.0);
    shine = kSunColor * pow(max(dot(n, half_way), 0.0), power) * (1.0 - roughness)
          * mix(0.25, 1.0, metallic);
}
)";

// Compiled once per kind of shading (ModelShading), like the fragment shader below. A MATTE
// surface (rough, no mirrored sky) is lit at its corners: its light and fog change slowly over
// a triangle, so only its image and the sun's shadow are read per pixel.
const char kModelVertexBody[] = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_column0;
layout(location = 4) in vec4 i_column1;
layout(location = 5) in vec4 i_column2;
layout(location = 6) in vec4 i_column3;
layout(location = 7) in vec4 i_livery;
layout(location = 8) in vec4 i_extra;  // x brake glow; y toward 1 the model fades out (a ghost)
layout(location = 9) in vec4 a_color;
uniform mat4 u_view_projection;
uniform mat4 u_light_matrix;
uniform vec4 u_base_color;
uniform int u_role;  // 0 plain, 1 body, 2 brake light
#ifdef SHADOWED
out vec4 v_light;
#endif
#ifdef TEXTURED
out vec2 v_uv;
#endif
out vec4 v_base;  // the material's colour with the vertex's and the livery
#ifdef MATTE
uniform vec3 u_camera;
uniform float u_fog_density;
uniform float u_roughness;
uniform float u_metallic;
uniform bool u_two_sided;
out vec3 v_lit;
out vec3 v_sun;
out vec3 v_shine;
out float v_fog;
#else
out vec3 v_world;
out vec3 v_normal;
out float v_glow;
out float v_fade;
#endif
void main() {
    mat4 model = mat4(i_column0, i_column1, i_column2, i_column3);
    vec4 world = model * vec4(a_position, 1.0);
    v_base = u_base_color * a_color;
    if (u_role == 1 && i_livery.a > 0.0)
        v_base.rgb = i_livery.rgb;
#ifdef SHADOWED
    v_light = u_light_matrix * world;
#endif
#ifdef TEXTURED
    v_uv = a_uv;
#endif
#ifdef MATTE
    vec3 n = normalize(mat3(model) * a_normal);
    vec3 to_eye = normalize(u_camera - world.xyz);
    if (u_two_sided && dot(n, to_eye) < 0.0)
        n = -n;  // the face the camera sees
    surface_light(n, to_eye, u_roughness, u_metallic, v_lit, v_sun, v_shine);
    if (u_role == 2)
        v_lit += 2.5 * i_extra.x;
    v_fog = 1.0 - exp(-u_fog_density * length(u_camera - world.xyz));
    v_base.a *= 1.0 - i_extra.y;
#else
    v_world = world.xyz;
    v_normal = mat3(model) * a_normal;
    v_glow = i_extra.x;
    v_fade = i_extra.y;
#endif
    gl_Position = u_view_projection * world;
}
)";

// SHADOWED reads the sun's shadow map, TEXTURED the material's image, WATER makes its own
// waves, so no pixel runs a branch it never takes.
const char kModelFragmentBody[] = R"(
#ifdef SHADOWED
in vec4 v_light;
uniform highp sampler2DShadow u_shadow_map;
#endif
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
in vec4 v_base;  // faded with the model when MATTE
uniform vec3 u_emissive;
#ifdef MATTE
in vec3 v_lit;
in vec3 v_sun;
in vec3 v_shine;
in float v_fog;
#else
in vec3 v_world;
in vec3 v_normal;
in float v_glow;
in float v_fade;  // 0 solid; toward 1 the model fades out (a ghost car)
uniform float u_roughness;
uniform float u_metallic;
uniform int u_role;
uniform vec3 u_camera;
uniform float u_time;
uniform float u_fog_density;
#endif
out vec4 frag_color;

float sun_visibility() {
#ifdef SHADOWED
    vec3 at = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (at.x <= 0.0 || at.x >= 1.0 || at.y <= 0.0 || at.y >= 1.0 || at.z >= 1.0)
        return 1.0;
    return texture(u_shadow_map, vec3(at.xy, at.z - 0.0015));
#else
    return 1.0;
#endif
}

#ifdef WATER
// One wave's slope: `height` times the wave's gradient, faded out where it is finer than a
// pixel covers (far off, or seen at a glance), so the far lake does not shimmer into stripes.
vec2 wave_slope(vec2 p, vec2 k, float height, float speed, float footprint) {
    float fade = clamp(1.5 - length(k) * footprint, 0.0, 1.0);
    return height * fade * cos(dot(p, k) + u_time * speed) * k;
}

// Two crossing swells and a ripple, moving with time.
vec3 water_normal(vec2 p) {
    float footprint = length(fwidth(p));  // metres of water under one pixel
    vec2 slope = wave_slope(p, vec2(0.21, 0.13), 0.05, 1.1, footprint)
               + wave_slope(p, vec2(-0.17, 0.29), 0.04, 1.7, footprint)
               + wave_slope(p, vec2(0.9, -0.6), 0.02, 2.9, footprint);
    return normalize(vec3(-slope.x * 8.0, 1.0, -slope.y * 8.0));
}
#endif

void main() {
    vec4 base = v_base;
#ifdef TEXTURED
    base *= texture(u_texture, v_uv);
#endif
    float visible = sun_visibility();
#if defined(MATTE)
    vec3 color = base.rgb * (v_lit + v_sun * visible) + v_shine * visible + u_emissive;
    frag_color = vec4(mix(color, kHorizon, v_fog), base.a);
#else
    vec3 to_eye = normalize(u_camera - v_world);
#if defined(WATER)
    vec3 n = water_normal(v_world.xz);
    vec3 half_way = normalize(kSunDirection + to_eye);
    float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, to_eye), 0.0), 5.0);
    vec3 sky = mix(kHorizon, kZenith, clamp(reflect(-to_eye, n).y * 2.0, 0.0, 1.0));
    vec3 color = mix(base.rgb * (0.35 + 0.5 * visible), sky, fresnel)
               + kSunColor * pow(max(dot(n, half_way), 0.0), 400.0) * 4.0 * visible;
    float alpha = 1.0;
#else
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 lit, sun, shine;
    surface_light(n, to_eye, u_roughness, u_metallic, lit, sun, shine);
    vec3 color = base.rgb * (lit + sun * visible) + shine * visible;
    // Paint, glass and chrome mirror the sky over a dark horizon line, more at a glancing look.
#ifdef MIRROR
    {
        vec3 mirrored = reflect(-to_eye, n);
        vec3 sky = mirrored.y > 0.0 ? mix(kHorizon, kZenith, sqrt(mirrored.y))
                                    : mix(kGround * 0.6, kGround, clamp(-mirrored.y * 3.0, 0.0, 1.0));
        float glance = pow(1.0 - max(dot(n, to_eye), 0.0), 4.0);
        float gloss = (0.5 - u_roughness) * 2.0;
        float mirror = gloss * mix(0.08 + 0.55 * glance, 0.5 + 0.3 * glance, u_metallic);
        color = mix(color, sky * (0.55 + 0.45 * visible), mirror);
        base.a = max(base.a, mirror * 0.9);
    }
#endif
    float alpha = base.a;
#endif
    color += u_emissive;
    if (u_role == 2)
        color += base.rgb * v_glow * 2.5;
    float fog = 1.0 - exp(-u_fog_density * length(u_camera - v_world));
    frag_color = vec4(mix(color, kHorizon, fog), alpha * (1.0 - v_fade));
#endif
}
)";

namespace {

// Builds one stage's source. Both stages of a program must be built from the same shading: the
// defines also choose the varyings, and a fragment input that the vertex stage does not write,
// such as v_lit under MATTE, stops the program from linking.
std::string with_defines(const ModelShading& shading, const char* body) {
    // The version line has to come first in a shader, which is why the bodies carry none. Fragment
    // shaders have no default float precision and default to mediump int, while vertex shaders
    // default to highp int; without the int line, u_role would differ in precision between the
    // stages and fail to link.
    std::string source = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // Without this, sun_visibility() is 1.0 everywhere. With it, light clip space is mapped to
    // 0..1 (an x of 0.2 reads the map at 0.6), and a point outside the map counts as sunlit. The
    // 0.0015 taken off the depth keeps a surface from shadowing itself. The lookup needs a depth
    // texture with comparison turned on.
    if (shading.shadowed)
        source += "#define SHADOWED\n";
    // The image multiplies v_base, alpha included, after a livery has replaced the body's colour,
    // so it still tints a painted car.
    if (shading.textured)
        source += "#define TEXTURED\n";
    // Not to be combined with matte: wave_slope reads u_time, which is declared only without
    // MATTE. Each wave fades by its own length: the ripple (0.9, -0.6), of length 1.08, is down to
    // 0.42 at 1 m of water per pixel and gone by 1.4 m, while the swell (0.21, 0.13) lasts to
    // about 6 m. Water ignores the base alpha and any mirror define.
    if (shading.water)
        source += "#define WATER\n";
    // Moves surface_light and the fog to the vertex stage, where gl_FrontFacing does not exist;
    // two-sided surfaces turn their normal toward the camera by a dot product instead. The brake
    // glow is added to v_lit, which the pixel multiplies by the base colour, so it comes out as in
    // the per-pixel path. A mirror define has no effect here.
    if (shading.matte)
        source += "#define MATTE\n";
    // Meant for roughness up to 0.5, as gloss turns negative beyond that. At roughness 0.1 gloss
    // is 0.8, so a non-metal mirrors 0.064 of the sky seen straight on and 0.504 at a grazing
    // look. Alpha is raised to 0.9 of that share, so reflections still show on nearly clear glass.
    if (shading.mirror)
        source += "#define MIRROR\n";
    // GLSL needs names declared before use: kSurfaceLight reads the constants in kLight, and the
    // bodies call surface_light. Its highlight exponent runs from 2048 at roughness 0 down to 2 at
    // roughness 1, where the highlight's strength is also 0.
    return source + kLight + kSurfaceLight + body;
}

}  // namespace

// Locations 3 to 6 take the instance's matrix, one column each. Normals go through mat3(model),
// which keeps their direction right for rotation and uniform scale.
std::string model_vertex(const ModelShading& shading) {
    return with_defines(shading, kModelVertexBody);
}

// Fog grows with distance from the camera as 1 - exp(-density * distance): a density of 0.01 at
// 100 m hides 63% of the surface's colour. Emissive light is added before the fog, so it fades
// too.
std::string model_fragment(const ModelShading& shading) {
    return with_defines(shading, kModelFragmentBody);
}

// Reads position and matrix columns at the same locations as the model vertex shader, so one
// vertex layout can serve both. No image or alpha is read: whatever is drawn here casts a solid
// shadow.
const char kDepthVertex[] = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_column0;
layout(location = 4) in vec4 i_column1;
layout(location = 5) in vec4 i_column2;
layout(location = 6) in vec4 i_column3;
uniform mat4 u_light_matrix;
void main() {
    mat4 model = mat4(i_column0, i_column1, i_column2, i_column3);
    gl_Position = u_light_matrix * model * vec4(a_position, 1.0);
}
)";

// Empty because depth is written without it, but an ES program does not link without a fragment
// shader.
const char kDepthFragment[] = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The screen's part above or below the horizon (sky_horizon.h) at the far plane; each pixel
// looks along its own ray.
const char kSkyVertex[] = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
uniform mat4 u_inverse_view_projection;
out vec3 v_ray;
void main() {
    vec4 far = u_inverse_view_projection * vec4(a_corner, 1.0, 1.0);
    vec4 near = u_inverse_view_projection * vec4(a_corner, -1.0, 1.0);
    v_ray = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(a_corner, 1.0, 1.0);
}
)";

// Value noise in 0..1: each grid corner gets a repeatable hash, and a point blends its four
// corners with a smooth curve. At (2.5, 3.0) that is the mean of the hashes at (2, 3) and (3, 3).
// Neighbouring cells share corners, so no seams show. The large factor in hash() needs highp
// floats, which both users declare.
#define LAKERACE_NOISE                                                      \
    "float hash(vec2 p) {\n"                                                \
    "    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);\n"     \
    "}\n"                                                                   \
    "float noise(vec2 p) {\n"                                               \
    "    vec2 i = floor(p);\n"                                              \
    "    vec2 f = fract(p);\n"                                              \
    "    f = f * f * (3.0 - 2.0 * f);\n"                                    \
    "    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x),\n"             \
    "               mix(hash(i + vec2(0, 1)), hash(i + 1.0), f.x), f.y);\n" \
    "}\n"

// Above the horizon: the sky's blue, the sun and drifting clouds. The clouds fade out toward
// the horizon (where they would crowd into stripes) and are gone below 0.02 of a rise.
const char kSkyFragment[] =
    "#version 300 es\nprecision highp float;\n" LAKERACE_LIGHT LAKERACE_NOISE R"(
in vec3 v_ray;
uniform float u_time;
out vec4 frag_color;
void main() {
    vec3 ray = normalize(v_ray);
    float up = max(ray.y, 0.0);
    vec3 color = mix(kHorizon, kZenith, pow(up, 0.6));
    float sun = max(dot(ray, kSunDirection), 0.0);
    color += kSunColor * (pow(sun, 900.0) * 3.0 + pow(sun, 12.0) * 0.25);
    vec2 p = ray.xz / max(ray.y, 0.02) * 1.5 + vec2(u_time * 0.01, 0.0);
    float c = noise(p) * 0.55 + noise(p * 2.3) * 0.3 + noise(p * 5.1) * 0.15;
    float cover = smoothstep(0.5, 0.8, c) * smoothstep(0.02, 0.25, ray.y);
    frag_color = vec4(mix(color, vec3(1.0) * (0.85 + 0.15 * c), cover * 0.85), 1.0);
}
)";

// Below the horizon, where no model covers it: a meadow at height 0 stretching away into the
// haze.
const char kMeadowFragment[] =
    "#version 300 es\nprecision highp float;\n" LAKERACE_LIGHT LAKERACE_NOISE R"(
in vec3 v_ray;
uniform vec3 u_camera;
uniform float u_fog_density;
out vec4 frag_color;
void main() {
    vec3 ray = normalize(v_ray);
    float distance = u_camera.y > 0.0 ? u_camera.y / max(-ray.y, 1e-6) : 1e5;
    vec2 p = u_camera.xz + ray.xz * distance;
    vec3 grass = vec3(0.24, 0.42, 0.16) * (0.8 + 0.25 * noise(p * 0.35) + 0.1 * noise(p * 3.0));
    grass *= 0.55 + 0.45 * kSunDirection.y;
    frag_color = vec4(mix(grass, kHorizon, 1.0 - exp(-u_fog_density * distance)), 1.0);
}
)";

#undef LAKERACE_NOISE

// A soft dark disc on the ground under a car, where the sun's shadow map is off.
const char kBlobVertex[] = R"(#version 300 es
uniform mat4 u_view_projection;
uniform mat4 u_model;
out vec2 v_at;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1) * 2.0 - 1.0, float((gl_VertexID >> 1) & 1) * 2.0 - 1.0);
    v_at = corner;
    gl_Position = u_view_projection * u_model * vec4(corner.x, 0.0, corner.y, 1.0);
}
)";

// The quad's corners lie at length 1.41, past the fade's end at 1, so only a disc shows. Opacity
// is 0.55 out to 0.55 of the radius and about 0.275 at 0.775. It needs blending on.
const char kBlobFragment[] = R"(#version 300 es
precision mediump float;
in vec2 v_at;
out vec4 frag_color;
void main() {
    float fade = 1.0 - smoothstep(0.55, 1.0, length(v_at));
    frag_color = vec4(0.0, 0.0, 0.0, 0.55 * fade);
}
)";

// Skid marks: strips on the road, each corner its world place and opacity.
const char kSkidVertex[] = R"(#version 300 es
layout(location = 0) in vec4 a_point;
uniform mat4 u_view_projection;
out float v_opacity;
void main() {
    v_opacity = a_point.w;
    gl_Position = u_view_projection * vec4(a_point.xyz, 1.0);
}
)";

// Opacity is interpolated between the strip's corners, so a mark can fade along its length. No
// light or fog is applied.
const char kSkidFragment[] = R"(#version 300 es
precision mediump float;
in float v_opacity;
out vec4 frag_color;
void main() {
    frag_color = vec4(0.04, 0.04, 0.045, v_opacity);
}
)";

// Camera-facing squares, one per particle instance: centre and size, then colour.
const char kParticleVertex[] = R"(#version 300 es
layout(location = 0) in vec4 i_place;
layout(location = 1) in vec4 i_color;
uniform mat4 u_view_projection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_at;
out vec4 v_color;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1) * 2.0 - 1.0, float((gl_VertexID >> 1) & 1) * 2.0 - 1.0);
    v_at = corner;
    v_color = i_color;
    vec3 world = i_place.xyz + (u_right * corner.x + u_up * corner.y) * i_place.w * 0.5;
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

// The size in i_place.w is the square's full width: 2 reaches 1 m each way from the centre. The
// colour is not multiplied by alpha here, so blending has to weight it by source alpha.
const char kParticleFragment[] = R"(#version 300 es
precision mediump float;
in vec2 v_at;
in vec4 v_color;
out vec4 frag_color;
void main() {
    float soft = 1.0 - smoothstep(0.3, 1.0, length(v_at));
    frag_color = vec4(v_color.rgb, v_color.a * soft);
}
)";

#undef LAKERACE_LIGHT

}  // namespace lakerace::world_shaders
