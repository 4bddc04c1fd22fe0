// Every kind of content error gives one message naming the file, the line, the object and the
// field, and a scene with an error is not entered: the running scene keeps running.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/core/scene.h"

namespace lakerace::testing {
namespace {

// Puts a table of scene texts, each meant to yield a single error, through the content loader by
// two routes. A direct read into a scratch scene gives the list of errors, and a switch asked of
// the running engine gives a log line and must leave the active scene alone. The table holds only
// the tail of each message; the test puts the file's label in front, fills in the content root and
// compares the whole text exactly. Scene files are written first, then named to use_content, then
// loaded. A last test reads one file with four errors and fixes their order and the shortened log
// line.
struct ErrorCase {
    // Serves twice: as the text printed for a failing case and, with punctuation replaced, as the
    // end of the test's name. Two kinds must therefore still differ once spaces and dashes have
    // become underscores.
    const char* kind;
    // This is the text of the file, not its path; write_scene stores it under the name "broken".
    const char* file;      // the broken scene, "(none)" for no file at all
    // Starts at the colon before the line number, or before the reason when there is no line. It
    // may hold {root} once, where the content root's path belongs.
    const char* expected;  // the message after "<content root>/scenes/broken.json"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ErrorCase& error, std::ostream* out) {
    *out << error.kind;
}

const ErrorCase kCases[] = {
    {"JSON syntax", "{ \"scene\": \"broken\",\n  \"objects\": [\n    { \"name\": \"A\" }\n  ,]\n}",
     ":4: JSON syntax error: syntax error while parsing value - unexpected ']'; expected '[', "
     "'{', or a literal"},
    {"unknown component type",
     R"({ "scene": "broken", "objects": [
  { "name": "A", "components": [{ "type": "TextLabl" }] } ] })",
     ":2: /A: unknown component type \"TextLabl\" (lakerace types lists them)"},
    {"unknown field",
     R"({ "scene": "broken", "objects": [
  { "name": "A", "components": [{ "type": "TextLabel", "fields": {
    "colour": [1, 1, 1, 1] } }] } ] })",
     ":3: /A: TextLabel.colour: unknown field (TextLabel has text, fontSize, color, alignment, bold)"},
    {"wrong value type",
     R"({ "scene": "broken", "objects": [
  { "name": "A", "children": [{ "name": "B", "components": [{ "type": "TextLabel", "fields": {
    "fontSize": "big" } }] }] } ] })",
     ":3: /A/B: TextLabel.fontSize: expected a whole number, got the text \"big\""},
    {"wrong element type",
     R"({ "scene": "broken", "objects": [
  { "name": "A", "components": [{ "type": "Probe", "fields": {
    "thresholds": [1, 2.5, 3] } }] } ] })",
     ":3: /A: Probe.thresholds[1]: expected a whole number, got the number 2.5"},
    {"fixed array of the wrong size",
     R"({ "scene": "broken", "objects": [
  { "name": "A", "components": [{ "type": "Probe", "fields": { "thresholds": [1, 2] } }] } ] })",
     ":2: /A: Probe.thresholds: expected exactly 3 values, got 2"},
    {"enum value out of range",
     R"({ "scene": "broken", "objects": [
  { "name": "A", "components": [{ "type": "UiLayout", "fields": {
    "anchor": 12 } }] } ] })",
     ":3: /A: UiLayout.anchor: enum value 12 is out of range for UiAnchor (TopLeft=0, Top=1, "
     "TopRight=2, Left=3, Center=4, Right=5, BottomLeft=6, Bottom=7, BottomRight=8, Stretch=9)"},
    {"enum name unknown",
     R"({ "scene": "broken", "objects": [
  { "name": "A", "components": [{ "type": "TextLabel",
                                 "fields": { "alignment": "Middle" } }] } ] })",
     ":3: /A: TextLabel.alignment: \"Middle\" is not a value of TextAlignment (TopLeft=0, Top=1, "
     "TopRight=2, Left=3, Center=4, Right=5, BottomLeft=6, Bottom=7, BottomRight=8)"},
    {"int out of range",
     R"({ "scene": "broken", "objects": [
  { "name": "A", "components": [{ "type": "Probe", "fields": { "count": 3000000000 } }] } ] })",
     ":2: /A: Probe.count: 3000000000 is out of range for int"},
    {"unknown operation in a binding",
     R"({ "scene": "broken", "objects": [
  { "name": "Button", "components": [{ "type": "UiButton", "fields": { "onClick": [
    { "target": "/Menu", "component": "Probe",
      "operation": "Levle", "argument": 2 } ] } }] },
  { "name": "Menu", "components": [{ "type": "Probe" }] } ] })",
     ":4: /Button: UiButton.onClick[0]: Probe has no operation \"Levle\""},
    {"wrong argument type in a binding",
     R"({ "scene": "broken", "objects": [
  { "name": "Button", "components": [{ "type": "UiButton", "fields": { "onClick": [
    { "target": "/Menu", "component": "Probe", "operation": "Level",
      "argument": "2" } ] } }] },
  { "name": "Menu", "components": [{ "type": "Probe" }] } ] })",
     ":4: /Button: UiButton.onClick[0]: Probe.Level takes int, not the text \"2\""},
    {"missing argument in a binding",
     R"({ "scene": "broken", "objects": [
  { "name": "Button", "components": [{ "type": "UiButton", "fields": { "onClick": [
    { "target": "/Menu", "component": "Probe", "operation": "Show" } ] } }] },
  { "name": "Menu", "components": [{ "type": "Probe" }] } ] })",
     ":3: /Button: UiButton.onClick[0]: Probe.Show takes an argument (bool)"},
    {"binding target without that component",
     R"({ "scene": "broken", "objects": [
  { "name": "Button", "components": [{ "type": "UiButton", "fields": { "onClick": [
    { "target": "/Menu", "component": "Probe", "operation": "Ping" } ] } }] },
  { "name": "Menu" } ] })",
     ":3: /Button: UiButton.onClick[0]: \"/Menu\" has no Probe"},
    {"dangling object reference",
     R"({ "scene": "broken", "objects": [
  { "name": "A", "components": [{ "type": "Probe", "fields": {
    "target": "/Cars/Player" } }] },
  { "name": "Cars", "children": [{ "name": "Player Car" }] } ] })",
     ":3: /A: Probe.target: no object at \"/Cars/Player\" in this file"},
    {"component reference to an object without it",
     R"({ "scene": "broken", "objects": [
  { "name": "A", "components": [{ "type": "Probe", "fields": { "label": "/A" } }] } ] })",
     ":2: /A: Probe.label: \"/A\" has no TextLabel"},
    {"reference that is not a path",
     R"({ "scene": "broken", "objects": [
  { "name": "A", "components": [{ "type": "Probe", "fields": { "target": "A" } }] } ] })",
     ":2: /A: Probe.target: expected a path from the root such as \"/Canvas/Title\", got the "
     "text \"A\""},
    {"duplicate object path",
     R"({ "scene": "broken", "objects": [
  { "name": "Canvas", "children": [
    { "name": "Title" },
    { "name": "Title" } ] } ] })",
     ":4: /Canvas/Title: duplicate object path (also at line 3); a reference could not tell "
     "them apart"},
    {"missing asset",
     R"({ "scene": "broken", "objects": [
  { "name": "Music", "components": [{ "type": "AudioSource", "fields": {
    "clip": "sounds/lake.ogg" } }] } ] })",
     ":3: /Music: AudioSource.clip: missing sound asset \"sounds/lake.ogg\" (no file "
     "{root}/assets/sounds/lake.ogg)"},
    {"asset path leaving the assets directory",
     R"({ "scene": "broken", "objects": [
  { "name": "Icon", "components": [{ "type": "UiImage", "fields": {
    "sprite": "../build_list.json" } }] } ] })",
     ":3: /Icon: UiImage.sprite: \"../build_list.json\" is not a path under content/assets/ "
     "(write it like \"sounds/sound.wav\", with no \"..\")"},
    {"missing model",
     R"({ "scene": "broken", "objects": [
  { "name": "Car", "components": [{ "type": "MeshRenderer", "fields": {
    "model": "assets/models/car_van.glb" } }] } ] })",
     ":3: /Car: MeshRenderer.model: missing model asset \"assets/models/car_van.glb\" (no file "
     "{root}/assets/models/car_van.glb)"},
    {"model named without its assets folder",
     R"({ "scene": "broken", "objects": [
  { "name": "Car", "components": [{ "type": "MeshRenderer", "fields": {
    "model": "models/car_coupe.glb" } }] } ] })",
     ":3: /Car: MeshRenderer.model: \"models/car_coupe.glb\" is not a path under content/assets/ "
     "(write it like \"assets/models/model.glb\", with no \"..\")"},
    {"class-wide field", R"({ "scene": "broken", "objects": [
  { "name": "A", "components": [{ "type": "Probe", "fields": { "shared": 2 } }] } ] })",
     ":2: /A: Probe.shared: a class-wide field belongs to Probe itself, not to one component, "
     "and content cannot set it"},
    {"unknown object key", R"({ "scene": "broken", "objects": [
  { "name": "A",
    "visible": false } ] })",
     ":3: /A: unknown key \"visible\" (an object takes name, tag, active, transform, "
     "components, children)"},
    {"file naming another scene", R"({ "scene": "menu", "objects": [] })",
     ":1: the file names scene \"menu\" but is loaded as \"broken\""},
    {"missing file", "(none)", ": cannot read the file: No such file or directory"},
};

// WithParamInterface adds only GetParam. TestWithParam would bring in a second ::testing::Test
// base beside the one ContentFixture already has.
class ContentErrorsTest : public ContentFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentErrorsTest, GivesOneMessageAndTheRunningSceneKeepsRunning) {
    const ErrorCase& error = GetParam();
    write_scene("menu", R"({ "scene": "menu", "objects": [{ "name": "Title" }] })");
    // Converted to std::string so that the characters are compared; == on two const char* would
    // compare addresses.
    if (std::string(error.file) != "(none)")
        write_scene("broken", error.file);
    // "broken" is named even when no file was written for it, since the "missing file" case
    // expects a failed read of that very path.
    use_content({"menu", "broken"});
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok());
    // Taken before the switch is asked for and tested again after it. The check of the scene's
    // name is thus joined by one on an object of the running scene.
    Handle<SceneObject> title(active_scene().find("Title"));

    std::string expected = label("scenes/broken.json") + error.expected;
    // The root is known only at run time, so the table cannot spell it out. The 6 is the length of
    // "{root}", and only the first occurrence is replaced: "(no file
    // {root}/assets/sounds/lake.ogg)" becomes "(no file ", the root's path, then
    // "/assets/sounds/lake.ogg)".
    auto root_at = expected.find("{root}");
    if (root_at != std::string::npos)
        expected.replace(root_at, 6, root().string());
    // A scene of its own takes whatever the read builds, so the active menu is not the target of
    // this first route.
    Scene scratch(engine_, "broken");
    std::vector<ContentError> errors = loader_->read_scene("broken", scratch);
    // Fatal on purpose: front() on an empty vector is undefined. The exact count also catches a
    // loader that reports one mistake twice or adds follow-on errors.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().to_string(), expected);

    // The request is expected to succeed for a broken scene too. The refusal shows only after
    // frames have run, in the log and in "menu" still being active.
    ASSERT_TRUE(engine_.scenes().request_switch("broken").ok());
    frame();
    frame();
    EXPECT_EQ(active_scene().name(), "menu");
    EXPECT_TRUE(title);
    // The log must give the same text as the direct read, with the label and the filled-in root.
    EXPECT_TRUE(log_.sink().contains("scene \"broken\" was not loaded: " + expected));
}

// Each row of kCases becomes a test of its own, so one failing kind does not hide the others.
INSTANTIATE_TEST_SUITE_P(EachKind, ContentErrorsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once, so "class-wide field" becomes
                             // "class_wide_field".
                             std::string name = info.param.kind;
                             for (char& c : name) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a signed char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

TEST_F(ContentFixture, EveryErrorOfAFileIsReportedAndTheLogLineCountsTheRest) {
    write_scene("broken", R"({ "scene": "broken", "objects": [
  { "name": "A", "tag": 3, "components": [
    { "type": "TextLabel", "fields": { "text": 1, "fontSize": 2.5 } },
    { "type": "Nope" } ] } ] })");
    use_content({"broken"});
    Scene scratch(engine_, "broken");
    std::vector<std::string> messages;
    // Cuts off the shared file label, leaving each message from its ":line:" on, the same form as
    // in the table above.
    for (const ContentError& error : loader_->read_scene("broken", scratch))
        messages.push_back(error.to_string().substr(label("scenes/broken.json").size()));
    EXPECT_THAT(messages, ::testing::ElementsAre(
                              ":2: /A: tag: expected a text in quotes, got the whole number 3",
                              ":4: /A: unknown component type \"Nope\" (lakerace types "
                              "lists them)",
                              ":3: /A: TextLabel.text: expected a text in quotes, got the "
                              "whole number 1",
                              ":3: /A: TextLabel.fontSize: expected a whole number, got "
                              "the number 2.5"));

    // Unlike request_switch, load_now hands back the failure itself.
    EXPECT_FALSE(engine_.scenes().load_now("broken").ok());
    EXPECT_TRUE(
        log_.sink().contains("scene \"broken\" was not loaded: " + label("scenes/broken.json") +
                             ":2: /A: tag: expected a text in quotes, got the whole "
                             "number 3 (and 3 more)"));
}

}  // namespace
}  // namespace lakerace::testing
