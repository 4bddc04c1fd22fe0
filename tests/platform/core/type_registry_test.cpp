/*
 * Checks that a class registered once can be described, read, written and called by name. The
 * fixture registers Panel, loads a scene holding two of them, and keeps the TypeInfo in which the
 * tests look names up. Values travel as FieldValue, either into a member of a component or, for
 * class-wide fields, into a state object kept by the engine's services. The tests then read the
 * C++ members directly, so the registry is not judged by its own answers alone. Stand and Beacon
 * are registered inside their own tests, before a component of that type is added.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/type_registry.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// The gap between 0 and 4 keeps value and position apart: kBottom is the second entry but has the
// value 4, so code that stored the position would be caught.
enum class Anchor { kTop, kBottom = 4 };

}  // namespace

// A specialization has to stand in the namespace of its template, so the unnamed namespace is
// closed before it and opened again after it.
template <>
struct EnumTraits<Anchor> {
    static const EnumInfo& info() {
        static const EnumInfo kInfo{"Anchor", {{"Top", 0}, {"Bottom", 4}}};
        return kInfo;
    }
};

namespace {

// What the panels share, kept with the engine.
struct PanelState {
    int openCount = 0;
};

// Has one member for each kind of field the registry is asked to describe, and one operation for
// each argument type. The operations write their name and argument to calls, so a test can see
// both what ran and in which order.
class Panel : public Component {
  public:
    int level = 0;
    float speed = 0.0f;
    bool visible = false;
    std::string title;
    Anchor anchor = Anchor::kTop;
    Handle<SceneObject> target;
    Handle<Panel> other;
    std::array<int, 3> thresholds{};
    std::vector<Handle<SceneObject>> cars;
    SoundRef music;
    EventHook on_open;

    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void Level(int value) { calls.push_back("Level " + std::to_string(value)); }
    void Speed(float value) { calls.push_back("Speed " + std::to_string(value)); }
    void Show(bool value) { calls.push_back(value ? "Show true" : "Show false"); }
    void Link(const std::string& value) { calls.push_back("Link " + value); }
};

class TypeRegistryTest : public testing::EngineFixture {
  protected:
    TypeRegistryTest() {
        // The order of these calls is the order in which info_->fields lists the fields, and the
        // first test compares that list entry by entry. A field added here needs its line there
        // too.
        type_registry()
            .add<Panel>("Panel")
            .field("level", &Panel::level)
            .field("speed", &Panel::speed)
            .field("visible", &Panel::visible)
            .field("title", &Panel::title)
            .field("anchor", &Panel::anchor)
            .field("target", &Panel::target)
            .field("other", &Panel::other)
            .field("thresholds", &Panel::thresholds)
            .field("cars", &Panel::cars)
            .field("music", &Panel::music)
            .field("onOpen", &Panel::on_open)
            .class_field("openCount", &PanelState::openCount)
            .operation("Open", &Panel::Open)
            .operation("Level", &Panel::Level)
            .operation("Speed", &Panel::Speed)
            .operation("Show", &Panel::Show)
            .operation("Link", &Panel::Link);
        // Two objects are needed so that a handle in one panel can point at the other, and so that
        // one can be destroyed while the other goes on.
        add_scene("menu", [](Scene& scene) {
            scene.create_object("a").add_component<Panel>();
            scene.create_object("b").add_component<Panel>();
        });
        EXPECT_TRUE(engine_.scenes().load_now("menu").ok());
        a_ = active_scene().find("a")->get_component<Panel>();
        b_ = active_scene().find("b")->get_component<Panel>();
        info_ = type_registry().find("Panel");
    }

    // The field must be a registered one, because the result of the lookup is used without a
    // check. The return value tells whether the value was taken.
    bool set(Component* c, const std::string& field, const FieldValue& value) {
        return info_->find_field(field)->set(c, value);
    }

    Panel* a_ = nullptr;
    Panel* b_ = nullptr;
    const TypeInfo* info_ = nullptr;
};

TEST_F(TypeRegistryTest, DescribesEveryFieldTypeForToolsAndTheLoader) {
    std::vector<std::string> described;
    for (const FieldInfo& field : info_->fields) {
        // A class-wide field is marked in the text, since its type alone reads the same: level and
        // openCount are both int.
        described.push_back(field.name + ": " + field.type.describe() +
                            (field.class_wide ? " (class-wide)" : ""));
    }
    EXPECT_THAT(described, ::testing::ElementsAre(
                               "level: int", "speed: float", "visible: bool", "title: string",
                               "anchor: Anchor", "target: object", "other: Panel",
                               "thresholds: array[3]<int>", "cars: list<object>", "music: sound",
                               "onOpen: hook", "openCount: int (class-wide)"));
    EXPECT_EQ(type_registry().find(typeid(Panel)), info_);
    EXPECT_EQ(a_->type_name(), "Panel");
}

TEST_F(TypeRegistryTest, FieldsAreSetAndReadBackThroughTheRegistry) {
    SceneObject& b_object = b_->object();
    EXPECT_TRUE(set(a_, "level", 3LL));
    EXPECT_TRUE(set(a_, "speed", 2.5));
    EXPECT_TRUE(set(a_, "speed", 4LL)) << "a whole number is a fine float";
    EXPECT_TRUE(set(a_, "title", std::string("Lake")));
    // An enum is set by its value, not by its place in the list: 4 gives kBottom, though Bottom is
    // the second name.
    EXPECT_TRUE(set(a_, "anchor", 4LL));
    EXPECT_TRUE(set(a_, "target", Handle<SceneObject>(b_object)));
    // The value holds a handle to the base class Component, while the member is a Handle<Panel>,
    // so setting it has to get back to the derived type.
    EXPECT_TRUE(set(a_, "other", Handle<Component>(b_)));
    EXPECT_TRUE(set(a_, "thresholds", FieldValue::List{1LL, 2LL, 3LL}));
    EXPECT_TRUE(set(a_, "cars", FieldValue::List{Handle<SceneObject>(b_object)}));
    EXPECT_TRUE(set(a_, "music", std::string("music/lake.wav")));
    // openCount lives in PanelState and not in a Panel, so it is set and read through an engine's
    // services, with no component passed.
    const FieldInfo shared = *info_->find_field("openCount");
    EXPECT_TRUE(shared.set_shared(engine_.services(), 9LL));

    EXPECT_EQ(a_->level, 3);
    // The second write, the whole number 4, replaced the 2.5.
    EXPECT_FLOAT_EQ(a_->speed, 4.0f);
    EXPECT_EQ(a_->title, "Lake");
    EXPECT_EQ(a_->anchor, Anchor::kBottom);
    EXPECT_EQ(a_->target.get(), &b_object);
    EXPECT_EQ(a_->other.get(), b_);
    EXPECT_EQ(a_->thresholds, (std::array<int, 3>{1, 2, 3}));
    ASSERT_EQ(a_->cars.size(), 1u);
    EXPECT_EQ(a_->music.path, "music/lake.wav");
    EXPECT_EQ(engine_.services().kept<PanelState>().openCount, 9);
    EXPECT_EQ(*shared.get_shared(engine_.services()).as<long long>(), 9);
    EXPECT_FALSE(shared.set_shared(engine_.services(), std::string("nine")));
    FakeClock other_clock;
    Engine other(other_clock);
    EXPECT_EQ(*shared.get_shared(other.services()).as<long long>(), 0)
        << "another engine keeps its own";
    EXPECT_EQ(*info_->find_field("level")->get(a_).as<long long>(), 3);
}

TEST_F(TypeRegistryTest, ValueOfTheWrongShapeIsRefusedAndChangesNothing) {
    // Starting from fives makes a half-done write visible: if the two-entry list below were copied
    // before its length was checked, this would end as 1, 2, 5.
    a_->thresholds = {5, 5, 5};
    EXPECT_FALSE(set(a_, "level", std::string("three")));
    // A whole number is accepted for a float but not for a bool, so 1 does not stand for true.
    EXPECT_FALSE(set(a_, "visible", 1LL));
    EXPECT_FALSE(set(a_, "thresholds", FieldValue::List{1LL, 2LL}));
    EXPECT_FALSE(set(a_, "cars", FieldValue::List{1LL}));
    EXPECT_EQ(a_->level, 0);
    EXPECT_EQ(a_->thresholds, (std::array<int, 3>{5, 5, 5}));
}

// A stand with a numbered bay for each car: content names Bay2, Bay3... and Bay2Sign...
class Stand : public Component {
  public:
    // Two families of names lead into one entry: Bay3 is the spaces of bays[1] and Bay3Sign is the
    // sign of the same bays[1].
    struct Bay {
        Handle<SceneObject> sign;
        int spaces = 0;
    };
    std::vector<Bay> bays;
    std::vector<size_t> opened;
    // Receives the entry counted from zero, not the number in the name.
    void open(size_t bay) { opened.push_back(bay); }
};

struct StandState {
    // Makes four zeros, for visits1 to visits4. Written as {4} it would be a list with the single
    // value 4.
    std::vector<int> visits = std::vector<int>(4);
};

TEST_F(TypeRegistryTest, NumberedNamesReachTheirEntryOfAListAndNothingElse) {
    // Each family is given as the text before the number, its first number and the text after it.
    // The entry is the number less the first number, so Bay4 is entry 4 - 2 = 2, while visits4 is
    // entry 4 - 1 = 3.
    type_registry()
        .add<Stand>("Stand")
        .numbered_field({"Bay", 2, ""}, &Stand::bays, &Stand::Bay::spaces)
        .numbered_field({"Bay", 2, "Sign"}, &Stand::bays, &Stand::Bay::sign)
        .numbered_class_field<StandState>(
            {"visits", 1, ""},
            [](StandState& state, size_t entry) -> int& { return state.visits.at(entry); })
        .numbered_operation({"open", 2, "Bay"}, &Stand::open);
    const TypeInfo& type = *type_registry().find("Stand");
    Stand& stand = active_scene().create_object("stand").add_component<Stand>();

    ASSERT_TRUE(type.find_field("Bay4"));
    EXPECT_TRUE(type.find_field("Bay4")->set(&stand, 7LL));
    ASSERT_EQ(stand.bays.size(), 3u) << "the list grows to the entry set";
    EXPECT_EQ(stand.bays[2].spaces, 7);
    // Setting Bay4 grew the list from nothing to three, so entries 0 and 1 came into being with
    // their defaults.
    EXPECT_EQ(*type.find_field("Bay2")->get(&stand).as<long long>(), 0);
    EXPECT_EQ(*type.find_field("Bay9")->get(&stand).as<long long>(), 0)
        << "past the list reads as unset";
    EXPECT_EQ(stand.bays.size(), 3u) << "reading does not grow it";
    EXPECT_TRUE(type.find_field("Bay3Sign")->set(&stand, Handle<SceneObject>(a_->object())));
    EXPECT_EQ(stand.bays[1].sign.get(), &a_->object());
    EXPECT_EQ(type.find_field("Bay3Sign")->name, "Bay3Sign");
    EXPECT_EQ(type.find_field("Bay3Sign")->type.describe(), "object");

    // What is not of a family, or lies below its first number or past its last entry.
    for (const char* name : {"Bay", "Bay1", "Bay02", "Bay3sign", "Bayx", "Bay2Sign2", "Bay66",
                             "Bay99999999999999999999"})
        EXPECT_FALSE(type.find_field(name)) << name;
    // 65 - 2 = 63 is the last index of 64 entries; Bay66, refused above, would be index 64.
    EXPECT_TRUE(type.find_field("Bay65")) << "the 64th entry";

    // Class-wide ones live in the engine's state; operations get their entry.
    const FieldInfo visits = *type.find_field("visits3");
    EXPECT_TRUE(visits.class_wide);
    EXPECT_TRUE(visits.set_shared(engine_.services(), 5LL));
    // visits3 is entry 3 - 1 = 2.
    EXPECT_EQ(engine_.services().kept<StandState>().visits[2], 5);
    EXPECT_TRUE(type_registry().invoke(stand, "open3Bay").ok());
    EXPECT_TRUE(type_registry().invoke(stand, "open2Bay").ok());
    // The family starts at 2, so open1Bay has no entry. The call fails without reaching
    // Stand::open, which is why opened holds just 1 and 0 from the two calls before.
    EXPECT_FALSE(type_registry().invoke(stand, "open1Bay").ok());
    EXPECT_THAT(stand.opened, ::testing::ElementsAre(1u, 0u));

    // The member back to its name, as a configuration check names it.
    EXPECT_EQ(type.field_name(stand, &stand.bays[1].sign), "Bay3Sign");
    // The way back adds the first number again: entry 2 becomes 2 + 2 = 4. A member that was never
    // registered, such as opened, gives an empty name.
    EXPECT_EQ(type.field_name(stand, &stand.bays[2].spaces), "Bay4");
    EXPECT_EQ(info_->field_name(*a_, &a_->target), "target");
    EXPECT_EQ(type.field_name(stand, &stand.opened), "");
}

// A flag another thread raises, registered like a plain bool.
class Beacon : public Component {
  public:
    // An atomic cannot be copied, so its value has to go in and out by store and load.
    std::atomic<bool> lit{false};
};

TEST_F(TypeRegistryTest, AtomicFieldIsDescribedSetAndReadAsItsValueType) {
    type_registry().add<Beacon>("Beacon").field("lit", &Beacon::lit);
    const TypeInfo& beacon = *type_registry().find("Beacon");
    Beacon& component = active_scene().create_object("beacon").add_component<Beacon>();
    const FieldInfo lit = *beacon.find_field("lit");

    EXPECT_EQ(lit.type.describe(), "bool");
    EXPECT_FALSE(lit.set(&component, 1LL));
    EXPECT_FALSE(component.lit.load());
    EXPECT_TRUE(lit.set(&component, true));
    EXPECT_TRUE(component.lit.load());
    EXPECT_EQ(*lit.get(&component).as<bool>(), true);
}

TEST_F(TypeRegistryTest, OperationsAreCalledByNameWithTheirArgumentType) {
    EXPECT_TRUE(type_registry().invoke(*a_, "Open").ok());
    EXPECT_TRUE(type_registry().invoke(*a_, "Level", 2).ok());
    EXPECT_TRUE(type_registry().invoke(*a_, "Speed", 1.5f).ok());
    EXPECT_TRUE(type_registry().invoke(*a_, "Show", true).ok());
    EXPECT_TRUE(type_registry().invoke(*a_, "Link", std::string("store")).ok());

    // The argument must have the operation's type: the text "2" is not turned into a number. The
    // message names the type, the operation, the object and both argument types, so a bad call can
    // be found in a scene.
    Status wrong_arg = type_registry().invoke(*a_, "Level", std::string("2"));
    EXPECT_EQ(wrong_arg.message(), "Panel.Level on \"a\" takes int, not string");
    Status unknown = type_registry().invoke(*a_, "Close");
    EXPECT_EQ(unknown.message(), "Panel on \"a\" has no operation \"Close\"");
    // The two failed calls left nothing here. std::to_string writes a float with six decimals,
    // hence 1.500000.
    EXPECT_THAT(a_->calls, ::testing::ElementsAre("Open", "Level 2", "Speed 1.500000", "Show true",
                                                  "Link store"));
    // A step found by its method, as code schedules it; one taking an argument is not a step.
    EXPECT_EQ(info_->operation_name(std::any(&Panel::Open)), "Open");
    EXPECT_EQ(info_->operation_name(std::any(&Panel::Level)), "");
}

TEST_F(TypeRegistryTest, EventHookRunsCodeAndBoundCallsInOrderAndSkipsAGoneTarget) {
    EventHook hook;
    hook.add([&] { a_->calls.push_back("code"); });
    // A bound call is kept as a target handle, type name, operation name and argument, and is
    // looked up when the hook runs.
    hook.add_binding({Handle<SceneObject>(a_->object()), "Panel", "Level", 4});
    hook.add_binding({Handle<SceneObject>(b_->object()), "Panel", "Open", {}});
    hook.add_binding({Handle<SceneObject>(a_->object()), "Panel", "Open", {}});

    // Destroyed after binding and before the hook runs, so the hook still holds a call to b. That
    // call is logged and passed over, and the Open on a that comes after it must still run.
    b_->object().destroy();
    hook.invoke();
    EXPECT_THAT(a_->calls, ::testing::ElementsAre("code", "Level 4", "Open"));
    EXPECT_TRUE(log_.sink().contains("event hook: the target of Panel.Open is gone"));
}

}  // namespace
}  // namespace lakerace
