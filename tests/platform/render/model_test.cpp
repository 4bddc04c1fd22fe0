// Loading glTF binaries: the node tree, materials and embedded images of a tiny model, and a
// clear refusal, never a crash, for each way a file can be broken.
#include "platform/render/model.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "glb_fixture.h"

namespace lakerace::testing {
namespace {

std::optional<Model> load(GlbFixture& fixture, std::string& error) {
    std::vector<std::byte> bytes = fixture.bytes();
    return load_model(bytes, error);
}

TEST(ModelTest, KeepsTheNodeTreeMaterialsAndImage) {
    GlbFixture fixture;
    std::string error;
    std::optional<Model> model = load(fixture, error);
    ASSERT_TRUE(model) << error;

    ASSERT_EQ(model->nodes.size(), 2u);
    int car = model->find_node("car");
    int wheel = model->find_node("wheel_fl");
    ASSERT_EQ(car, 0);
    ASSERT_EQ(wheel, 1);
    EXPECT_EQ(model->nodes[wheel].parent, car);
    EXPECT_EQ(model->find_node("wheel_rr"), -1);
    // The wheel's hub sits at its own offset plus the car's.
    glm::vec3 hub = glm::vec3(model->node_matrix(wheel) * glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(hub.x, 0.8f, 1e-5f);
    EXPECT_NEAR(hub.y, 0.8f, 1e-5f);
    EXPECT_NEAR(hub.z, 1.2f, 1e-5f);

    EXPECT_EQ(model->bounds.min, glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_NEAR(model->bounds.max.x, 1.8f, 1e-5f);
    EXPECT_NEAR(model->bounds.max.y, 0.8f, 1e-5f);
    EXPECT_NEAR(model->bounds.max.z, 2.2f, 1e-5f);
    EXPECT_EQ(model->triangle_count(), 4u);

    ASSERT_EQ(model->materials.size(), 2u);
    const ModelMaterial& body = model->materials[0];
    EXPECT_EQ(body.name, "body");
    EXPECT_FLOAT_EQ(body.base_color.r, 0.8f);
    EXPECT_FLOAT_EQ(body.metallic, 0.3f);
    EXPECT_FLOAT_EQ(body.roughness, 0.4f);
    EXPECT_EQ(body.image, -1);
    EXPECT_FALSE(body.double_sided);
    const ModelMaterial& tyre = model->materials[1];
    EXPECT_EQ(tyre.name, "tyre");
    EXPECT_TRUE(tyre.double_sided);
    ASSERT_EQ(tyre.image, 0);
    const ModelImage& image = model->images[0];
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255,
                                                255, 255, 255}));

    const ModelPrimitive& quad = model->meshes[model->nodes[wheel].mesh].primitives.at(0);
    EXPECT_EQ(quad.material, 1);
    EXPECT_EQ(quad.indices, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
    EXPECT_EQ(quad.vertices[2].uv, glm::vec2(1, 1));
    EXPECT_EQ(quad.vertices[2].normal, glm::vec3(0, 1, 0));
}

struct BrokenCase {
    const char* name;
    void (*breaks)(GlbFixture&);
    const char* error;  // part of the message
};

void PrintTo(const BrokenCase& broken, std::ostream* out) {
    *out << broken.name;
}

const BrokenCase kBroken[] = {
    {"IndexPastTheVertices",
     [](GlbFixture& f) { f.buffer[f.json["bufferViews"][3]["byteOffset"].get<size_t>()] = 9; },
     "index 9 is past its 4 vertices"},
    {"AccessorPastItsBuffer", [](GlbFixture& f) { f.json["accessors"][0]["count"] = 400; },
     "accessor 0"},
    {"NodeInItsOwnSubtree", [](GlbFixture& f) { f.json["nodes"][1]["children"] = {0}; },
     "in the tree twice"},
    {"MissingMesh", [](GlbFixture& f) { f.json["nodes"][1]["mesh"] = 7; }, "mesh"},
    {"MissingMaterial", [](GlbFixture& f) { f.json["meshes"][0]["primitives"][0]["material"] = 5; },
     "material 5"},
    {"BufferInAnotherFile", [](GlbFixture& f) { f.json["buffers"][0]["uri"] = "/etc/passwd"; },
     "/etc/passwd"},
    {"NothingToDraw", [](GlbFixture& f) { f.json["scenes"][0]["nodes"] = nlohmann::json::array(); },
     "draws nothing"},
};

class BrokenModelTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenModelTest, IsRefusedWithAReason) {
    GlbFixture fixture;
    GetParam().breaks(fixture);
    std::string error;
    EXPECT_FALSE(load(fixture, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Each, BrokenModelTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelTest, BytesThatAreNoGlbOrCutShortAreRefused) {
    GlbFixture fixture;
    std::vector<std::byte> whole = fixture.bytes();
    std::vector<std::vector<std::byte>> broken = {
        {},
        std::vector<std::byte>(64, std::byte{'x'}),
        std::vector<std::byte>(whole.begin(), whole.begin() + whole.size() / 2),
    };
    for (const auto& bytes : broken) {
        std::string error;
        EXPECT_FALSE(load_model(bytes, error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

// Every shipped model draws; the cars carry the four wheel nodes and the livery material.
TEST(ModelTest, EveryShippedModelLoadsAndCarsHaveWheelsAndABody) {
    const std::filesystem::path folder =
        std::filesystem::path(LAKERACE_CONTENT_DIR) / "assets/models";
    int cars = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<char> chars((std::istreambuf_iterator<char>(file)), {});
        std::vector<std::byte> bytes(chars.size());
        std::memcpy(bytes.data(), chars.data(), chars.size());
        std::string error;
        std::optional<Model> model = load_model(bytes, error);
        ASSERT_TRUE(model) << entry.path() << ": " << error;
        if (!entry.path().filename().string().starts_with("car_"))
            continue;
        ++cars;
        for (const char* wheel : {"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"})
            EXPECT_GE(model->find_node(wheel), 0) << entry.path() << " " << wheel;
        bool body = false;
        for (const ModelMaterial& material : model->materials)
            body = body || material.name == "body";
        EXPECT_TRUE(body) << entry.path();
    }
    EXPECT_EQ(cars, 4);
}

}  // namespace
}  // namespace lakerace::testing
