// A tiny glTF binary built in code: a "car" node with a one-quad "body" mesh and a "wheel_fl"
// child whose quad wears the "tyre" material with an embedded 2x2 PNG. Tests change `json` or
// `buffer` before `bytes()` to break it in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <stb_image_write.h>
#include <nlohmann/json.hpp>

namespace lakerace::testing {

// Keeps a model as two editable halves, a JSON tree and a byte buffer, and joins them into one GLB
// only when asked. The constructor appends each array through add_view, which records where the
// bytes landed, and the accessors, meshes, materials and nodes then point at one another by index.
// Those indices follow from the order of the calls, so a reordering here shifts what tests reach
// by number. bytes() reads both halves as they stand, so an edit has to come before it to show in
// the output.
class GlbFixture {
  public:
    nlohmann::json json;
    std::vector<uint8_t> buffer;

    GlbFixture() {
        // Quad corners on y = 0 from 0 to 1, normals up, uvs at the corners.
        const float quad[] = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
        const float normals[] = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
        const float uvs[] = {0, 0, 1, 0, 1, 1, 0, 1};
        // Both triangles wind so that their face points up, matching the normals: for 0, 2, 1 the
        // edges (1,0,1) and (1,0,0) cross to (0,1,0).
        const uint16_t indices[] = {0, 2, 1, 0, 3, 2};
        // The five views get indices 0 to 4 in this order; the index data is view 3 and starts at
        // byte 128, after 48 + 48 + 32 bytes.
        int positions = add_view(quad, sizeof quad);
        int normal_view = add_view(normals, sizeof normals);
        int uv_view = add_view(uvs, sizeof uvs);
        int index_view = add_view(indices, sizeof indices);
        int image_view = add_view(png().data(), png().size());
        json["asset"] = {{"version", "2.0"}};
        // The extra pair of braces matters: nlohmann reads a list of string-keyed pairs as an
        // object, and one more level makes it an array holding that object.
        json["buffers"] = {{{"byteLength", 0}}};
        json["accessors"] = {
            {{"bufferView", positions},
             {"componentType", 5126},
             {"count", 4},
             {"type", "VEC3"},
             {"min", {0, 0, 0}},
             {"max", {1, 0, 1}}},
            {{"bufferView", normal_view}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
            {{"bufferView", uv_view}, {"componentType", 5126}, {"count", 4}, {"type", "VEC2"}},
            {{"bufferView", index_view},
             {"componentType", 5123},
             {"count", 6},
             {"type", "SCALAR"}}};
        nlohmann::json attributes = {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}};
        // Both meshes share accessors 0 to 3 and differ only in material, so damage to one
        // accessor reaches both.
        json["meshes"] = {
            {{"name", "body"},
             {"primitives", {{{"attributes", attributes}, {"indices", 3}, {"material", 0}}}}},
            {{"name", "tyre"},
             {"primitives", {{{"attributes", attributes}, {"indices", 3}, {"material", 1}}}}}};
        json["materials"] = {{{"name", "body"},
                              {"pbrMetallicRoughness",
                               {{"baseColorFactor", {0.8, 0.1, 0.1, 1.0}},
                                {"metallicFactor", 0.3},
                                {"roughnessFactor", 0.4}}}},
                             {{"name", "tyre"},
                              {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}},
                              {"doubleSided", true}}};
        json["images"] = {{{"bufferView", image_view}, {"mimeType", "image/png"}}};
        json["textures"] = {{{"source", 0}}};
        json["nodes"] = {
            {{"name", "car"}, {"mesh", 0}, {"translation", {0, 0.5, 0}}, {"children", {1}}},
            {{"name", "wheel_fl"}, {"mesh", 1}, {"translation", {0.8, 0.3, 1.2}}}};
        json["scenes"] = {{{"nodes", {0}}}};
        json["scene"] = 0;
    }

    // The .glb: header, JSON chunk, binary chunk.
    std::vector<std::byte> bytes() {
        // Set here and not in the constructor, because add_accessor may have grown the buffer
        // since.
        json["buffers"][0]["byteLength"] = buffer.size();
        std::string text = json.dump();
        // GLB chunks are padded to four bytes, so 13 becomes 16 and 16 stays. JSON is padded with
        // spaces, which a parser skips, and the binary chunk with zeros.
        text.resize((text.size() + 3) / 4 * 4, ' ');
        std::vector<uint8_t> binary = buffer;
        binary.resize((binary.size() + 3) / 4 * 4, 0);
        std::vector<std::byte> out;
        // Copies the value in the host's byte order; GLB is little-endian, so the host has to be
        // too.
        auto put = [&](uint32_t value) {
            const auto* at = reinterpret_cast<const std::byte*>(&value);
            out.insert(out.end(), at, at + 4);
        };
        put(0x46546C67);  // "glTF"
        put(2);
        // The 12-byte file header plus an 8-byte header for each chunk. Both sizes must already
        // include their padding.
        put(static_cast<uint32_t>(12 + 8 + text.size() + 8 + binary.size()));
        put(static_cast<uint32_t>(text.size()));
        put(0x4E4F534A);  // "JSON"
        for (char c : text)
            out.push_back(static_cast<std::byte>(c));
        put(static_cast<uint32_t>(binary.size()));
        put(0x004E4942);  // "BIN\0"
        for (uint8_t b : binary)
            out.push_back(static_cast<std::byte>(b));
        return out;
    }

    // Red, green, blue and white pixels.
    static const std::vector<uint8_t>& png() {
        // Encoded once and shared by each later fixture, so the reference stays valid after the
        // call.
        static const std::vector<uint8_t> encoded = [] {
            const uint8_t pixels[] = {255, 0, 0,   255, 0,   255, 0,   255,
                                      0,   0, 255, 255, 255, 255, 255, 255};
            std::vector<uint8_t> out;
            stbi_write_png_to_func(
                [](void* context, void* data, int size) {
                    // Appends, so the result is whole however many pieces the encoder hands over.
                    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
                    bytes->insert(bytes->end(), static_cast<uint8_t*>(data),
                                  static_cast<uint8_t*>(data) + size);
                },
                &out, 2, 2, 4, pixels, 8);
            return out;
        }();
        return encoded;
    }

    // A new accessor over a copy of `data`, for tests that give the model another attribute.
    int add_accessor(const void* data, size_t size, int component_type, int count,
                     const char* type) {
        // The first call on a new fixture makes view 5 but accessor 4; the accessor's index is
        // returned, since that is what a primitive's attributes name. `count` and `type` are not
        // checked against `size`, so a test can describe data that does not fit.
        int view = add_view(data, size);
        json["accessors"].push_back({{"bufferView", view},
                                     {"componentType", component_type},
                                     {"count", count},
                                     {"type", type}});
        return static_cast<int>(json["accessors"].size()) - 1;
    }

  private:
    // Pads the buffer to four bytes so the next view starts aligned, but records the unpadded
    // size: 10 bytes at offset 140 grow the buffer to 152 and give a view of length 10.
    int add_view(const void* data, size_t size) {
        size_t offset = buffer.size();
        buffer.resize(offset + (size + 3) / 4 * 4, 0);
        std::memcpy(buffer.data() + offset, data, size);
        json["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        return static_cast<int>(json["bufferViews"].size()) - 1;
    }
};

}  // namespace lakerace::testing
