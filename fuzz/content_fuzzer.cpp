// libFuzzer target over the content loader: any bytes, read as a scene file and as a template
// file, must load or be refused with errors; never crash, hang or leak. A scene that loads
// runs a frame and has every button pressed, so the bindings it made are exercised too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/directory_asset_source.h"
#include "platform/audio/audio_types.h"
#include "platform/audio/headless_audio.h"
#include "platform/content/scene_file_reader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_types.h"

namespace lakerace {
namespace {

// A field of every kind content can set, and operations of every argument type.
class FuzzProbe : public Component {
  public:
    int count = 0;
    float speed = 0.0f;
    bool visible = false;
    std::string title;
    UiAnchor anchor = UiAnchor::kCenter;
    Handle<SceneObject> target;
    Handle<UiButton> button;
    std::array<float, 3> position{};
    std::vector<std::vector<int>> table;
    std::vector<Handle<SceneObject>> cars;
    SoundRef music;
    SpriteRef icon;
    std::array<EventHook, 2> hooks;

    void Level(int value) { count = value; }
    void Speed(float value) { speed = value; }
    void Name(const std::string& value) { title = value; }
    void Show(bool value) { visible = value; }
    void Destroy() { object().destroy(); }
};

class SilentSink final : public LogSink {
  public:
    void write(LogLevel, std::string_view) override {}
};

// Reads the fuzz input as the one scene "fuzz" and the one template "fuzz".
class InputSource final : public SceneSource {
  public:
    explicit InputSource(std::string_view text) : text_(text) {}
    Status build_scene(std::string_view name, Scene& scene) override {
        return read(ContentKind::kScene, name, scene);
    }
    Status build_template(std::string_view name, Scene& staging) override {
        return read(ContentKind::kTemplate, name, staging);
    }

  private:
    Status read(ContentKind kind, std::string_view name, Scene& into) {
        SceneFileReader reader(content_);
        auto errors = reader.read(text_, "fuzz.json", kind, name, into);
        return errors.empty() ? Status::success() : Status::failure(summarise(errors));
    }
    std::string_view text_;
    DirectoryAssetSource content_{LAKERACE_FUZZ_CONTENT};
};

void register_once() {
    static bool registered = [] {
        register_ui_types(type_registry());
        register_audio_types(type_registry());
        type_registry()
            .add<FuzzProbe>("FuzzProbe")
            .field("count", &FuzzProbe::count)
            .field("speed", &FuzzProbe::speed)
            .field("visible", &FuzzProbe::visible)
            .field("title", &FuzzProbe::title)
            .field("anchor", &FuzzProbe::anchor)
            .field("target", &FuzzProbe::target)
            .field("button", &FuzzProbe::button)
            .field("position", &FuzzProbe::position)
            .field("table", &FuzzProbe::table)
            .field("cars", &FuzzProbe::cars)
            .field("music", &FuzzProbe::music)
            .field("icon", &FuzzProbe::icon)
            .field("hooks", &FuzzProbe::hooks)
            .operation("Level", &FuzzProbe::Level)
            .operation("Speed", &FuzzProbe::Speed)
            .operation("Name", &FuzzProbe::Name)
            .operation("Show", &FuzzProbe::Show)
            .operation("Destroy", &FuzzProbe::Destroy);
        static SilentSink sink;
        debug_log::set_sink(&sink);
        return true;
    }();
    (void)registered;
}

// Presses every button and fires every probe's hooks once, as players and game code would.
void run_every_binding(Engine& engine) {
    std::vector<Handle<UiButton>> buttons;
    std::vector<Handle<FuzzProbe>> probes;
    engine.scenes().for_each_object([&](SceneObject& object) {
        for (UiButton* button : object.get_components<UiButton>())
            buttons.emplace_back(button);
        for (FuzzProbe* probe : object.get_components<FuzzProbe>())
            probes.emplace_back(probe);
    });
    for (auto& button : buttons) {
        if (UiButton* b = button.get())
            b->press();
    }
    for (auto& probe : probes) {
        if (FuzzProbe* p = probe.get()) {
            for (const EventHook& hook : p->hooks)
                hook.invoke();
        }
    }
}

}  // namespace
}  // namespace lakerace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lakerace;
    register_once();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    FakeClock clock;
    Engine engine(clock);
    engine.services().provide<AudioBackend>(std::make_shared<HeadlessAudio>());
    engine.scenes().set_source(std::make_unique<InputSource>(text));
    engine.scenes().set_build_list({"fuzz"});
    if (engine.scenes().load_now("fuzz").ok()) {
        clock.advance(1.0 / 60.0);
        engine.run_frame();
        run_every_binding(engine);
        clock.advance(1.0 / 60.0);
        engine.run_frame();
    }
    (void)engine.scenes().instantiate("fuzz");
    return 0;
}
