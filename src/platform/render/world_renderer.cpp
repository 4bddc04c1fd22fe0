/*
 * Draws one frame of the 3D world with OpenGL ES. On each frame draw() finds the camera and
 * collect() walks the scene, tests models against the camera's and the sun's view volumes, and
 * sorts what is left into instanced batches, a list of blended draws and a list of blob shadows.
 * The passes then read those lists in a fixed order: shadow map at high quality, opaque models,
 * sky, ground marks, blended models together with particles. collect() also turns the wheels and
 * feeds particles and skid marks, so it needs frame_dt_ set first and one run per frame.
 * current_program_ remembers the bound model program, so code that binds another program must
 * reset it.
 */
#include "platform/render/world_renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/surface.h"
#include "platform/render/camera_view.h"
#include "platform/render/mesh_pose.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sky_horizon.h"
#include "platform/render/vehicle_visual.h"
#include "platform/render/world_shaders.h"

namespace lakerace {

namespace {

// The sun's shadow map has about a texel for every two pixels of the screen's longer side,
// between these sizes.
constexpr int kSmallestShadowMap = 512;
constexpr int kLargestShadowMap = 2048;
// The box is 90 m wide, so a 2048 map has texels of about 4.4 cm and a 512 map of about 17.6 cm: a
// longer reach makes shadows coarser.
constexpr float kShadowReach = 45.0f;   // metres from the shadow box's centre to its sides
constexpr float kShadowAhead = 25.0f;   // metres ahead of the camera the box is centred
constexpr float kFogDensity = 0.0016f;  // per metre
// Surfaces at least this rough mirror no sky and have a broad, faint highlight: they are lit at
// the corners of their triangles.
constexpr float kMatte = 0.8f;
// Smoother surfaces mirror the sky (paint, glass, chrome).
constexpr float kMirror = 0.5f;
// Points from the ground towards the sun, about 53 degrees above the horizon. It has unit length,
// so the factor draw() multiplies it by is a distance in metres.
const glm::vec3 kSunDirection = glm::normalize(glm::vec3(-0.45f, 0.75f, 0.35f));

// The six planes of a view volume, each (normal, distance) with the inside positive.
using Planes = std::array<glm::vec4, 6>;

// A point is inside when its clip coordinates satisfy -w <= x, y, z <= w, and each of those is a
// sum or difference of matrix rows. glm stores columns, so the transpose makes t[0] to t[3] the
// rows. It works for perspective and orthographic matrices alike.
Planes planes_of(const glm::mat4& m) {
    glm::mat4 t = glm::transpose(m);
    Planes planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Dividing all four parts by the normal's length turns the plane equation into a distance in
    // world units, which sphere_inside() needs to compare it with a radius.
    for (glm::vec4& plane : planes)
        plane /= glm::length(glm::vec3(plane));
    return planes;
}

// Rejects a sphere once it lies wholly behind one plane: a centre 3 m outside with a radius of 5 m
// stays, since -3 is not below -5. A sphere near a corner of the volume can pass though it is
// outside, which costs a draw but loses nothing visible.
bool sphere_inside(const Planes& planes, const glm::vec3& centre, float radius) {
    for (const glm::vec4& plane : planes) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius)
            return false;
    }
    return true;
}

// Water blends by its material but its shader draws it solid, so it goes with the solid models
// and hides what lies under it.
int shadow_map_size(int width, int height) {
    // Rounds up to a power of two and halves it: 1920 gives 2048 / 2 = 1024, 2560 gives 4096 / 2 =
    // 2048, and 800 gives 1024 / 2 = 512. Small changes of window size therefore seldom change the
    // map. The cast is there because std::bit_ceil takes unsigned types.
    auto longer = static_cast<unsigned>(std::max(width, height));
    return std::clamp(static_cast<int>(std::bit_ceil(longer) / 2), kSmallestShadowMap,
                      kLargestShadowMap);
}

// Chooses the path in collect(): true sends the primitive to the blended list, false to the opaque
// batches, which can also cast shadows.
bool see_through(const GpuModel::Primitive& primitive) {
    return primitive.material.blend && primitive.role != GpuModel::Role::kWater;
}

// What marks lying on the ground are drawn with for as long as it lives: blended over it,
// tested against its depth without writing their own, and pulled towards the camera so the ground
// they lie on does not hide them.
class DecalState {
  public:
    DecalState() {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values bring the depth nearer. The first grows with the slope of the surface,
        // the second is a constant step that also works on ground seen face on.
        glPolygonOffset(-1.0f, -4.0f);
    }
    // Sets fixed values instead of the ones found on entry, so blending must be off and depth
    // writes on before a DecalState is made. Depth writes have to come back because glClear obeys
    // the depth mask too.
    ~DecalState() {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // A copy's destructor would end the state while the first object still counts on it.
    DecalState(const DecalState&) = delete;
    DecalState& operator=(const DecalState&) = delete;
};

// Climbs from the object through its parents and takes the nearest vehicle, so a model on a child
// object moves with the car above it. Null means the model belongs to no vehicle.
const VehicleVisual* vehicle_of(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->parent()) {
        if (const VehicleVisual* vehicle = at->get_component<VehicleVisual>())
            return vehicle;
    }
    return nullptr;
}

}  // namespace

WorldRenderer::WorldRenderer(const AssetSource& assets)
    : depth_program_(world_shaders::kDepthVertex, world_shaders::kDepthFragment),
      sky_program_(world_shaders::kSkyVertex, world_shaders::kSkyFragment),
      meadow_program_(world_shaders::kSkyVertex, world_shaders::kMeadowFragment),
      blob_program_(world_shaders::kBlobVertex, world_shaders::kBlobFragment),
      skid_program_(world_shaders::kSkidVertex, world_shaders::kSkidFragment),
      particle_program_(world_shaders::kParticleVertex, world_shaders::kParticleFragment),
      instances_([] {
          // Made inside the initialiser list because models_ is constructed with this buffer
          // before the constructor's body runs. The GL context must be current by then.
          GLuint buffer = 0;
          glGenBuffers(1, &buffer);
          return buffer;
      }()),
      models_(assets, instances_) {
    // Each kind of shading is compiled when a model first needs it: each program holds about
    // 2 MB in a software driver, and a race uses a third of them. The commonest is made now, so a
    // renderer whose model shader does not build says so from the start.
    model_programs_.resize(world_shaders::ModelShading::kCount);
    // These are the values model_program() works out for a textured, rough primitive that is not
    // water when shadows are on, so its lookup lands on this entry.
    world_shaders::ModelShading ground{.shadowed = true, .textured = true, .matte = true};
    // It gets no pass uniforms here: set_model_pass() gives them to each program that exists when
    // a pass starts.
    model_programs_[static_cast<size_t>(ground.index())] = std::make_unique<ModelProgram>(ground);
    glGenVertexArrays(1, &empty_vertex_array_);
    glGenVertexArrays(1, &particle_array_);
    glGenBuffers(1, &particle_buffer_);
    glBindVertexArray(particle_array_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    // A particle's record is two vec4s, 32 bytes in all: location 0 reads position and size at
    // byte 0, location 1 reads colour and opacity at byte 16. draw_see_through() fills them in
    // that order.
    for (GLuint location = 0; location < 2; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4),
                              reinterpret_cast<const void*>(location * sizeof(glm::vec4)));
        // Steps once per particle instead of once per vertex, so the four corners of a quad share
        // one record.
        glVertexAttribDivisor(location, 1);
    }
    glGenVertexArrays(1, &sky_array_);
    glGenBuffers(1, &sky_buffer_);
    glBindVertexArray(sky_array_);
    // glVertexAttribPointer ties the attribute to the buffer bound at the time of the call. Later
    // frames can therefore refill the same buffer without setting up the array again.
    glBindBuffer(GL_ARRAY_BUFFER, sky_buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glGenVertexArrays(1, &skid_array_);
    glGenBuffers(1, &skid_buffer_);
    glBindVertexArray(skid_array_);
    glBindBuffer(GL_ARRAY_BUFFER, skid_buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    glBindVertexArray(0);
    // Textures are read from their nearest mip level: a pixel at low quality takes its one
    // nearest texel, at high quality the four round it.
    glGenSamplers(2, samplers_.data());
    for (unsigned sampler : samplers_) {
        // Entry 0 is the sharp, cheap sampler and entry 1 the smooth one; set_model_pass() picks
        // between them.
        bool smooth = sampler == samplers_[1];
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                            smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
}

// Returns at once while the size stays the same, so calling it every frame is cheap. The texture
// and framebuffer are made at first use, and a renderer that draws no shadows does not pay for
// them.
void WorldRenderer::size_shadow_map(int size) {
    if (size == shadow_size_)
        return;
    shadow_size_ = size;
    if (!shadow_texture_)
        glGenTextures(1, &shadow_texture_);
    glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    // A null pointer reserves storage with undefined contents; draw_shadow_map() clears it before
    // drawing into it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns whether the given depth passes against the stored one,
    // and linear filtering blends neighbouring results into a softer edge. OpenGL ES 3.0 allows
    // linear filtering of a depth texture just in this mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadow_framebuffer_)
        glGenFramebuffers(1, &shadow_framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
    // There is no colour attachment, so colour output and reading are switched off. This setting
    // belongs to the framebuffer object and need not be repeated for each pass.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Needs the context still current. The shadow objects may not have been made, but GL ignores the
// name 0, so no test is needed.
WorldRenderer::~WorldRenderer() {
    glDeleteSamplers(2, samplers_.data());
    glDeleteFramebuffers(1, &shadow_framebuffer_);
    glDeleteTextures(1, &shadow_texture_);
    glDeleteVertexArrays(1, &empty_vertex_array_);
    glDeleteVertexArrays(1, &particle_array_);
    glDeleteBuffers(1, &particle_buffer_);
    glDeleteVertexArrays(1, &sky_array_);
    glDeleteBuffers(1, &sky_buffer_);
    glDeleteVertexArrays(1, &skid_array_);
    glDeleteBuffers(1, &skid_buffer_);
    glDeleteBuffers(1, &instances_);
}

// Looks up the uniforms that change with each draw once and keeps their locations; those that hold
// for a whole pass are set by name in set_pass_uniforms(). The program must be declared ahead of
// the locations, since they are read from it. The temporary source strings live until the
// program's constructor returns.
WorldRenderer::ModelProgram::ModelProgram(const world_shaders::ModelShading& shading)
    : program(world_shaders::model_vertex(shading).c_str(),
              world_shaders::model_fragment(shading).c_str()),
      base_color(program.uniform("u_base_color")),
      emissive(program.uniform("u_emissive")),
      roughness(program.uniform("u_roughness")),
      metallic(program.uniform("u_metallic")),
      role(program.uniform("u_role")),
      two_sided(program.uniform("u_two_sided")) {}

const WorldRenderer::ModelProgram& WorldRenderer::model_program(
    const GpuModel::Primitive& primitive, bool shadowed) {
    bool water = primitive.role == GpuModel::Role::kWater;
    world_shaders::ModelShading shading{.shadowed = shadowed,
                                        .textured = primitive.texture != 0,
                                        .water = water,
                                        .matte = !water && primitive.material.roughness >= kMatte,
                                        .mirror = !water && primitive.material.roughness < kMirror};
    std::unique_ptr<ModelProgram>& program = model_programs_[static_cast<size_t>(shading.index())];
    if (!program) {
        program = std::make_unique<ModelProgram>(shading);
        // The broken program stays in the table, so this is logged once per variant. From the next
        // frame valid() is false and draw() stops after clearing the screen.
        if (!program->program.valid())
            debug_log::error("lakerace: a model shader does not build: " +
                             program->program.error());
        // set_model_pass() has already run for this pass and could not reach a program that did
        // not exist yet, so the new one takes its values from pass_ here.
        set_pass_uniforms(*program);
    }
    return *program;
}

// Variants not compiled yet do not count, so the answer can turn from true to false when a model
// first needs a shader that fails to build.
bool WorldRenderer::valid() const {
    for (const auto& program : model_programs_) {
        if (program && !program->program.valid())
            return false;
    }
    return depth_program_.valid() && sky_program_.valid() && meadow_program_.valid() &&
           blob_program_.valid() && skid_program_.valid() && particle_program_.valid() &&
           colliders_.valid();
}

std::string WorldRenderer::error() const {
    std::string models;
    for (const auto& program : model_programs_) {
        if (program)
            models += program->program.error();
    }
    return models + depth_program_.error() + sky_program_.error() + meadow_program_.error() +
           blob_program_.error() + skid_program_.error() + particle_program_.error() +
           colliders_.error();
}

// Returns the state kept for an object between frames, making it at first sight. A new entry holds
// no handle, so it takes the reset below as well, which stores the handle and puts the other
// fields at their defaults.
WorldRenderer::Wheels& WorldRenderer::wheels_of(const SceneObject& object) {
    Wheels& wheels = wheels_[&object];
    // A freed object's address can come back for a new one: the handle tells them apart.
    if (wheels.object.get() != &object)
        wheels = {Handle<SceneObject>(const_cast<SceneObject&>(object))};
    return wheels;
}

// Fills the frame's lists in one walk, testing each model for both the camera and the sun. Returns
// whether there was a running renderer with a model at all, even if it was culled or did not load;
// draw() skips its passes when there was none.
bool WorldRenderer::collect(const SceneManager& scenes, const glm::mat4& view_projection,
                            const glm::mat4& light_matrix, const glm::vec3& camera) {
    // The batches are emptied but kept, so their vectors and instance buffers can be used again.
    // Those still empty at the end of draw() are erased there.
    for (auto& [primitive, batch] : batches_) {
        batch.seen.clear();
        batch.casters.clear();
    }
    order_.clear();
    blobs_.clear();
    cars_.clear();
    see_through_.clear();
    blended_.clear();
    Planes view = planes_of(view_projection);
    Planes sun = planes_of(light_matrix);
    bool any = false;
    scenes.for_each_object([&](SceneObject& object) {
        if (!object.active_in_hierarchy())
            return;
        for (MeshRenderer* renderer : object.get_components<MeshRenderer>()) {
            if (!renderer->is_running() || renderer->model.empty())
                continue;
            any = true;
            const GpuModel* gpu = models_.get(renderer->model.path, object.path());
            if (!gpu)
                continue;
            const Model& model = gpu->model();
            glm::mat4 world = object.world_matrix();
            glm::vec3 centre =
                glm::vec3(world * glm::vec4((model.bounds.min + model.bounds.max) * 0.5f, 1.0f));
            // The sphere round the model's box is scaled by the longest axis of the world matrix,
            // so uneven scaling does not push the model out of it. A box of 2 by 1.5 by 4 m has a
            // radius of about 2.36 m, and at scale 2 about 4.72 m.
            float scale =
                std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                          glm::length(glm::vec3(world[2]))});
            float radius = glm::length(model.bounds.max - model.bounds.min) * 0.5f * scale;
            bool seen = sphere_inside(view, centre, radius);
            // Casters are tested against the sun's box instead of the camera's view, because
            // something off screen can still throw its shadow into the picture.
            bool casts = renderer->cast_shadows && !renderer->see_through() &&
                         sphere_inside(sun, centre, radius);
            // A car outside both volumes stops here: its wheels do not roll, it throws up no
            // effects and it is missing from cars_.
            if (!seen && !casts)
                continue;
            WheelPose wheels;
            ModelInstance instance;
            instance.livery = renderer->has_livery()
                                  ? glm::vec4(renderer->color[0], renderer->color[1],
                                              renderer->color[2], renderer->color[3])
                                  : glm::vec4(0.0f);
            // Stored as transparency: an opacity of 0.25 gives 0.75, and values outside 0 to 1 are
            // clamped.
            instance.extra.y = 1.0f - std::clamp(renderer->opacity, 0.0f, 1.0f);
            if (const VehicleVisual* vehicle = vehicle_of(object)) {
                const VehicleLook car = vehicle->look();
                Wheels& kept = wheels_of(object);
                // Distance over radius is the angle turned: at 20 m/s a frame of 1/60 s turns a
                // 0.35 m wheel by about 0.95 radians. The lower limit on the radius avoids
                // dividing by zero. Keeping the sum within one turn saves float precision on long
                // drives, and reversing gives negative angles.
                kept.roll =
                    std::fmod(kept.roll + car.speed * frame_dt_ / std::max(car.wheel_radius, 0.05f),
                              6.2831853f);
                wheels.roll = kept.roll;
                wheels.steer = car.steer_radians;
                // The lamps are either on or off; the small threshold keeps a barely touched brake
                // from lighting them.
                instance.extra.x = car.brake > 0.05f ? 1.0f : 0.0f;
                wheel_effects(*vehicle, car, world, model, kept);
                if (car.velocity)
                    cars_.push_back({glm::vec3(world[3]), *car.velocity});
                if (seen && renderer->cast_shadows) {
                    // The blob takes 0.6 of the model's width and length, so a car of 1.8 by 4.5 m
                    // gives 1.08 and 2.7. It is raised 0.04 along the object's own up axis and
                    // shares the object's matrix, so it turns and tilts with it.
                    glm::vec3 size = (model.bounds.max - model.bounds.min) * 0.6f;
                    blobs_.push_back(
                        {world * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.04f, 0)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(size.x, 1.0f, size.z))});
                }
            }
            std::vector<glm::mat4> nodes = pose_nodes(model, wheels);
            // One distance, to the centre of the bounds, serves all the model's blended
            // primitives.
            float distance = glm::distance(camera, centre);
            for (const auto& [node, placed] : gpu->placed()) {
                const GpuModel::Primitive& primitive = *placed;
                instance.matrix = world * nodes[static_cast<size_t>(node)];
                // A renderer that is see-through as a whole sends its solid primitives this way
                // too. Primitives on this path cast no shadow.
                if (see_through(primitive) || renderer->see_through()) {
                    if (seen) {
                        // The index is the list's size before the pair is added, so it names the
                        // slot filled on the next line.
                        blended_.push_back(
                            {&primitive, static_cast<int>(see_through_.size()), distance});
                        see_through_.emplace_back(&primitive, instance);
                    }
                    continue;
                }
                auto [found, added] = batches_.try_emplace(&primitive);
                Batch& batch = found->second;
                // Both lists are still empty the first time a primitive turns up in a frame, so it
                // enters order_ once. This holds because they are cleared at the start and because
                // at least one of the two tests below succeeds.
                if (batch.seen.empty() && batch.casters.empty())
                    order_.push_back(&primitive);
                if (seen)
                    batch.seen.push_back(instance);
                if (casts)
                    batch.casters.push_back(instance);
            }
        }
    });
    return any;
}

// Gives the velocity of the nearest car within reach, or zero if there is none, so a ring's
// sparkle moves along with the car that took it. It reads cars_, so collect() must have run this
// frame.
glm::vec3 WorldRenderer::carried_at(const glm::vec3& where) const {
    constexpr float kNear = 8.0f;  // metres: a ring is taken by a car passing through it
    glm::vec3 velocity(0.0f);
    // Starting at the limit makes the comparison below refuse cars 8 m away or farther.
    float nearest = kNear;
    for (const Mover& car : cars_) {
        float distance = glm::distance(car.position, where);
        if (distance < nearest) {
            nearest = distance;
            velocity = car.velocity;
        }
    }
    return velocity;
}

void WorldRenderer::wheel_effects(const VehicleVisual& vehicle, const VehicleLook& car,
                                  const glm::mat4& world, const Model& model, Wheels& kept) {
    // Leaves before in_water is updated, so a car that enters water while time stands still gets
    // its splash on the next moving frame.
    if (frame_dt_ <= 0.0f)
        return;
    constexpr float kScrapeSpeed = 2.0f;  // m/s of rubbing along a wall or a car that sparks
    // Comes before the speed test because sparks depend on how fast the body rubs, not on how fast
    // the car drives.
    if (car.scrape && car.scrape->sliding > kScrapeSpeed)
        particles_.sparks(car.scrape->point, car.scrape->normal,
                          car.velocity.value_or(glm::vec3(0.0f)));
    // True for the one frame in which the car goes from dry to wet; the old value has to be read
    // before the next line replaces it.
    bool entering_water = car.in_water && !kept.in_water;
    kept.in_water = car.in_water;
    constexpr float kSmokeSpeed = 4.0f;  // m/s below which nothing smokes
    constexpr float kSlide = 3.0f;       // m/s of sideways speed that counts as sliding
    // A slow car throws up nothing, except that it splashes on entering water at whatever speed.
    if (std::abs(car.speed) < kSmokeSpeed && !entering_water)
        return;
    bool sliding = false;
    if (car.velocity) {
        // What is left after taking away the forward motion is the slide. A velocity of (4, 0, 12)
        // with forward along z and a speed of 12 leaves 4 m/s, above the limit of 3. Height is
        // ignored, so falling does not count as sliding.
        glm::vec3 sideways = *car.velocity - car.forward * car.speed;
        sliding = glm::length(glm::vec2(sideways.x, sideways.z)) > kSlide;
    }
    // Off the road the wheels throw up the ground's dust or the lake's water; on it they smoke
    // only in a slide.
    constexpr glm::vec4 kSandDust = {0.8f, 0.7f, 0.5f, 0.5f};
    constexpr glm::vec4 kGrassDust = {0.42f, 0.46f, 0.3f, 0.4f};
    constexpr float kLockSpeed = 10.0f;  // m/s above which a hard stop marks the road
    bool sand = car.on_sand;
    bool grass = car.on_grass;
    // Above 36 km/h a brake beyond 0.6 marks the road; without a slide it makes no smoke.
    bool locking = car.brake > 0.6f && std::abs(car.speed) > kLockSpeed;
    if (!sliding && !locking && !sand && !grass && !car.in_water)
        return;
    const char* const wheels[] = {"wheel_rl", "wheel_rr"};
    for (int i = 0; i < 2; ++i) {
        int node = model.find_node(wheels[i]);
        if (node < 0)
            continue;
        glm::vec3 hub = glm::vec3(world * model.node_matrix(node) * glm::vec4(0, 0, 0, 1));
        glm::vec3 ground = hub - glm::vec3(0.0f, car.wheel_radius, 0.0f);
        // Water comes first, then sand, then grass. Each skips the rest, so skid marks and smoke
        // are left to firm ground.
        if (car.in_water) {
            glm::vec3 carried = car.velocity.value_or(glm::vec3(0.0f));
            if (entering_water)
                particles_.splash(ground, carried);
            else
                particles_.spray(ground, carried);
            continue;
        }
        if (sand || grass) {
            particles_.dust(ground, sand ? kSandDust : kGrassDust);
            continue;
        }
        // The vehicle's address plus 0 or 1 serves as an identity for each rear wheel, keeping the
        // two trails apart and distinct from those of other cars.
        skid_marks_.mark(reinterpret_cast<const char*>(&vehicle) + i, ground);
        if (sliding)
            particles_.smoke(ground);
    }
}

// Draws one run of particles as quads facing the camera, spanned by its right and up axes.
// Blending and depth state are the caller's to set, and this leaves its own program bound.
void WorldRenderer::draw_particles(const glm::mat4& view_projection, const glm::quat& camera,
                                   const std::vector<glm::vec4>& records) {
    glUseProgram(particle_program_.id());
    glUniformMatrix4fv(particle_program_.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view_projection));
    glm::vec3 right = camera * glm::vec3(1, 0, 0);
    glm::vec3 up = camera * glm::vec3(0, 1, 0);
    glUniform3fv(particle_program_.uniform("u_right"), 1, glm::value_ptr(right));
    glUniform3fv(particle_program_.uniform("u_up"), 1, glm::value_ptr(up));
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records.size() * sizeof(glm::vec4)),
                 records.data(), GL_STREAM_DRAW);
    glBindVertexArray(particle_array_);
    // Each particle takes two records, so 20 records make 10 instances of a four-cornered strip.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(records.size() / 2));
    glBindVertexArray(0);
}

void WorldRenderer::draw_shadow_map(const glm::mat4& light_matrix, int size, WorldStats& stats) {
    size_shadow_map(size);
    // The scene may be drawn offscreen (a render scale below 1): it goes back there after.
    GLint scene_framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &scene_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_framebuffer_);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the sun, more on steep surfaces, so a lit surface does not
    // shadow itself through rounding.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depth_program_.id());
    glUniformMatrix4fv(depth_program_.uniform("u_light_matrix"), 1, GL_FALSE,
                       glm::value_ptr(light_matrix));
    for (const GpuModel::Primitive* primitive : order_) {
        Batch& batch = batches_[primitive];
        // order_ also holds primitives that are seen but cast nothing here.
        if (batch.casters.empty() || primitive->role == GpuModel::Role::kWater)
            continue;
        glBindVertexArray(primitive->vertex_array);
        stats.instance_uploads += batch.casters_buffer.bind(batch.casters) ? 1 : 0;
        glDrawElementsInstanced(GL_TRIANGLES, primitive->index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.casters.size()));
        ++stats.draw_calls;
        stats.triangles +=
            static_cast<long long>(primitive->index_count / 3) * batch.casters.size();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(scene_framebuffer));
}

// Uniform values stay with their program, so each variant needs its own copy for the pass. Setting
// them requires the program to be bound.
void WorldRenderer::set_pass_uniforms(const ModelProgram& model) {
    const GlProgram& program = model.program;
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(pass_.view_projection));
    glUniformMatrix4fv(program.uniform("u_light_matrix"), 1, GL_FALSE,
                       glm::value_ptr(pass_.light_matrix));
    glUniform3fv(program.uniform("u_camera"), 1, glm::value_ptr(pass_.camera));
    glUniform1f(program.uniform("u_time"), static_cast<float>(pass_.seconds));
    glUniform1f(program.uniform("u_fog_density"), kFogDensity);
    // Texture unit 0 holds the model's image and unit 1 the shadow map, matching the bindings in
    // set_model_pass() and draw_instances().
    glUniform1i(program.uniform("u_texture"), 0);
    glUniform1i(program.uniform("u_shadow_map"), 1);
    // The program bound above may differ from the one remembered, so the next draw must bind its
    // own again.
    current_program_ = nullptr;
}

void WorldRenderer::set_model_pass(const ModelPass& pass) {
    // Kept as well as applied, because variants compiled later in the pass read it in
    // model_program().
    pass_ = pass;
    for (const auto& model : model_programs_) {
        if (model)
            set_pass_uniforms(*model);
    }
    // A sampler object overrides the filtering and wrapping stored in the texture bound to the
    // same unit. The flag for shadows here also stands for high quality.
    glBindSampler(0, samplers_[pass.shadowed ? 1 : 0]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    // draw_instances() binds images to whichever unit is active, so it must be unit 0 again or
    // they would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

// Draws all instances of one primitive in a single call. The pass must have been set with
// set_model_pass(), and blending and depth state are left as the caller has them.
void WorldRenderer::draw_instances(const ModelProgram& program,
                                   const GpuModel::Primitive& primitive,
                                   const std::vector<ModelInstance>& instances,
                                   InstanceBuffer& buffer, WorldStats& stats) {
    if (current_program_ != &program) {
        glUseProgram(program.program.id());
        current_program_ = &program;
    }
    const ModelMaterial& material = primitive.material;
    // Blended materials show their back faces too, as one can look through the front ones.
    if (material.double_sided || material.blend)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glUniform4fv(program.base_color, 1, glm::value_ptr(material.base_color));
    glUniform3fv(program.emissive, 1, glm::value_ptr(material.emissive));
    glUniform1f(program.roughness, material.roughness);
    glUniform1f(program.metallic, material.metallic);
    glUniform1i(program.role, static_cast<int>(primitive.role));
    glUniform1i(program.two_sided, material.double_sided ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, primitive.texture);
    glBindVertexArray(primitive.vertex_array);
    stats.instance_uploads += buffer.bind(instances) ? 1 : 0;
    glDrawElementsInstanced(GL_TRIANGLES, primitive.index_count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
    ++stats.draw_calls;
    stats.triangles += static_cast<long long>(primitive.index_count / 3) * instances.size();
}

void WorldRenderer::draw_opaque(const ModelPass& pass, WorldStats& stats) {
    set_model_pass(pass);
    // A run of primitives that share a program and an image keeps them bound.
    std::stable_sort(order_.begin(), order_.end(), [&](const auto* a, const auto* b) {
        auto key = [&](const GpuModel::Primitive* primitive) {
            // Asking for the key may compile a missing variant, which copies pass_; the pass
            // therefore has to be set before this sort. The order of the addresses means nothing,
            // it just groups equal programs.
            return std::make_pair(&model_program(*primitive, pass.shadowed), primitive->texture);
        };
        return key(a) < key(b);
    });
    for (const GpuModel::Primitive* primitive : order_) {
        Batch& batch = batches_[primitive];
        // A primitive that merely casts a shadow is in order_ too, with nothing to draw here.
        if (!batch.seen.empty())
            draw_instances(model_program(*primitive, pass.shadowed), *primitive, batch.seen,
                           batch.seen_buffer, stats);
    }
    glDisable(GL_CULL_FACE);
}

void WorldRenderer::draw_see_through(const ModelPass& pass, const glm::quat& camera_rotation,
                                     WorldStats& stats) {
    // The address of the particle system serves as the batch key for particles, since no primitive
    // shares it. An item index points into alive for that key and into see_through_ for the
    // others.
    const void* particles = &particles_;
    const std::vector<Particle>& alive = particles_.alive();
    // Particles join the same list as the blended models, so smoke and glass are ordered against
    // each other.
    for (int i = 0; i < static_cast<int>(alive.size()); ++i)
        blended_.push_back({particles, i, glm::distance(pass.camera, alive[i].position)});
    if (blended_.empty())
        return;
    // The sky and the ground marks were drawn with other programs since the last model.
    current_program_ = nullptr;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by solid ones in front, but do not write depth, so they
    // cannot cut out what is blended after them.
    glDepthMask(GL_FALSE);
    std::vector<glm::vec4> records;
    std::vector<ModelInstance> instances;
    // Each run names consecutive entries of blended_ that share a batch and can go out in one
    // call, so the list must not change inside this loop.
    for (const BlendedRun& run : back_to_front(blended_)) {
        std::span<const BlendedDraw> draws(blended_.data() + run.first, run.count);
        if (run.batch == particles) {
            records.clear();
            for (const BlendedDraw& draw : draws) {
                const Particle& particle = alive[draw.item];
                records.emplace_back(particle.position, particle.size);
                // Opacity is scaled by the particle's fade while its colour is kept.
                records.emplace_back(glm::vec3(particle.color), particle.color.a * particle.fade());
            }
            draw_particles(pass.view_projection, camera_rotation, records);
            // draw_particles() bound its own program.
            current_program_ = nullptr;
            continue;
        }
        instances.clear();
        for (const BlendedDraw& draw : draws)
            instances.push_back(see_through_[draw.item].second);
        // All draws of a run share a primitive, so the first one stands for them.
        const GpuModel::Primitive& primitive = *see_through_[draws[0].item].first;
        draw_instances(model_program(primitive, pass.shadowed), primitive, instances,
                       see_through_buffer_, stats);
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Fills what the models left open, with one shader above the horizon and another below it. Running
// after the opaque pass, it spares the pixels that models already cover.
void WorldRenderer::draw_sky(const glm::mat4& view_projection, const glm::vec3& camera,
                             double seconds) {
    SkyHalves halves = split_at_horizon(view_projection);
    std::vector<glm::vec2> corners = halves.above;
    corners.insert(corners.end(), halves.below.begin(), halves.below.end());
    // Lets a sky at the far plane pass against the cleared depth of 1, which GL_LESS would refuse.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(sky_array_);
    glBindBuffer(GL_ARRAY_BUFFER, sky_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)),
                 corners.data(), GL_STREAM_DRAW);
    glm::mat4 inverse = glm::inverse(view_projection);
    // Either half can be empty when the horizon is out of view.
    if (!halves.above.empty()) {
        glUseProgram(sky_program_.id());
        glUniformMatrix4fv(sky_program_.uniform("u_inverse_view_projection"), 1, GL_FALSE,
                           glm::value_ptr(inverse));
        glUniform1f(sky_program_.uniform("u_time"), static_cast<float>(seconds));
        glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(halves.above.size()));
    }
    if (!halves.below.empty()) {
        glUseProgram(meadow_program_.id());
        glUniformMatrix4fv(meadow_program_.uniform("u_inverse_view_projection"), 1, GL_FALSE,
                           glm::value_ptr(inverse));
        glUniform3fv(meadow_program_.uniform("u_camera"), 1, glm::value_ptr(camera));
        glUniform1f(meadow_program_.uniform("u_fog_density"), kFogDensity);
        // Both halves share one buffer with the upper corners first, so the lower fan starts where
        // those end: with 4 above, at vertex 4.
        glDrawArrays(GL_TRIANGLE_FAN, static_cast<GLint>(halves.above.size()),
                     static_cast<GLsizei>(halves.below.size()));
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void WorldRenderer::draw_decals(const glm::mat4& view_projection, bool shadowed) {
    const std::vector<glm::vec4>& skid_vertices = skid_marks_.vertices();
    // Blobs stand in for real shadows, so they are left out when the shadow map is drawn.
    bool blobs = !shadowed && !blobs_.empty();
    if (skid_vertices.empty() && !blobs)
        return;
    // Lives to the end of the function, so both kinds of marks are drawn under it and the state is
    // undone on return.
    DecalState state;
    if (!skid_vertices.empty())
        draw_skid_marks(view_projection, skid_vertices);
    if (blobs)
        draw_blobs(view_projection);
}

void WorldRenderer::draw_blobs(const glm::mat4& view_projection) {
    glUseProgram(blob_program_.id());
    glUniformMatrix4fv(blob_program_.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view_projection));
    int model = blob_program_.uniform("u_model");
    // The four corners read no vertex attributes, but a vertex array is still bound for the draw.
    glBindVertexArray(empty_vertex_array_);
    for (const Blob& blob : blobs_) {
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(blob.matrix));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindVertexArray(0);
}

// The vertices are in world space already, hence no model matrix. Depth and blending come from the
// DecalState in draw_decals().
void WorldRenderer::draw_skid_marks(const glm::mat4& view_projection,
                                    const std::vector<glm::vec4>& vertices) {
    glUseProgram(skid_program_.id());
    glUniformMatrix4fv(skid_program_.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view_projection));
    glBindBuffer(GL_ARRAY_BUFFER, skid_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec4)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindVertexArray(skid_array_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

WorldStats WorldRenderer::draw(const SceneManager& scenes, int width, int height,
                               GraphicsQuality quality, double seconds) {
    WorldStats stats;
    glViewport(0, 0, width, height);
    glClearColor(kSkyColor.r, kSkyColor.g, kSkyColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Looked up after the clear, so without a camera or with a broken shader the window still
    // shows the plain sky colour.
    std::optional<CameraPose> camera = find_camera(scenes);
    if (!camera || !valid())
        return stats;
    // A window of zero height would otherwise divide by zero.
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    glm::mat4 view_projection = camera_matrix(*camera, aspect);
    glm::vec3 ahead = camera->rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Flattens the view direction so that looking up or down does not move the shadow box. The
    // small number is added to all three parts, so a camera looking straight down still leaves a
    // vector that can be normalised.
    glm::vec3 focus =
        camera->position + glm::normalize(glm::vec3(ahead.x, 0.0f, ahead.z) + 1e-4f) * kShadowAhead;
    // With the eye 150 m towards the sun and a depth range of 1 to 300, the box reaches about 150
    // m to either side of the focus along the light.
    glm::mat4 light_view = glm::lookAt(focus + kSunDirection * 150.0f, focus, glm::vec3(0, 1, 0));
    glm::mat4 light_matrix =
        glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 300.0f) *
        light_view;

    // A pause of 2 s counts as 0.25 s, so effects and wheels do not leap after a hitch, and a
    // clock that runs backwards counts as no time.
    frame_dt_ = static_cast<float>(std::clamp(seconds - last_seconds_, 0.0, 0.25));
    // Ages what exists before collect() adds new particles and marks, so those start their first
    // frame at full life.
    particles_.update(frame_dt_);
    skid_marks_.update(frame_dt_);
    if (!collect(scenes, view_projection, light_matrix, camera->position)) {
        last_seconds_ = seconds;
        colliders_.draw(scenes, view_projection);
        return stats;
    }
    last_seconds_ = seconds;
    // Comes after collect(), which has just filled the cars that carried_at() searches.
    for (const glm::vec3& where : ring_watch_.collected(scenes))
        particles_.sparkle(where, carried_at(where));
    bool shadowed = quality == GraphicsQuality::high;
    if (shadowed)
        draw_shadow_map(light_matrix, shadow_map_size(width, height), stats);
    // The shadow pass leaves the viewport at the size of its map.
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    ModelPass pass{view_projection, light_matrix, camera->position, shadowed,
                   quality == GraphicsQuality::high ? seconds : 0.0};  // low: still water
    // Solid models go first to fill the depth buffer the later passes test against. Blended things
    // go last: they write no depth, so a sky drawn after them would paint over smoke that has open
    // sky behind it.
    draw_opaque(pass, stats);
    draw_sky(view_projection, camera->position, seconds);
    draw_decals(view_projection, shadowed);
    draw_see_through(pass, camera->rotation, stats);
    // A sampler left on unit 0 would override the filtering of textures drawn later by other code.
    glBindSampler(0, 0);
    glDisable(GL_DEPTH_TEST);
    // Models that left every scene give their batches back.
    for (auto it = batches_.begin(); it != batches_.end();) {
        // This also drops batches of models merely outside both volumes this frame; collect()
        // makes them again when they return. erase() gives the next position, so the loop steps on
        // by itself just when nothing was erased.
        if (it->second.seen.empty() && it->second.casters.empty())
            it = batches_.erase(it);
        else
            ++it;
    }
    return stats;
}

}  // namespace lakerace
