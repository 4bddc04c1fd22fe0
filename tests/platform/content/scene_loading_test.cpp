// Scenes and templates loaded from content files: every kind of value, references, creation
// order, content-bound buttons, templates and the build list as the only way to a file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "content_fixture.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_button.h"

namespace lakerace::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SceneLoadingTest : public ContentFixture {};

// The controller comes first, so every reference it holds points forward in the file.
constexpr const char* kEveryKind = R"({
  // a field of every kind
  "scene": "menu",
  "objects": [
    {
      "name": "Controller",
      "tag": "GameController",
      "transform": { "position": [1, 2, 3], "rotation": [90, 90, 0], "scale": [2, 2, 2] },
      "components": [
        {
          "type": "Probe",
          "fields": {
            "count": 3,
            "speed": 2.5,
            "visible": true,
            "title": "Championship",
            "anchor": "TopRight",
            "target": "/Cars/Player Car",
            "label": "/Canvas/Title",
            "thresholds": [2, 4, 6],
            "cars": ["/Cars/Player Car", "/Cars/Rival"],
            "music": "sounds/lake.wav",
            "icon": null,
            "onDone": [
              { "target": "/Canvas/Title", "component": "TextLabel", "operation": "SetText",
                "argument": "Done" },
              { "target": "/Controller", "component": "Probe", "operation": "Level",
                "argument": 4 },
              { "target": "/Controller", "component": "Probe", "operation": "Ping" }
            ]
          }
        },
        { "type": "UiButton", "enabled": false }
      ]
    },
    {
      "name": "Canvas",
      "children": [
        { "name": "Title", "components": [{ "type": "TextLabel", "fields": { "text": "Lake" } }] }
      ]
    },
    {
      "name": "Cars",
      "children": [{ "name": "Player Car", "tag": "Player" }, { "name": "Rival", "active": false }]
    }
  ]
})";

// Loads one scene that sets each Probe field in the file, then compares the live objects with what
// the file says. The hook is invoked at the end, since its entries can only be judged by their
// effect.
TEST_F(SceneLoadingTest, EveryValueKindLoadsAndReferencesPointWhereTheFileSays) {
    // The asset has to exist under assets/ for the path sounds/lake.wav. Four letters are enough
    // content here, because the load is expected to succeed without playable sound.
    write("assets/sounds/lake.wav", "RIFF");
    write_scene("menu", kEveryKind);
    use_content({"menu"});
    // On failure the last log line is printed, since the reason for a refused load is reported
    // there.
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok()) << log_.sink().lines().back().text;

    // Paths passed to find() carry no leading slash, while references inside content files begin
    // with one.
    SceneObject& controller = *active_scene().find("Controller");
    auto* probe = controller.get_component<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(controller.tag(), "GameController");
    EXPECT_EQ(controller.local().position, glm::vec3(1, 2, 3));
    EXPECT_EQ(controller.local().scale, glm::vec3(2, 2, 2));
    // Degrees about z, then x, then y: x first tips forward down, y then leaves it there.
    glm::vec3 forward = controller.local().rotation * glm::vec3(0, 0, 1);
    // The order of the turns matters for these angles: turning about y first would carry forward
    // to (1, 0, 0), and the turn about x would leave it there, so this check would fail.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(forward, glm::vec3(0, -1, 0), 1e-5f)));

    EXPECT_EQ(probe->count, 3);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_TRUE(probe->visible);
    EXPECT_EQ(probe->title, "Championship");
    EXPECT_EQ(probe->anchor, UiAnchor::kTopRight);
    // Compared by address: the handle must hold the very object in the scene. The file describes
    // Controller before Cars, so this object did not exist yet when the reference was read.
    EXPECT_EQ(probe->target.get(), active_scene().find("Cars/Player Car"));
    // The file gives an object path here as well, but the field is a component handle, so it must
    // resolve to the TextLabel on that object.
    EXPECT_EQ(probe->label.get(), component_at<TextLabel>("Canvas/Title"));
    EXPECT_EQ(probe->thresholds, (std::array<int, 3>{2, 4, 6}));
    ASSERT_EQ(probe->cars.size(), 2u);
    EXPECT_EQ(probe->cars[1].get(), active_scene().find("Cars/Rival"));
    // A reference to an object authored as inactive resolves like any other; being hidden does not
    // make the handle empty.
    EXPECT_FALSE(probe->cars[1]->active_in_hierarchy());
    EXPECT_EQ(probe->music.path, "sounds/lake.wav");
    // null in the file stands for no asset and leaves the reference empty.
    EXPECT_TRUE(probe->icon.empty());
    // enabled sits beside type in the file, not among the fields, because it belongs to the
    // component as such and not to UiButton.
    EXPECT_FALSE(controller.get_component<UiButton>()->enabled());
    EXPECT_TRUE(probe->label_set_at_create) << "references resolve before creation runs";

    // Three entries run but only two are recorded by the probe: the first one goes to the
    // TextLabel and shows up as its new text. Ping has no argument in the file, matching an
    // operation that takes none.
    probe->on_done.invoke();
    EXPECT_THAT(probe->calls, ElementsAre("Level 4", "Ping"));
    EXPECT_EQ(component_at<TextLabel>("Canvas/Title")->text, "Done");
}

// The renderer reads a model through the asset source by the content path content wrote.
TEST_F(SceneLoadingTest, AMeshRendererKeepsItsModelsContentPathAndDefaultsToTheModelsColour) {
    // Both objects share this one model, so differences between them come from their fields alone.
    write("assets/models/car_coupe.glb", "glTF");
    write_scene("menu", R"({ "scene": "menu", "objects": [
        { "name": "Car", "components": [{ "type": "MeshRenderer", "fields": {
            "model": "assets/models/car_coupe.glb", "color": [0.9, 0.1, 0.1, 1],
            "castShadows": false } }] },
        { "name": "Rock", "components": [{ "type": "MeshRenderer", "fields": {
            "model": "assets/models/car_coupe.glb" } }] } ] })");
    use_content({"menu"});
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok()) << log_.sink().lines().back().text;

    auto* car = component_at<MeshRenderer>("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->model.path, "assets/models/car_coupe.glb");
    // Car sets a color and so counts as having a livery. Rock below leaves color out and must keep
    // the model's own colour, which is why an unset color has to be distinguishable from a set
    // one.
    EXPECT_TRUE(car->has_livery());
    EXPECT_FLOAT_EQ(car->color[0], 0.9f);
    EXPECT_FALSE(car->cast_shadows);
    auto* rock = component_at<MeshRenderer>("Rock");
    ASSERT_NE(rock, nullptr);
    EXPECT_FALSE(rock->has_livery());
    // Left out of the file, so this is the default; Car above had to write false to turn shadows
    // off.
    EXPECT_TRUE(rock->cast_shadows);
}

// Probe::created holds object paths in creation order. B is recorded as "A/B" and comes before C,
// so a whole subtree is finished before the next root begins.
TEST_F(SceneLoadingTest, CreationRunsInSceneOrderParentsBeforeChildren) {
    write_scene("menu", R"({ "scene": "menu", "objects": [
        { "name": "A", "components": [{ "type": "Probe" }],
          "children": [{ "name": "B", "components": [{ "type": "Probe" }] }] },
        { "name": "Hidden", "active": false, "components": [{ "type": "Probe" }] },
        { "name": "C", "components": [{ "type": "Probe" }] } ] })");
    use_content({"menu"});
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok());
    EXPECT_THAT(Probe::created, ElementsAre("A", "A/B", "C"))
        << "an inactive object's components are created when it is first active";
}

// Each button passes a different level number, so the recorded call names the button that got
// through. Three are blocked for different reasons: Locked by interactable, Off by its disabled
// component, and Level6 by the inactive Panel above it.
TEST_F(SceneLoadingTest, ContentBoundButtonCallsItsOperationOnlyWhenItAcceptsPresses) {
    write_scene("menu", R"({ "scene": "menu", "objects": [
        { "name": "Menu", "components": [{ "type": "Probe" }] },
        { "name": "Level3", "components": [{ "type": "UiButton", "fields": { "onClick": [
            { "target": "/Menu", "component": "Probe", "operation": "Level",
              "argument": 3 } ] } }] },
        { "name": "Locked", "components": [{ "type": "UiButton", "fields": { "interactable": false,
            "onClick": [{ "target": "/Menu", "component": "Probe", "operation": "Level",
                          "argument": 4 }] } }] },
        { "name": "Off", "components": [{ "type": "UiButton", "enabled": false, "fields": {
            "onClick": [{ "target": "/Menu", "component": "Probe", "operation": "Level",
                          "argument": 5 }] } }] },
        { "name": "Panel", "active": false, "children": [
            { "name": "Level6", "components": [{ "type": "UiButton", "fields": { "onClick": [
                { "target": "/Menu", "component": "Probe", "operation": "Level",
                  "argument": 6 }] } }] } ] } ] })");
    use_content({"menu"});
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok());
    frame();

    // press() is called on the blocked buttons too; the refusal has to come from the button
    // itself, since nothing here asks beforehand whether it can be pressed.
    for (const char* path : {"Level3", "Locked", "Off", "Panel/Level6"})
        component_at<UiButton>(path)->press();
    EXPECT_THAT(component_at<Probe>("Menu")->calls, ElementsAre("Level 3"));
}

// A target of "*" names no object, only a component type. The menu scene holds no Probe of its
// own, so the press can only succeed by finding the one carried over from boot.
TEST_F(SceneLoadingTest, CallToAnyInstanceReachesTheOneKeptFromAnEarlierScene) {
    write_scene("boot", R"({ "scene": "boot", "objects": [
        { "name": "Handler", "components": [{ "type": "Probe" }] } ] })");
    write_scene("menu", R"({ "scene": "menu", "objects": [
        { "name": "Play", "components": [{ "type": "UiButton", "fields": { "onClick": [
            { "target": "*", "component": "Probe", "operation": "Name",
              "argument": "menu_play" } ] } }] } ] })");
    // The operation name is misspelt on purpose. With "*" there is no object to check against, yet
    // the name can still be checked against the component type.
    write_scene("typo", R"({ "scene": "typo", "objects": [
        { "name": "Play", "components": [{ "type": "UiButton", "fields": { "onClick": [
            { "target": "*", "component": "Probe", "operation": "Nmae" } ] } }] } ] })");
    use_content({"boot", "menu", "typo"});
    ASSERT_TRUE(engine_.scenes().load_now("boot").ok());
    Probe* kept = component_at<Probe>("Handler");
    // Without this the switch to menu would take Handler down with its scene, and the pointer in
    // kept would dangle for the rest of the test.
    engine_.scenes().keep_across_switches(kept->object());
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok());
    frame();

    component_at<UiButton>("Play")->press();
    EXPECT_THAT(kept->calls, ElementsAre("Name menu_play"));
    EXPECT_FALSE(engine_.scenes().load_now("typo").ok()) << "the operation is still checked";
    // A refused load leaves the current scene in place, so the menu is still active after the
    // attempt on typo.
    EXPECT_EQ(active_scene().name(), "menu");
}

// The template's reference is written from its own root, /AdsController, and leads to a label
// under an inactive child. It must resolve on creation and still hold after the template's object
// has moved on to another scene.
TEST_F(SceneLoadingTest, TemplateIsCreatedIntoTheCurrentSceneAndCanSurviveASwitch) {
    write("templates/AdsController.json", R"({ "template": "AdsController", "objects": [
        { "name": "AdsController",
          "components": [{ "type": "Probe", "fields": { "label": "/AdsController/Screen/Text" } }],
          "children": [{ "name": "Screen", "active": false, "children": [
              { "name": "Text", "components": [{ "type": "TextLabel" }] } ] }] } ] })");
    write_scene("menu", R"({ "scene": "menu", "objects": [] })");
    write_scene("garage", R"({ "scene": "garage", "objects": [{ "name": "Floor" }] })");
    use_content({"menu", "garage"}, {"AdsController"});
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok());

    Handle<SceneObject> ads = engine_.scenes().instantiate("AdsController");
    ASSERT_TRUE(ads);
    // The new object belongs to the scene that is active at the time of the call, not to one made
    // for the template.
    EXPECT_EQ(&ads->scene(), &active_scene());
    EXPECT_THAT(Probe::created, ElementsAre("AdsController"));
    engine_.scenes().keep_across_switches(*ads);
    // Unlike load_now, a requested switch is carried out in a frame, so the scene is checked only
    // after frame() has run.
    ASSERT_TRUE(engine_.scenes().request_switch("garage").ok());
    frame();

    EXPECT_EQ(active_scene().name(), "garage");
    // The handle is tested again because it would read empty had the old scene taken the object
    // with it. ASSERT stops the test before ads is dereferenced.
    ASSERT_TRUE(ads);
    auto* probe = ads->get_component<Probe>();
    EXPECT_EQ(probe->label.get(), ads->find_child("Screen/Text")->get_component<TextLabel>());
}

// Covers two ways to fail: Broken is listed but names an unknown component type, while Unlisted is
// not in the build list at all. Both give an empty handle, and the scene must be left without a
// half-built object.
TEST_F(SceneLoadingTest, TemplateThatCannotBeBuiltYieldsNone) {
    write("templates/Broken.json", R"({ "template": "Broken", "objects": [
        { "name": "Broken", "components": [{ "type": "Nope" }] } ] })");
    write_scene("menu", R"({ "scene": "menu", "objects": [] })");
    use_content({"menu"}, {"Broken"});
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok());

    EXPECT_FALSE(engine_.scenes().instantiate("Broken"));
    EXPECT_FALSE(engine_.scenes().instantiate("Unlisted"));
    EXPECT_TRUE(active_scene().roots().empty());
    EXPECT_TRUE(log_.sink().contains(
        "template \"Broken\" cannot be created: " + label("templates/Broken.json") +
        ":2: /Broken: unknown component type \"Nope\" (lakerace types lists them)"));
}

// secret is a real scene file that the build list leaves out. The other names are spellings that
// would reach the listed menu file if they were pasted into a path, so a match must be made on the
// listed name as a whole.
TEST_F(SceneLoadingTest, OnlyListedNamesBecomeFilePaths) {
    write_scene("menu", R"({ "scene": "menu", "objects": [] })");
    write_scene("secret", R"({ "scene": "secret", "objects": [] })");
    use_content({"menu"});

    for (const char* name : {"secret", "../scenes/menu", "menu.json", "scenes/menu"}) {
        Scene scratch(engine_, name);
        // Asks the loader directly, with a scratch scene to build into, so the refusal tested is
        // the loader's own and the engine's scene list plays no part in it.
        Status status = loader_->build_scene(name, scratch);
        ASSERT_FALSE(status.ok()) << name;
        EXPECT_THAT(status.message(), HasSubstr("the build list has no scene named")) << name;
    }
    // The refusals above leave the loader usable: the listed name still loads.
    EXPECT_TRUE(engine_.scenes().load_now("menu").ok());
}

}  // namespace
}  // namespace lakerace::testing
