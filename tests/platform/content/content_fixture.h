// A test engine whose scenes come from content files written into a scratch content root, and
// a Probe component with a field of every kind content can set.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_types.h"
#include "platform/content/content_loader.h"
#include "platform/core/type_registry.h"
#include "platform/render/render_types.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"
#include "support/test_files.h"

namespace lakerace::testing {

// Stands in for a game component in content tests. The operations append a line to calls when they
// run, so a test can read which hooks fired, with which argument and in what order. The fields
// start at plain defaults, which lets a test tell a value set by content from one left alone.
class Probe : public Component {
  public:
    // Static, so it is bound with class_field instead of field and holds one value for all probes.
    static inline int shared = 0;
    // Names of probes in the order they were created, across a test.
    static inline std::vector<std::string> created;

    int count = 0;
    float speed = 0.0f;
    bool visible = false;
    std::string title;
    UiAnchor anchor = UiAnchor::kCenter;
    Handle<SceneObject> target;
    Handle<TextLabel> label;
    std::array<int, 3> thresholds{};
    std::vector<Handle<SceneObject>> cars;
    SoundRef music;
    SpriteRef icon;
    EventHook on_done;

    // Filled by the operations below in the order they run. Each entry is the operation's name,
    // followed by its argument if it takes one.
    std::vector<std::string> calls;
    // Whether label already pointed at something when on_create ran. Looking at label after the
    // load could not tell a reference resolved before creation from one resolved later.
    bool label_set_at_create = false;

    void Level(int value) { calls.push_back("Level " + std::to_string(value)); }
    // std::to_string prints a float with six decimals, so 2.5 is recorded as "Speed 2.500000".
    void Speed(float value) { calls.push_back("Speed " + std::to_string(value)); }
    void Name(const std::string& value) { calls.push_back("Name " + value); }
    void Show(bool value) { calls.push_back(value ? "Show true" : "Show false"); }
    void Ping() { calls.push_back("Ping"); }

  protected:
    void on_create() override {
        created.push_back(object().path());
        label_set_at_create = static_cast<bool>(label);
    }
};

// Binds the names content files use to the members. They need not match the C++ names: on_done is
// written onDone in content. A new Probe field or operation has to be added here before content
// can set or call it.
inline void register_probe(TypeRegistry& registry) {
    registry.add<Probe>("Probe")
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("visible", &Probe::visible)
        .field("title", &Probe::title)
        .field("anchor", &Probe::anchor)
        .field("target", &Probe::target)
        .field("label", &Probe::label)
        .field("thresholds", &Probe::thresholds)
        .field("cars", &Probe::cars)
        .field("music", &Probe::music)
        .field("icon", &Probe::icon)
        .field("onDone", &Probe::on_done)
        .class_field("shared", &Probe::shared)
        .operation("Level", &Probe::Level)
        .operation("Speed", &Probe::Speed)
        .operation("Name", &Probe::Name)
        .operation("Show", &Probe::Show)
        .operation("Ping", &Probe::Ping);
}

class ContentFixture : public EngineFixture {
  protected:
    ContentFixture() {
        // Component types have to be known before a scene that names them is loaded, so they are
        // registered here, ahead of any use_content or load_now in a test body.
        register_ui_types(type_registry());
        register_audio_types(type_registry());
        register_render_types(type_registry());
        register_probe(type_registry());
        // The list is static and outlives the fixture, so names left by an earlier test in the
        // same process would otherwise show up in this one.
        Probe::created.clear();
        std::filesystem::create_directories(root() / "scenes");
        std::filesystem::create_directories(root() / "templates");
        std::filesystem::create_directories(root() / "assets");
    }

    const std::filesystem::path& root() const { return dir_.path(); }

    // Writes `text` to `relative` under the content root, making directories as needed.
    void write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((root() / relative).parent_path());
        write_file(root() / relative, text);
    }
    void write_scene(const std::string& name, const std::string& text) {
        write("scenes/" + name + ".json", text);
    }

    // Lists the scenes and templates in build_list.json and makes the engine load from this
    // content root.
    void use_content(const std::vector<std::string>& scenes,
                     const std::vector<std::string>& templates = {}) {
        // Joins names into the inside of a JSON list: {"boot", "menu"} becomes "boot", "menu" with
        // the quotes kept, and no names give an empty text, hence []. Names are not escaped, so
        // they must not hold quotes or backslashes.
        auto quoted = [](const std::vector<std::string>& names) {
            std::string list;
            for (const auto& name : names)
                list += (list.empty() ? "\"" : ", \"") + name + "\"";
            return list;
        };
        write("build_list.json", "{ \"scenes\": [" + quoted(scenes) + "], \"templates\": [" +
                                     quoted(templates) + "] }");
        // The build list must be on disk before open() is called. If it reports errors, the
        // assertion leaves this function before the engine gets the loader. The front() in the
        // message is evaluated only in that case, when there is an error to show.
        auto loader = std::make_unique<ContentLoader>(root());
        std::vector<ContentError> errors = loader->open();
        ASSERT_TRUE(errors.empty()) << errors.front().to_string();
        // Taken before the move below empties the unique_ptr. The pointer does not own the loader
        // and stays null until use_content succeeds.
        loader_ = loader.get();
        engine_.scenes().set_build_list(scenes);
        engine_.scenes().set_source(std::move(loader));
    }

    // How error messages name a file of this content root.
    std::string label(const std::string& relative) const { return (root() / relative).string(); }

    // Returns null when no object has this path in the active scene, so a test can assert on the
    // result before using it.
    template <class T>
    T* component_at(std::string_view path) {
        SceneObject* object = active_scene().find(path);
        return object ? object->get_component<T>() : nullptr;
    }

    TempDir dir_;
    ContentLoader* loader_ = nullptr;
};

}  // namespace lakerace::testing
