// Loading glTF binaries: the node tree, materials and embedded images of a tiny model, and a
// clear refusal, never a crash, for each way a file can be broken.
#include "platform/render/model.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include <gtest/gtest.h>

#include "glb_fixture.h"

namespace lakerace::testing {
namespace {

// Serializes the fixture as it stands at the call, so edits to its json or buffer must come first.
// A refused file gives an empty optional and the reason in `error`. The bytes die on return while
// the tests go on reading the model, so a Model must not point into them.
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
    // These stop the test on a mismatch because `wheel` indexes `nodes` below; a missing name
    // gives -1.
    ASSERT_EQ(car, 0);
    ASSERT_EQ(wheel, 1);
    EXPECT_EQ(model->nodes[wheel].parent, car);
    EXPECT_EQ(model->find_node("wheel_rr"), -1);
    // The wheel's hub sits at its own offset plus the car's.
    glm::vec3 hub = glm::vec3(model->node_matrix(wheel) * glm::vec4(0, 0, 0, 1));
    // The hub is the wheel's own origin (0, 0, 0) carried through the chain of parents, so a
    // matrix that left out the car would miss these numbers.
    EXPECT_NEAR(hub.x, 0.8f, 1e-5f);
    EXPECT_NEAR(hub.y, 0.8f, 1e-5f);
    EXPECT_NEAR(hub.z, 1.2f, 1e-5f);

    EXPECT_EQ(model->bounds.min, glm::vec3(0.0f, 0.5f, 0.0f));
    // The far corner is the wheel's, not the body's: its quad reaches 1 along x and z from the
    // hub, so 0.8 + 1 = 1.8 and 1.2 + 1 = 2.2. Bounds taken without the node transforms would fail
    // here.
    EXPECT_NEAR(model->bounds.max.x, 1.8f, 1e-5f);
    EXPECT_NEAR(model->bounds.max.y, 0.8f, 1e-5f);
    EXPECT_NEAR(model->bounds.max.z, 2.2f, 1e-5f);
    // Two quads of two triangles each.
    EXPECT_EQ(model->triangle_count(), 4u);

    ASSERT_EQ(model->materials.size(), 2u);
    const ModelMaterial& body = model->materials[0];
    EXPECT_EQ(body.name, "body");
    EXPECT_FLOAT_EQ(body.base_color.r, 0.8f);
    EXPECT_FLOAT_EQ(body.metallic, 0.3f);
    EXPECT_FLOAT_EQ(body.roughness, 0.4f);
    // -1 marks a material without an image; other values index `images`.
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

    // A node names its mesh by index, and `at` throws instead of reading past the end should the
    // mesh have no primitives.
    const ModelPrimitive& quad = model->meshes[model->nodes[wheel].mesh].primitives.at(0);
    EXPECT_EQ(quad.material, 1);
    EXPECT_EQ(quad.indices, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
    EXPECT_EQ(quad.vertices[2].uv, glm::vec2(1, 1));
    EXPECT_EQ(quad.vertices[2].normal, glm::vec3(0, 1, 0));
}

// The body quad's corners coloured black, red, green and blue in each encoding COLOR_0 may use.
struct ColorCase {
    // Becomes the end of the test's name, so GoogleTest needs it unique and made of letters,
    // digits and underscores.
    const char* name;
    // The glTF code of one channel's type: 5126 float, 5121 unsigned byte, 5123 unsigned short. It
    // must agree with the type given to `as_bytes`.
    int component_type;
    const char* type;
    std::vector<uint8_t> bytes;  // the four colours as stored
};

// Copies the values' memory as it is, in the host's byte order; glTF stores little-endian. T must
// be trivially copyable. Sixteen floats, four RGBA colours, give 64 bytes.
template <typename T>
std::vector<uint8_t> as_bytes(std::initializer_list<T> values) {
    std::vector<uint8_t> out(values.size() * sizeof(T));
    std::memcpy(out.data(), std::data(values), out.size());
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ColorCase; without it a failure would print the struct as raw bytes.
void PrintTo(const ColorCase& color, std::ostream* out) {
    *out << color.name;
}

// Integer channels are normalized, so 255 and 65535 both stand for 1.0. The RGBA rows give blue
// half alpha, which shows that the stored alpha is read and not just set to 1.
const ColorCase kColors[] = {
    {"FloatRgba", 5126, "VEC4",
     as_bytes<float>({0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0.5f})},
    {"FloatRgb", 5126, "VEC3", as_bytes<float>({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1})},
    {"ByteRgba", 5121, "VEC4",
     as_bytes<uint8_t>({0, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128})},
    {"ShortRgb", 5123, "VEC3",
     as_bytes<uint16_t>({0, 0, 0, 65535, 0, 0, 0, 65535, 0, 0, 0, 65535})},
};

class VertexColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(VertexColorTest, ReadsAsRgbaWithOpaqueAlphaWhereOnlyRgbIsGiven) {
    const ColorCase& color = GetParam();
    GlbFixture fixture;
    // The accessor is added before `load`, which serializes the fixture; its index then goes into
    // the body's attributes. The count of 4 matches the quad's vertices.
    int accessor = fixture.add_accessor(color.bytes.data(), color.bytes.size(),
                                        color.component_type, 4, color.type);
    fixture.json["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = accessor;
    std::string error;
    std::optional<Model> model = load(fixture, error);
    ASSERT_TRUE(model) << error;

    const std::vector<ModelVertex>& body = model->meshes[0].primitives.at(0).vertices;
    bool rgba = std::string(color.type) == "VEC4";
    // The last alpha depends on the encoding: stored in VEC4, filled in as 1 for VEC3. The
    // tolerance of 0.003 below is for the byte case, where 128 / 255 = 0.502 stands in for 0.5.
    const glm::vec4 expected[] = {
        {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, rgba ? 0.5f : 1}};
    for (size_t i = 0; i < 4; ++i) {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(body[i].color[c], expected[i][c], 0.003f)
                << "vertex " << i << " channel " << c;
    }
    // The tyre's mesh has no COLOR_0, so its material colour is left as it is.
    for (const ModelVertex& vertex : model->meshes[1].primitives.at(0).vertices)
        EXPECT_EQ(vertex.color, glm::vec4(1.0f));
}

INSTANTIATE_TEST_SUITE_P(Each, VertexColorTest, ::testing::ValuesIn(kColors),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives the body quad a COLOR_0 of `count` colours of `component_type`, all zero bytes.
void add_colors(GlbFixture& fixture, int component_type, int count) {
    // Sixteen bytes a colour is the size of four floats, the widest type used here, so narrower
    // types have bytes to spare and the data never runs short. Three float colours take 48.
    std::vector<uint8_t> zeros(static_cast<size_t>(count) * 16, 0);
    int accessor = fixture.add_accessor(zeros.data(), zeros.size(), component_type, count, "VEC4");
    fixture.json["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = accessor;
}

struct BrokenCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever they need
    // comes from the fixture.
    void (*breaks)(GlbFixture&);
    const char* error;  // part of the message
};

void PrintTo(const BrokenCase& broken, std::ostream* out) {
    *out << broken.name;
}

// Each row makes one change to a fixture that otherwise loads, so the refusal can only come from
// that change. The signed colours, for example, keep the right count of 4, and the short list
// keeps a valid type but has 3 colours for 4 vertices. Making node 0 a child of node 1, already
// its own child, closes a loop that a plain walk of the tree would never leave.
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
    {"ColorsOfASignedType", [](GlbFixture& f) { add_colors(f, 5120, 4); },
     "colours of no float, byte or short type"},
    {"FewerColorsThanVertices", [](GlbFixture& f) { add_colors(f, 5126, 3); },
     "attributes differ in length"},
    {"NothingToDraw", [](GlbFixture& f) { f.json["scenes"][0]["nodes"] = nlohmann::json::array(); },
     "draws nothing"},
};

class BrokenModelTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenModelTest, IsRefusedWithAReason) {
    GlbFixture fixture;
    // The damage has to be done before `load` turns the fixture into bytes.
    GetParam().breaks(fixture);
    std::string error;
    // EXPECT lets the test go on to the message, so a wrong reason is reported as well.
    EXPECT_FALSE(load(fixture, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Each, BrokenModelTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelTest, BytesThatAreNoGlbOrCutShortAreRefused) {
    GlbFixture fixture;
    std::vector<std::byte> whole = fixture.bytes();
    // No bytes at all, bytes without the glTF magic, and a file whose header is intact but whose
    // announced data stops halfway.
    std::vector<std::vector<std::byte>> broken = {
        {},
        std::vector<std::byte>(64, std::byte{'x'}),
        std::vector<std::byte>(whole.begin(), whole.begin() + whole.size() / 2),
    };
    for (const auto& bytes : broken) {
        // Fresh for each input, so a message left by an earlier one cannot satisfy the check
        // below.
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
    // Takes every entry directly in the folder, so anything there that is no loadable model fails
    // the test. The order is unspecified and nothing here relies on it.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        // The stream iterator yields chars, not std::byte, hence the copy into a second vector;
        // the empty braces are the end-of-stream iterator.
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
    // Guards against a folder where no file matched the prefix, which would skip the wheel and
    // body checks unnoticed. Adding or removing a car means changing this number.
    EXPECT_EQ(cars, 4);
}

// Texels row by row, each with `value` in all four channels.
ModelImage gray(int width, int height, std::initializer_list<int> values) {
    // The caller must pass width times height values, each from 0 to 255; neither is checked, and
    // a larger value would wrap in the cast.
    ModelImage image{width, height, {}};
    for (int value : values)
        image.rgba.insert(image.rgba.end(), 4, static_cast<uint8_t>(value));
    return image;
}

TEST(HalfSizeTest, EachTexelIsTheRoundedMeanOfTheTexelsItCovers) {
    struct Case {
        const char* name;
        ModelImage image;
        int width, height;
        std::vector<int> expected;
    };
    // The first case tells rounding from truncation: 6 / 4 = 1.5 must give 2, not 1. In the 4x2
    // image the left block is (0 + 0 + 0 + 4) / 4 = 1 and the right one 600 / 4 = 150. The column
    // averages pairs, 10 and 20 to 15, as its width cannot go below one. In the 3x1 row 8 and 16
    // give 12 and the 255 must not show.
    const Case cases[] = {
        {"2x2 to one, rounded to nearest", gray(2, 2, {0, 1, 2, 3}), 1, 1, {2}},
        {"each half of a 4x2 apart", gray(4, 2, {0, 0, 100, 200, 0, 4, 100, 200}), 2, 1, {1, 150}},
        {"a column stays one wide", gray(1, 4, {10, 20, 30, 50}), 1, 2, {15, 40}},
        {"an odd side drops its last texel", gray(3, 1, {8, 16, 255}), 1, 1, {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelImage half = half_size(c.image);
        ASSERT_EQ(half.width, c.width);
        ASSERT_EQ(half.height, c.height);
        // Checked first because the loop indexes `expected` by the size of `rgba`. Four bytes
        // share one expected value, so bytes 4 to 7 are compared with `expected[1]`.
        ASSERT_EQ(half.rgba.size(), c.expected.size() * 4);
        for (size_t i = 0; i < half.rgba.size(); ++i)
            EXPECT_EQ(half.rgba[i], c.expected[i / 4]) << "byte " << i;
    }
}

}  // namespace
}  // namespace lakerace::testing
