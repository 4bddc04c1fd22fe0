/*
 * Builds the objects of a scene or template from its JSON text in two passes. The first walks the
 * parsed tree from read_top() down through read_object(), creating objects and components and
 * setting tags, active flags and transforms, while component fields are only queued in pending_.
 * The second runs set_fields() over that queue once the whole tree exists. Problems collect in
 * errors_ through fail(), and reading goes on past most of them, so one run reports as many as it
 * can. When errors come back, the scene may already hold partly built objects.
 */
#include "platform/content/scene_file_reader.h"

#include <optional>

#include <fmt/format.h>

#include "platform/content/source_parser.h"
#include "platform/content/value_reader.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace lakerace {

namespace {

using Kind = SourceValue::Kind;

// The word is also the key a file must declare its name under, so changing it changes the file
// format and not just the messages.
const char* kind_word(ContentKind kind) {
    return kind == ContentKind::kScene ? "scene" : "template";
}

// Lists what content may set, for the unknown-field message. Class-wide fields are left out
// because set_fields() refuses them; a numbered family appears once, as its pattern.
std::string field_names(const TypeInfo& type) {
    std::string names;
    for (const FieldInfo& field : type.fields) {
        if (!field.class_wide)
            names += (names.empty() ? "" : ", ") + field.name;
    }
    for (const NumberedField& family : type.numbered_fields) {
        if (!family.class_wide)
            names += (names.empty() ? "" : ", ") + family.name.pattern();
    }
    return names.empty() ? "no fields" : names;
}

}  // namespace

SceneFileReader::SceneFileReader(const AssetSource& assets) : assets_(assets) {}

// Only records the problem. Each caller decides whether to return, skip the item or carry on with
// the default.
void SceneFileReader::fail(int line, std::string object_path, std::string field,
                           std::string message) {
    errors_.push_back({file_, line, std::move(object_path), std::move(field), std::move(message)});
}

// Clears the state of an earlier read first, so one reader can serve several files. The queued
// fields point into `parsed`, a local of this call, so pending_ must not be used after it returns.
std::vector<ContentError> SceneFileReader::read(std::string_view text, const std::string& file,
                                                ContentKind kind, std::string_view name,
                                                Scene& into) {
    file_ = file;
    errors_.clear();
    pending_.clear();
    object_lines_.clear();

    ParsedSource parsed = parse_source(text);
    // A syntax error leaves no tree to walk, so it is the only error reported and `into` stays
    // untouched.
    if (!parsed.value) {
        fail(parsed.error_line, "", "", parsed.error);
        return std::move(errors_);
    }
    read_top(*parsed.value, kind, name, into);
    // Every object exists now, so references resolve wherever they point in the file.
    for (const PendingFields& pending : pending_)
        set_fields(pending, into);
    return std::move(errors_);
}

// Relies on keys[i] and items[i] belonging together, which gives an unknown key the line of its
// value. An unknown key is reported but does not stop the rest of the value from being read.
void SceneFileReader::check_keys(const SourceValue& value,
                                 const std::vector<std::string_view>& known, const char* what,
                                 const std::string& path) {
    for (size_t i = 0; i < value.keys.size(); ++i) {
        bool listed = false;
        for (std::string_view key : known)
            listed = listed || key == value.keys[i];
        if (listed)
            continue;
        std::string allowed;
        for (std::string_view key : known)
            allowed += fmt::format("{}{}", allowed.empty() ? "" : ", ", key);
        fail(value.items[i].line, path, "",
             fmt::format("unknown key \"{}\" ({} takes {})", value.keys[i], what, allowed));
    }
}

// A missing or mismatched name is reported but the objects are still read, so their errors show up
// in the same run. Only a top level that is no object, or an "objects" entry that is absent or no
// list, ends the reading here.
void SceneFileReader::read_top(const SourceValue& top, ContentKind kind, std::string_view name,
                               Scene& into) {
    const char* word = kind_word(kind);
    if (!top.is(Kind::kObject)) {
        fail(top.line, "", "",
             fmt::format("a {} file holds one object {{ \"{}\": ..., \"objects\": [...] }}", word,
                         word));
        return;
    }
    check_keys(top, {word, "objects"}, fmt::format("a {} file", word).c_str(), "");
    const SourceValue* declared = top.find(word);
    if (!declared || !declared->is(Kind::kString)) {
        fail(declared ? declared->line : top.line, "", "",
             fmt::format("the file must name its {} with \"{}\": \"{}\"", word, word, name));
    } else if (declared->text != name) {
        fail(declared->line, "", "",
             fmt::format("the file names {} \"{}\" but is loaded as \"{}\"", word, declared->text,
                         name));
    }
    const SourceValue* objects = top.find("objects");
    if (!objects) {
        fail(top.line, "", "", "the file has no \"objects\" list");
        return;
    }
    if (!objects->is(Kind::kArray)) {
        fail(objects->line, "", "", "\"objects\" must be a list in [ ]");
        return;
    }
    for (const SourceValue& object : objects->items)
        read_object(object, into, nullptr, "");
}

// Creates one object and, by recursion, everything below it. The checks that return early all come
// before the object is created, so a refused object leaves nothing in the scene, and its children
// are neither created nor checked.
void SceneFileReader::read_object(const SourceValue& value, Scene& scene, SceneObject* parent,
                                  const std::string& parent_path) {
    if (!value.is(Kind::kObject)) {
        fail(value.line, parent_path, "",
             fmt::format("expected an object {{ \"name\": ... }}, got {}", value.describe()));
        return;
    }
    const SourceValue* name = value.find("name");
    if (!name || !name->is(Kind::kString) || name->text.empty()) {
        fail(name ? name->line : value.line, parent_path, "",
             "an object needs a \"name\" that is a non-empty text");
        return;
    }
    // If a name could hold a slash, a root object "A/B" and a child "B" of "A" would both have the
    // path "/A/B".
    if (name->text.find('/') != std::string::npos) {
        fail(name->line, parent_path, "",
             fmt::format("the object name \"{}\" may not hold '/', which separates the names "
                         "in a path",
                         name->text));
        return;
    }
    std::string path = parent_path + "/" + name->text;
    // emplace() keeps the first entry when the path is taken, so first->second is the line of the
    // earlier object. Two children named "Title" under "/Canvas" collide as "/Canvas/Title", while
    // the same name under another parent is fine.
    auto [first, inserted] = object_lines_.emplace(path, name->line);
    if (!inserted) {
        fail(name->line, path, "",
             fmt::format("duplicate object path (also at line {}); a reference could not tell "
                         "them apart",
                         first->second));
        return;
    }
    check_keys(value, {"name", "tag", "active", "transform", "components", "children"}, "an object",
               path);
    SceneObject& object = parent ? parent->add_child(name->text) : scene.create_object(name->text);

    // From here on the object exists; a wrong kind of value in one key is reported and that key is
    // left at its default while the others are still read.
    if (const SourceValue* tag = value.find("tag")) {
        if (tag->is(Kind::kString)) {
            object.set_tag(tag->text);
        } else {
            fail(tag->line, path, "tag", "expected a text in quotes, got " + tag->describe());
        }
    }
    if (const SourceValue* active = value.find("active")) {
        if (active->is(Kind::kBool)) {
            object.set_active(active->boolean);
        } else {
            fail(active->line, path, "active", "expected true or false, got " + active->describe());
        }
    }
    if (const SourceValue* transform = value.find("transform"))
        read_transform(*transform, object, path);
    if (const SourceValue* components = value.find("components")) {
        if (components->is(Kind::kArray)) {
            for (const SourceValue& component : components->items)
                read_component(component, object, path);
        } else {
            fail(components->line, path, "components", "expected a list in [ ]");
        }
    }
    if (const SourceValue* children = value.find("children")) {
        if (children->is(Kind::kArray)) {
            // The child gets this object as parent and `path` as prefix, so a child "Title" of
            // "/Canvas" becomes "/Canvas/Title".
            for (const SourceValue& child : children->items)
                read_object(child, scene, &object, path);
        } else {
            fail(children->line, path, "children", "expected a list in [ ]");
        }
    }
}

// Sets only the parts that are given and read cleanly; a missing or faulty part keeps the value
// the object was created with.
void SceneFileReader::read_transform(const SourceValue& value, SceneObject& object,
                                     const std::string& path) {
    if (!value.is(Kind::kObject)) {
        fail(value.line, path, "transform",
             "expected { \"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z] }");
        return;
    }
    check_keys(value, {"position", "rotation", "scale"}, "a transform", path);
    ValueReader numbers(object.scene(), assets_, file_, errors_);
    // Gives nothing both for an absent key, which is no error, and for a bad one. The result is
    // handed over only when all three numbers were read, so a vector is never half applied. A
    // number that fails to read gets no error from this lambda; the ValueReader was given errors_
    // for that.
    auto vec3 = [&](const char* key) -> std::optional<glm::vec3> {
        const SourceValue* v = value.find(key);
        if (!v)
            return std::nullopt;
        std::string field = fmt::format("transform.{}", key);
        if (!v->is(Kind::kArray) || v->items.size() != 3) {
            fail(v->line, path, field, "expected three numbers [x, y, z], got " + v->describe());
            return std::nullopt;
        }
        glm::vec3 result;
        for (int i = 0; i < 3; ++i) {
            auto n = numbers.read_float(v->items[static_cast<size_t>(i)], path, field);
            if (!n)
                return std::nullopt;
            result[i] = *n;
        }
        return result;
    };
    Transform& local = object.local();
    if (auto position = vec3("position"))
        local.position = *position;
    // The file holds three angles, which are converted here to the rotation that the transform
    // stores.
    if (auto rotation = vec3("rotation"))
        local.rotation = euler_rotation(*rotation);
    if (auto scale = vec3("scale"))
        local.scale = *scale;
}

// Creates the component at once but leaves its fields for later. A type that is missing or not
// registered returns before anything is added to the object.
void SceneFileReader::read_component(const SourceValue& value, SceneObject& object,
                                     const std::string& path) {
    if (!value.is(Kind::kObject)) {
        fail(value.line, path, "",
             fmt::format("expected a component {{ \"type\": ... }}, got {}", value.describe()));
        return;
    }
    check_keys(value, {"type", "enabled", "fields"}, "a component", path);
    const SourceValue* type_name = value.find("type");
    if (!type_name || !type_name->is(Kind::kString)) {
        fail(type_name ? type_name->line : value.line, path, "",
             "a component needs a \"type\" naming a component type");
        return;
    }
    const TypeInfo* type = type_registry().find(type_name->text);
    if (!type) {
        fail(type_name->line, path, "",
             fmt::format("unknown component type \"{}\" (lakerace types lists them)",
                         type_name->text));
        return;
    }
    Component& component = object.add_component(type->create());
    if (const SourceValue* enabled = value.find("enabled")) {
        if (enabled->is(Kind::kBool)) {
            component.set_enabled(enabled->boolean);
        } else {
            fail(enabled->line, path, type->name + ".enabled",
                 "expected true or false, got " + enabled->describe());
        }
    }
    if (const SourceValue* fields = value.find("fields")) {
        if (fields->is(Kind::kObject)) {
            // Queued because a field may refer to an object further down the file. The entry keeps
            // bare pointers to the component, its type and the parsed fields, so the component
            // must stay at the same address until set_fields() has run.
            pending_.push_back({&component, type, fields, path});
        } else {
            fail(fields->line, path, type->name,
                 "\"fields\" must be an object { \"name\": value, ... }");
        }
    }
}

// Handles each key on its own: a bad field is reported and skipped, and the remaining ones are
// still set. The label joins type and key, as in "TextLabel.fontSize".
void SceneFileReader::set_fields(const PendingFields& pending, Scene& scene) {
    ValueReader reader(scene, assets_, file_, errors_);
    const SourceValue& fields = *pending.fields;
    for (size_t i = 0; i < fields.keys.size(); ++i) {
        const std::string& key = fields.keys[i];
        const SourceValue& value = fields.items[i];
        std::string label = fmt::format("{}.{}", pending.type->name, key);
        std::optional<FieldInfo> field = pending.type->find_field(key);
        if (!field) {
            fail(value.line, pending.object_path, label,
                 fmt::format("unknown field ({} has {})", pending.type->name,
                             field_names(*pending.type)));
            continue;
        }
        // A class-wide field is found by name like the others, so it needs its own refusal;
        // setting it from one component would change it for the whole type.
        if (field->class_wide) {
            fail(value.line, pending.object_path, label,
                 fmt::format("a class-wide field belongs to {} itself, not to one component, "
                             "and content cannot set it",
                             pending.type->name));
            continue;
        }
        // A value can fail in two places: when it cannot be read as the field's type, where no
        // error is added here, and when the field's setter turns down a value that was read, which
        // is reported below.
        auto read = reader.read(value, field->type, pending.object_path, label);
        if (read && !field->set(pending.component, *read))
            fail(value.line, pending.object_path, label, "the value does not fit this field");
    }
}

}  // namespace lakerace
