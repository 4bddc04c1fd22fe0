/*
 * Turns parsed source values into typed field values, checking each against the declared field
 * type and against the scene and assets it refers to. Control enters at read and goes through one
 * switch in read_value, which comes back to itself for the elements of arrays and lists. Hooks
 * take a longer path, from the list to each call and then to that call's argument. Refusals are
 * appended to one shared error list with file, line, object path and field, while the caller gets
 * an empty optional. References are looked up in the scene during the read, so the objects and
 * components they name must already exist.
 */
#include "platform/content/value_reader.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/scene.h"

namespace lakerace {

namespace {

using Kind = SourceValue::Kind;

// Lists the accepted names and numbers for an error message. With values Low 0 and High 1 the
// result is "Low=0, High=1": the separator is empty only while the list is still empty.
std::string enum_values(const EnumInfo& info) {
    std::string list;
    for (const auto& [name, number] : info.values)
        list += fmt::format("{}{}={}", list.empty() ? "" : ", ", name, number);
    return list;
}

// A path below content/assets/ written with '/', none of its parts empty, "." or "..", so an
// asset reference can never reach outside that directory.
bool is_asset_path(std::string_view path) {
    // The 512 limit counts bytes below the assets folder. The empty check also catches a model
    // path without its prefix, which read_asset passes in as an empty view.
    if (path.empty() || path.size() > 512)
        return false;
    size_t start = 0;
    // The comparison is <= so that a trailing slash is caught. For "a/" the second round starts at
    // 2, equal to the size, and sees an empty part, which is refused; with < the path would pass.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        // For the last part end is npos, so the length is far too large and substr cuts it to what
        // remains.
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        for (char c : part) {
            // Without the cast, bytes of non-ASCII UTF-8 names are negative where char is signed
            // and would be refused as control characters. Backslash and colon are refused because
            // Windows reads them as a separator and a drive mark.
            if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
                return false;
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

}  // namespace

ValueReader::ValueReader(const Scene& scene, AssetIndex& assets, std::string file,
                         std::vector<ContentError>& errors)
    : scene_(scene), assets_(assets), file_(std::move(file)), errors_(errors) {}

std::optional<FieldValue> ValueReader::read(const SourceValue& value, const FieldType& type,
                                            const std::string& object_path,
                                            const std::string& field) {
    return read_value(value, type, Site{object_path, field});
}

// Records the error and returns nullopt, which converts to an empty optional of whatever type the
// caller returns, so reporting and leaving fit in one return statement. The line is separate from
// the value for cases where the value at fault is absent.
std::nullopt_t ValueReader::fail_at(int line, const Site& site, std::string message) {
    errors_.push_back({file_, line, site.object_path, site.field, std::move(message)});
    return std::nullopt;
}

// Uses the line of the value itself, so a bad element in a list spread over several lines is
// reported where it stands, not where the list opens.
std::nullopt_t ValueReader::fail(const SourceValue& value, const Site& site, std::string message) {
    return fail_at(value.line, site, std::move(message));
}

std::nullopt_t ValueReader::wrong_kind(const SourceValue& value, const Site& site,
                                       std::string_view expected) {
    return fail(value, site, fmt::format("expected {}, got {}", expected, value.describe()));
}

// An empty optional means the value was refused; a null reference is a valid result and comes back
// as a FieldValue holding an empty handle. A kind without a case here falls out of the switch to
// the error at the end.
std::optional<FieldValue> ValueReader::read_value(const SourceValue& value, const FieldType& type,
                                                  const Site& site) {
    switch (type.kind) {
        case FieldKind::kInt:
            return read_int(value, site);
        case FieldKind::kFloat: {
            auto number = read_float(value, site.object_path, site.field);
            if (!number)
                return std::nullopt;
            // The number has been through float and is widened again, so the field value carries
            // float precision: 0.1 in the file arrives as about 0.100000001.
            return FieldValue(static_cast<double>(*number));
        }
        case FieldKind::kBool:
            if (!value.is(Kind::kBool))
                return wrong_kind(value, site, "true or false");
            return FieldValue(value.boolean);
        case FieldKind::kString:
            if (!value.is(Kind::kString))
                return wrong_kind(value, site, "a text in quotes");
            return FieldValue(value.text);
        case FieldKind::kEnum:
            return read_enum(value, *type.enum_info, site);
        case FieldKind::kObject: {
            if (value.is(Kind::kNull))
                return FieldValue(Handle<SceneObject>());
            SceneObject* target = resolve(value, site.object_path, site.field);
            if (!target)
                return std::nullopt;
            return FieldValue(Handle<SceneObject>(target));
        }
        case FieldKind::kComponent:
            return read_component(value, type, site);
        case FieldKind::kEventHook:
            return read_hook(value, site);
        case FieldKind::kAsset:
            return read_asset(value, type.asset_kind, site);
        case FieldKind::kArray:
        case FieldKind::kList:
            return read_elements(value, type, site);
    }
    return fail(value, site, "this field type cannot be set from content");
}

// Only numbers written as integers pass: 3.0 is parsed as a float and refused. An integer too
// large for long long is also a float by now, so it gets the wrong-kind message instead of the
// range one.
std::optional<FieldValue> ValueReader::read_int(const SourceValue& value, const Site& site) {
    if (!value.is(Kind::kInt))
        return wrong_kind(value, site, "a whole number");
    if (value.integer < std::numeric_limits<int>::min() ||
        value.integer > std::numeric_limits<int>::max()) {
        return fail(value, site, fmt::format("{} is out of range for int", value.integer));
    }
    // Stays a long long although it fits an int. read_argument takes it back out as long long, so
    // the two must agree on the stored type.
    return FieldValue(value.integer);
}

std::optional<float> ValueReader::read_float(const SourceValue& value,
                                             const std::string& object_path,
                                             const std::string& field) {
    Site site{object_path, field};
    if (!value.is_number())
        return wrong_kind(value, site, "a number");
    // A whole number is welcome in a float field, but the parser keeps it in a different member,
    // so the kind decides which one to read.
    double number = value.is(Kind::kInt) ? static_cast<double>(value.integer) : value.number;
    // Must come before the narrowing, since converting a double beyond the float range is
    // undefined. 1e39 is refused here, while extra digits are merely rounded away.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return fail(value, site, fmt::format("{} is out of range for float", number));
    return static_cast<float>(number);
}

// Accepts a value's name or its number; both end up as the number in a long long, so later code
// needn't know which form the file used.
std::optional<FieldValue> ValueReader::read_enum(const SourceValue& value, const EnumInfo& info,
                                                 const Site& site) {
    if (value.is(Kind::kString)) {
        if (auto found = info.find(value.text))
            return FieldValue(static_cast<long long>(found->second));
        return fail(value, site,
                    fmt::format("\"{}\" is not a value of {} ({})", value.text, info.name,
                                enum_values(info)));
    }
    if (value.is(Kind::kInt)) {
        // The range is tested before the cast because narrowing could land on a real value:
        // 4294967297 would become 1 and be taken for the entry numbered 1.
        if (value.integer >= std::numeric_limits<int>::min() &&
            value.integer <= std::numeric_limits<int>::max() &&
            info.find(static_cast<int>(value.integer))) {
            return FieldValue(value.integer);
        }
        return fail(value, site,
                    fmt::format("enum value {} is out of range for {} ({})", value.integer,
                                info.name, enum_values(info)));
    }
    return wrong_kind(value, site, fmt::format("a value of {}", info.name));
}

// Finds an object by its full path from the root, or records the error and returns nullptr.
// "/Canvas/Title" is accepted in form; "/", "Canvas/Title", "/Canvas/" and "/Canvas//Title" are
// not. Null is refused too, so callers that allow an empty reference must handle it first.
SceneObject* ValueReader::resolve(const SourceValue& path, const std::string& object_path,
                                  const std::string& field) {
    Site site{object_path, field};
    const std::string& text = path.text;
    bool well_formed = path.is(Kind::kString) && text.size() > 1 && text.front() == '/' &&
                       text.back() != '/' && text.find("//") == std::string::npos;
    if (!well_formed) {
        fail(path, site,
             fmt::format("expected a path from the root such as \"/Canvas/Title\", got {}",
                         path.describe()));
        return nullptr;
    }
    // The scene lookup takes the path without its leading slash, "Canvas/Title" for
    // "/Canvas/Title".
    SceneObject* target = scene_.find(std::string_view(text).substr(1));
    if (!target)
        fail(path, site, fmt::format("no object at \"{}\" in this file", text));
    return target;
}

// The file names only an object; which component is meant follows from the field's declared type.
std::optional<FieldValue> ValueReader::read_component(const SourceValue& value,
                                                      const FieldType& type, const Site& site) {
    if (value.is(Kind::kNull))
        return FieldValue(Handle<Component>());
    SceneObject* target = resolve(value, site.object_path, site.field);
    if (!target)
        return std::nullopt;
    Component* component = type.find_component(*target);
    if (!component) {
        // The registry is consulted only to name the type in the message, with a fallback for a
        // type that isn't registered.
        const TypeInfo* wanted = type_registry().find(type.component_type);
        return fail(value, site,
                    fmt::format("\"{}\" has no {}", value.text,
                                wanted ? wanted->name : std::string("such component")));
    }
    return FieldValue(Handle<Component>(component));
}

std::optional<FieldValue> ValueReader::read_asset(const SourceValue& value, AssetKind kind,
                                                  const Site& site) {
    // Null and "" both mean no asset and skip the path and existence checks.
    if (value.is(Kind::kNull) || (value.is(Kind::kString) && value.text.empty()))
        return FieldValue(std::string());
    if (!value.is(Kind::kString))
        return wrong_kind(value, site, "a path under content/assets/");
    // Models go by their content path, so their written form carries the "assets/" prefix.
    const bool model = kind == AssetKind::kModel;
    constexpr std::string_view kAssetsFolder = "assets/";
    std::string_view below_assets = value.text;
    // A model written "assets/models/boat.glb" is cut to "models/boat.glb" for checking. Without
    // the prefix it becomes an empty view, which is_asset_path refuses.
    if (model) {
        below_assets = below_assets.starts_with(kAssetsFolder)
                           ? below_assets.substr(kAssetsFolder.size())
                           : std::string_view();
    }
    if (!is_asset_path(below_assets)) {
        return fail(
            value, site,
            fmt::format("\"{}\" is not a path under content/assets/ (write it like "
                        "\"{}\", with no \"..\")",
                        value.text, model ? "assets/models/model.glb" : "sounds/sound.wav"));
    }
    // Both written forms meet here: "sounds/horn.wav" becomes "assets/sounds/horn.wav", and a
    // model gets back the prefix removed above.
    std::string path = std::string(kAssetsFolder).append(below_assets);
    if (!assets_.has(path)) {
        return fail(value, site,
                    fmt::format("missing {} asset \"{}\" (no file {})", asset_kind_name(kind),
                                value.text, assets_.source().describe(path)));
    }
    // The text is kept as written, so a model's value includes "assets/" and other kinds' values
    // do not.
    return FieldValue(value.text);
}

std::optional<FieldValue> ValueReader::read_elements(const SourceValue& value,
                                                     const FieldType& type, const Site& site) {
    if (!value.is(Kind::kArray))
        return wrong_kind(value, site, "a list in [ ]");
    // Only a fixed array demands an exact count; a list takes any length, including none.
    if (type.kind == FieldKind::kArray && value.items.size() != type.array_size) {
        return fail(
            value, site,
            fmt::format("expected exactly {} values, got {}", type.array_size, value.items.size()));
    }
    FieldValue::List list;
    bool ok = true;
    for (size_t i = 0; i < value.items.size(); ++i) {
        // The index becomes part of the field name in errors. Nesting adds up, so the third
        // element of the second row of "grid" is "grid[1][2]".
        std::string element = fmt::format("{}[{}]", site.field, i);
        auto read = read_value(value.items[i], *type.element, Site{site.object_path, element});
        if (read) {
            list.push_back(std::move(*read));
        } else {
            // Carries on after a bad element so one load reports them all. The partial list is
            // then dropped, since its remaining elements would have shifted to wrong indexes.
            ok = false;
        }
    }
    if (!ok)
        return std::nullopt;
    return FieldValue(std::move(list));
}

// Reads the calls in file order. As with lists, one bad call doesn't stop the others from being
// checked, but the whole hook is refused.
std::optional<FieldValue> ValueReader::read_hook(const SourceValue& value, const Site& site) {
    if (!value.is(Kind::kArray))
        return wrong_kind(value, site, "a list of calls in [ ]");
    EventHook hook;
    bool ok = true;
    for (size_t i = 0; i < value.items.size(); ++i) {
        std::string element = fmt::format("{}[{}]", site.field, i);
        auto binding = read_binding(value.items[i], Site{site.object_path, element});
        if (binding) {
            hook.add_binding(std::move(*binding));
        } else {
            ok = false;
        }
    }
    if (!ok)
        return std::nullopt;
    return FieldValue(std::move(hook));
}

// Checks one call from the outside in: keys, target, component type, operation, argument. Each
// step needs the result of the one before, so it stops at the first problem.
std::optional<HookBinding> ValueReader::read_binding(const SourceValue& value, const Site& site) {
    if (!value.is(Kind::kObject)) {
        return wrong_kind(value, site,
                          "a call such as { \"target\": \"/Menu\", \"component\": \"MainMenu\", "
                          "\"operation\": \"Play\" }");
    }
    for (const std::string& key : value.keys) {
        if (key != "target" && key != "component" && key != "operation" && key != "argument") {
            // An unknown key is an error so that a misspelt "argument" isn't silently dropped. The
            // lookup can be dereferenced because the key comes from this same object.
            return fail(*value.find(key), site,
                        fmt::format("unknown key \"{}\" (a call takes target, component, "
                                    "operation and argument)",
                                    key));
        }
    }
    const SourceValue* target_path = value.find("target");
    const SourceValue* component = value.find("component");
    const SourceValue* operation = value.find("operation");
    if (!target_path || !component || !operation)
        return fail(value, site, "a call needs \"target\", \"component\" and \"operation\"");
    if (!component->is(Kind::kString))
        return wrong_kind(*component, site, "a component type name");
    if (!operation->is(Kind::kString))
        return wrong_kind(*operation, site, "an operation name");

    // "*": whichever component of the type is live when the call runs, in any loaded scene.
    const bool any_instance = target_path->is(Kind::kString) && target_path->text == "*";
    // With "*" there is no path to resolve, so the object that owns the hook stands in as target.
    // Its path loses the leading slash for the lookup, as in resolve.
    SceneObject* target = any_instance ? scene_.find(std::string_view(site.object_path).substr(1))
                                       : resolve(*target_path, site.object_path, site.field);
    if (!target)
        return std::nullopt;
    const TypeInfo* info = type_registry().find(component->text);
    if (!info) {
        return fail(*component, site,
                    fmt::format("unknown component type \"{}\" (lakerace types lists them)",
                                component->text));
    }
    // Starts out true for "*", because the owner standing in as target need not have the
    // component. The type and operation names are still checked below.
    bool carried = any_instance;
    for (const auto& candidate : target->components()) {
        const Component& carried_component = *candidate;
        // Compares the exact runtime type, so a component of a class derived from the named one
        // does not count.
        carried = carried || std::type_index(typeid(carried_component)) == info->type;
    }
    if (!carried)
        return fail(*target_path, site,
                    fmt::format("\"{}\" has no {}", target_path->text, info->name));
    std::optional<OperationInfo> op = info->find_operation(operation->text);
    if (!op) {
        return fail(*operation, site,
                    fmt::format("{} has no operation \"{}\"", info->name, operation->text));
    }
    // The argument may be nullptr here, so the line of the call goes along for an error about a
    // missing one.
    auto argument = read_argument(value.find("argument"), *op, info->name, value.line, site);
    if (!argument)
        return std::nullopt;
    return HookBinding{Handle<SceneObject>(target), info->name, op->name, std::move(*argument),
                       any_instance};
}

// Matches the optional argument to what the operation declares. A missing argument and a
// superfluous one are both errors, and a null written in the file counts as given.
std::optional<OpArg> ValueReader::read_argument(const SourceValue* argument,
                                                const OperationInfo& op,
                                                const std::string& type_name, int line,
                                                const Site& site) {
    std::string called = fmt::format("{}.{}", type_name, op.name);
    if (op.arg == ArgType::kNone) {
        if (argument)
            return fail(*argument, site, fmt::format("{} takes no argument", called));
        return OpArg{};
    }
    if (!argument) {
        return fail_at(line, site,
                       fmt::format("{} takes an argument ({})", called, arg_type_name(op.arg)));
    }
    // Names the call and the type it takes, which the general message from wrong_kind would not.
    // The cases check the kind first for this reason, leaving only range errors to read_int and
    // read_float.
    auto mismatch = [&] {
        return fail(*argument, site,
                    fmt::format("{} takes {}, not {}", called, arg_type_name(op.arg),
                                argument->describe()));
    };
    switch (op.arg) {
        case ArgType::kInt: {
            if (!argument->is(Kind::kInt))
                return mismatch();
            auto number = read_int(*argument, site);
            if (!number)
                return std::nullopt;
            // The cast loses nothing, as read_int has already refused whatever lies outside int.
            return OpArg(static_cast<int>(*number->as<long long>()));
        }
        case ArgType::kFloat: {
            if (!argument->is_number())
                return mismatch();
            auto number = read_float(*argument, site.object_path, site.field);
            if (!number)
                return std::nullopt;
            return OpArg(*number);
        }
        case ArgType::kString:
            if (!argument->is(Kind::kString))
                return mismatch();
            return OpArg(argument->text);
        case ArgType::kBool:
            if (!argument->is(Kind::kBool))
                return mismatch();
            return OpArg(argument->boolean);
        case ArgType::kNone:
            break;
    }
    return OpArg{};
}

}  // namespace lakerace
