// See-through surfaces drawn in an offscreen window: two tinted panes one behind the other, put
// in the scene nearest first, blend back to front, so the near pane's colour wins; glass in
// front of the lake tints it, because the lake, which its shader draws solid, hides nothing that
// is in front of it. Skips where SDL cannot make an OpenGL ES 3.0 context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/frontend/game_window.h"
#include "glb_fixture.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/core/settings.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/world_renderer.h"
#include "support/engine_fixture.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

constexpr int kSize = 256;

// A square pane of one blended material, facing the camera; a glowing one shows its own colour
// whatever the light.
struct Pane {
    const char* material;
    float r, g, b, a;
    bool glows;
    float distance;  // m ahead of the camera
    float size;      // m across
};

struct SeeThroughCase {
    const char* name;
    const char* what;
    Pane near, far;
    // Whether the centre pixel (through both panes) and the pixel beside the near pane (the far
    // one alone) show what they should.
    bool (*right)(const unsigned char* centre, const unsigned char* beside);
};

void PrintTo(const SeeThroughCase& c, std::ostream* out) {
    *out << c.what;
}

class SeeThroughRenderTest : public testing::EngineFixture,
                             public ::testing::WithParamInterface<SeeThroughCase> {
  protected:
    void write_pane(const std::string& file, const Pane& pane) {
        testing::GlbFixture glb;
        glb.json["meshes"] = {glb.json["meshes"][0]};
        glb.json["materials"] = {
            {{"name", pane.material},
             {"alphaMode", "BLEND"},
             {"doubleSided", true},
             {"pbrMetallicRoughness",
              {{"baseColorFactor", {pane.r, pane.g, pane.b, pane.a}}, {"roughnessFactor", 1.0}}}}};
        if (pane.glows)
            glb.json["materials"][0]["emissiveFactor"] = {pane.r, pane.g, pane.b};
        glb.json["nodes"] = {{{"name", "pane"}, {"mesh", 0}}};
        std::vector<std::byte> bytes = glb.bytes();
        write_file(content_.path() / file,
                   std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    TempDir content_;
};

TEST_P(SeeThroughRenderTest, ThePanesBlendBackToFront) {
    const SeeThroughCase& c = GetParam();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<GameWindow> window =
        GameWindow::open("see-through test", kSize, kSize, /*fullscreen=*/false, error);
    if (!window)
        GTEST_SKIP() << "SDL cannot open an OpenGL ES 3.0 window here: " << error;

    write_pane("near.glb", c.near);
    write_pane("far.glb", c.far);
    add_scene("panes", [&](Scene& scene) {
        scene.create_object("Main Camera").set_tag("MainCamera");
        // Nearest first: the order a renderer that does not sort gets wrong.
        for (const auto& [name, pane] :
             {std::pair{"near.glb", c.near}, std::pair{"far.glb", c.far}}) {
            SceneObject& object = scene.create_object(name);
            // The quad lies on y = 0 from 0 to 1 in x and z; turned to face the camera.
            object.local().rotation = axis_rotation(Axis::kX, -90.0f);
            object.local().scale = glm::vec3(pane.size);
            object.local().position = {-pane.size / 2, -pane.size / 2, pane.distance};
            MeshRenderer& renderer = object.add_component<MeshRenderer>();
            renderer.model.path = name;
            renderer.cast_shadows = false;
        }
    });
    ASSERT_TRUE(engine_.scenes().load_now("panes").ok());
    frame();

    DirectoryAssetSource assets(content_.path());
    WorldRenderer world(assets);
    ASSERT_TRUE(world.valid()) << world.error();
    int width = window->drawable_width();
    int height = window->drawable_height();
    world.draw(engine_.scenes(), width, height, GraphicsQuality::low, 0.0);
    std::vector<unsigned char> pixels = read_frame_pixels(width, height);
    auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; };
    const unsigned char* centre = at(width / 2, height / 2);
    // The near pane covers the middle third of the view, the far one all of it.
    const unsigned char* beside = at(width / 2, height / 2 + height * 2 / 5);
    EXPECT_TRUE(c.right(centre, beside))
        << c.what << ": centre " << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2])
        << " beside " << int(beside[0]) << "," << int(beside[1]) << "," << int(beside[2]);
}

// The camera's view is 60 degrees high: at distance d it sees 1.15 d across.
INSTANTIATE_TEST_SUITE_P(
    Panes, SeeThroughRenderTest,
    ::testing::Values(SeeThroughCase{"GlassBeforeGlass",
                                     "red glass before blue glass",
                                     {"glass", 1.0f, 0.0f, 0.0f, 0.6f, true, 5.0f, 2.0f},
                                     {"glass", 0.0f, 0.0f, 1.0f, 1.0f, true, 10.0f, 30.0f},
                                     [](const unsigned char* centre, const unsigned char* beside) {
                                         return centre[0] > centre[2] && beside[2] > beside[0];
                                     }},
                      SeeThroughCase{"GlassBeforeWater",
                                     "dark glass before the lake",
                                     {"glass", 0.0f, 0.0f, 0.0f, 0.8f, false, 5.0f, 2.0f},
                                     {"water", 0.16f, 0.36f, 0.55f, 0.9f, false, 20.0f, 60.0f},
                                     [](const unsigned char* centre, const unsigned char* beside) {
                                         int through = centre[0] + centre[1] + centre[2];
                                         int lake = beside[0] + beside[1] + beside[2];
                                         return lake > 60 && through * 2 < lake;
                                     }}),
    [](const ::testing::TestParamInfo<SeeThroughCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace lakerace
