// Field types and values as the type registry describes them: what content may set on a
// component, and what tools read back.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/event_hook.h"
#include "platform/core/handle.h"

namespace lakerace {

class Component;
class SceneObject;

enum class FieldKind {
    kInt,
    kFloat,
    kBool,
    kString,
    kEnum,
    kObject,     // a handle to a SceneObject
    kComponent,  // a handle to a component of a given type
    kEventHook,
    kAsset,
    kArray,  // fixed size
    kList,
};

// The names of an enum's values, for content and tools.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;

    const std::pair<std::string, int>* find(std::string_view value_name) const;
    const std::pair<std::string, int>* find(int value) const;
};

// Specialise for every enum used as a field: `static const EnumInfo& info();`.
template <class E>
struct EnumTraits;

struct FieldType {
    explicit FieldType(FieldKind k) : kind(k) {}

    FieldKind kind;
    const EnumInfo* enum_info = nullptr;                   // kEnum
    std::type_index component_type = typeid(void);         // kComponent
    Component* (*find_component)(SceneObject&) = nullptr;  // kComponent: the one on an object
    AssetKind asset_kind = AssetKind::kSprite;             // kAsset
    std::shared_ptr<const FieldType> element;              // kArray, kList
    size_t array_size = 0;                                 // kArray

    // "int", "float", "list<GameObject>", "TextLabel", "array[3]<int>", "sound" ...
    std::string describe() const;
};

// A value of any field type. Enums are ints; assets are their paths.
struct FieldValue {
    using List = std::vector<FieldValue>;
    std::variant<std::monostate, long long, double, bool, std::string, Handle<SceneObject>,
                 Handle<Component>, EventHook, List>
        data;

    FieldValue() = default;
    template <class V>
    FieldValue(V value) : data(std::move(value)) {}  // NOLINT(google-explicit-constructor)

    template <class V>
    const V* as() const {
        return std::get_if<V>(&data);
    }
};

}  // namespace lakerace
