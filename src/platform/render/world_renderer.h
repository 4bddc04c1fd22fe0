// Draws the 3D world from the scene's camera (camera_view.h): every MeshRenderer's model, lit by
// the sun and the sky, with the sun's shadow map (or blob shadows under the cars at low
// quality), distance fog, the sky with its sun and clouds, and animated water. Models follow
// their objects; a vehicle's wheels roll and steer as its VehicleVisual says, and smoke off the
// road or when sliding; a BurstOnRemove object that is collected bursts into sparkles. A scene
// without any MeshRenderer shows its colliders instead. Needs a current GL ES 3.0 context.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset_source.h"
#include "platform/core/handle.h"
#include "platform/core/settings.h"
#include "platform/render/blend_order.h"
#include "platform/render/collider_renderer.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_model.h"
#include "platform/render/instance_buffer.h"
#include "platform/render/model_cache.h"
#include "platform/render/particles.h"
#include "platform/render/ring_watch.h"
#include "platform/render/skid_marks.h"
#include "platform/render/world_shaders.h"

namespace lakerace {

class VehicleVisual;
struct VehicleLook;
class SceneManager;
class SceneObject;

// What one frame cost, independent of the GPU.
struct WorldStats {
    int draw_calls = 0;
    long long triangles = 0;
    int instance_uploads = 0;  // instance buffers sent to the GPU
};

class WorldRenderer {
  public:
    // `assets` outlives the renderer.
    explicit WorldRenderer(const AssetSource& assets);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool valid() const;
    std::string error() const;

    // Draws what the loaded scenes hold at `seconds` of game time (water and wheels move with
    // it); the sky colour alone without a camera.
    WorldStats draw(const SceneManager& scenes, int width, int height, GraphicsQuality quality,
                    double seconds);

  private:
    struct Batch {
        std::vector<ModelInstance> seen;     // inside the camera's view
        std::vector<ModelInstance> casters;  // inside the sun's shadow box, casting
        InstanceBuffer seen_buffer;          // each kept from frame to frame
        InstanceBuffer casters_buffer;
    };
    // What the renderer keeps of a vehicle from frame to frame.
    struct Wheels {
        Handle<SceneObject> object;
        float roll = 0.0f;
        bool in_water = false;  // last frame
    };
    struct Blob {
        glm::mat4 matrix;
    };
    struct Mover {
        glm::vec3 position;
        glm::vec3 velocity;
    };

    // The model program of one kind of shading, with where it takes each primitive's material,
    // looked up once.
    struct ModelProgram {
        explicit ModelProgram(const world_shaders::ModelShading& shading);
        GlProgram program;
        int base_color, emissive, roughness, metallic, role, two_sided;
    };

    // What the model program needs for a frame, set anew before each run of models.
    struct ModelPass {
        glm::mat4 view_projection;
        glm::mat4 light_matrix;
        glm::vec3 camera;
        bool shadowed;
        double seconds;
    };

    bool collect(const SceneManager& scenes, const glm::mat4& view_projection,
                 const glm::mat4& light_matrix, const glm::vec3& camera);
    // Draws the casters' depth from the sun into a shadow map of `size` texels square.
    void draw_shadow_map(const glm::mat4& light_matrix, int size, WorldStats& stats);
    void size_shadow_map(int size);
    // Keeps `pass` and sets every model program's frame-wide uniforms from it.
    void set_model_pass(const ModelPass& pass);
    void set_pass_uniforms(const ModelProgram& program);
    void draw_instances(const ModelProgram& program, const GpuModel::Primitive& primitive,
                        const std::vector<ModelInstance>& instances, InstanceBuffer& buffer,
                        WorldStats& stats);
    void draw_opaque(const ModelPass& pass, WorldStats& stats);
    // Glass, smoke and sparks, back to front over everything else.
    void draw_see_through(const ModelPass& pass, const glm::quat& camera_rotation,
                          WorldStats& stats);
    void draw_sky(const glm::mat4& view_projection, const glm::vec3& camera, double seconds);
    // Skid marks, and at low quality the blob shadows under the cars, over the ground.
    void draw_decals(const glm::mat4& view_projection, bool shadowed);
    void draw_blobs(const glm::mat4& view_projection);
    void draw_skid_marks(const glm::mat4& view_projection, const std::vector<glm::vec4>& vertices);
    void draw_particles(const glm::mat4& view_projection, const glm::quat& camera,
                        const std::vector<glm::vec4>& records);
    // Dust from a car's rear wheels off the road and spray in the water, with a splash as they
    // meet it; smoke and skid marks when it slides on the road, and marks when it brakes hard;
    // sparks where its body scrapes a wall or another car.
    void wheel_effects(const VehicleVisual& vehicle, const VehicleLook& car, const glm::mat4& world,
                       const Model& model, Wheels& kept);
    Wheels& wheels_of(const SceneObject& object);
    // How fast the car nearest to `where` moves, if one is close: a ring's burst goes with it.
    glm::vec3 carried_at(const glm::vec3& where) const;

    // Builds the program the first time a primitive of its kind is drawn.
    const ModelProgram& model_program(const GpuModel::Primitive& primitive, bool shadowed);

    // By ModelShading::index(); each built when first needed.
    std::vector<std::unique_ptr<ModelProgram>> model_programs_;
    ModelPass pass_{};                               // this frame's, for a program built during it
    const ModelProgram* current_program_ = nullptr;  // in use for this run of models
    GlProgram depth_program_;
    GlProgram sky_program_;
    GlProgram meadow_program_;
    GlProgram blob_program_;
    GlProgram skid_program_;
    GlProgram particle_program_;
    ColliderRenderer colliders_;
    unsigned instances_ = 0;             // the layout every model's vertex arrays start with
    InstanceBuffer see_through_buffer_;  // sent anew for each run of glass
    unsigned empty_vertex_array_ = 0;    // blobs make their corners from gl_VertexID
    unsigned sky_array_ = 0;             // the corners of the screen's halves at the horizon
    unsigned sky_buffer_ = 0;
    unsigned particle_array_ = 0;
    unsigned particle_buffer_ = 0;
    unsigned skid_array_ = 0;
    unsigned skid_buffer_ = 0;
    unsigned shadow_texture_ = 0;
    unsigned shadow_framebuffer_ = 0;
    int shadow_size_ = 0;                 // texels square; 0 until a frame first draws shadows
    std::array<unsigned, 2> samplers_{};  // how model textures are read: low, high quality
    ModelCache models_;
    std::unordered_map<const GpuModel::Primitive*, Batch> batches_;
    std::vector<const GpuModel::Primitive*> order_;  // batches in the order first met
    // This frame's see-through model instances, and what is drawn back to front.
    std::vector<std::pair<const GpuModel::Primitive*, ModelInstance>> see_through_;
    std::vector<BlendedDraw> blended_;
    std::vector<Blob> blobs_;
    std::vector<Mover> cars_;  // where this frame's cars are and how fast they go
    std::unordered_map<const SceneObject*, Wheels> wheels_;
    RingWatch ring_watch_;
    Particles particles_;
    SkidMarks skid_marks_;
    float frame_dt_ = 0.0f;
    double last_seconds_ = 0.0;
};

}  // namespace lakerace
