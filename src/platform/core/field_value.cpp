/*
 * Turns field types into readable names and looks up enum entries by name or by number.
 * FieldType::describe switches on the kind and calls itself on the element type of arrays and
 * lists, so nested types read from the outside in. Component names come from the type registry at
 * the time of the call, not from the FieldType itself.
 */
#include "platform/core/field_value.h"

#include <typeinfo>

#include <fmt/format.h>

#include "platform/core/type_registry.h"

namespace lakerace {

const char* asset_kind_name(AssetKind kind) {
    switch (kind) {
        case AssetKind::kSprite:
            return "sprite";
        case AssetKind::kTexture:
            return "texture";
        case AssetKind::kSound:
            return "sound";
        case AssetKind::kMesh:
            return "mesh";
        case AssetKind::kModel:
            return "model";
    }
    return "?";
}

// Names must match exactly, including case. The returned pointer refers into `values`, so it is
// valid only while that vector is unchanged.
const std::pair<std::string, int>* EnumInfo::find(std::string_view value_name) const {
    for (const auto& value : values) {
        if (value.first == value_name)
            return &value;
    }
    return nullptr;
}

// When two names share a number, the first one listed wins.
const std::pair<std::string, int>* EnumInfo::find(int value) const {
    for (const auto& entry : values) {
        if (entry.second == value)
            return &entry;
    }
    return nullptr;
}

std::string FieldType::describe() const {
    switch (kind) {
        case FieldKind::kInt:
            return "int";
        case FieldKind::kFloat:
            return "float";
        case FieldKind::kBool:
            return "bool";
        case FieldKind::kString:
            return "string";
        case FieldKind::kEnum:
            return enum_info ? enum_info->name : "enum";
        case FieldKind::kObject:
            return "object";
        // A component type that the registry doesn't know still gets a usable name, the plain word
        // "component".
        case FieldKind::kComponent: {
            const TypeInfo* info = type_registry().find(component_type);
            return info ? info->name : "component";
        }
        case FieldKind::kEventHook:
            return "hook";
        case FieldKind::kAsset:
            return asset_kind_name(asset_kind);
        // `element` must be set for arrays and lists. An array of 3 lists of int gives
        // "array[3]<list<int>>".
        case FieldKind::kArray:
            return fmt::format("array[{}]<{}>", array_size, element->describe());
        case FieldKind::kList:
            return fmt::format("list<{}>", element->describe());
    }
    return "?";
}

}  // namespace lakerace
