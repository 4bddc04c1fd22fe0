/*
 * Keeps a description of each registered component type, reachable by name or by C++ type, and
 * calls operations on components by name. The name map owns the descriptions and the type map only
 * points at them, so both must change together. A call goes from the component to its description,
 * then to the named operation, and runs only once the argument's type matches.
 */
#include "platform/core/type_registry.h"

#include <fmt/format.h>

namespace lakerace {

const char* arg_type_name(ArgType type) {
    switch (type) {
        case ArgType::kNone:
            return "none";
        case ArgType::kInt:
            return "int";
        case ArgType::kFloat:
            return "float";
        case ArgType::kString:
            return "string";
        case ArgType::kBool:
            return "bool";
    }
    return "?";
}

ArgType arg_type_of(const OpArg& arg) {
    // Indexed by the position of the alternative held in OpArg, so the two must keep the same
    // order.
    static constexpr ArgType kByIndex[] = {ArgType::kNone, ArgType::kInt, ArgType::kFloat,
                                           ArgType::kString, ArgType::kBool};
    return kByIndex[arg.index()];
}

const FieldInfo* TypeInfo::find_field(std::string_view field_name) const {
    for (const auto& field : fields) {
        if (field.name == field_name)
            return &field;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::find_operation(std::string_view operation_name) const {
    for (const auto& operation : operations) {
        if (operation.name == operation_name)
            return &operation;
    }
    return nullptr;
}

TypeInfo& TypeRegistry::insert(std::string name, std::type_index type) {
    // Registering a name again replaces its description. The type entry goes first, as its key is
    // read from the description that the next line frees; pointers to the old one obtained from
    // find() dangle afterwards.
    if (auto old = by_name_.find(name); old != by_name_.end()) {
        by_type_.erase(old->second->type);
        by_name_.erase(old);
    }
    auto info = std::make_unique<TypeInfo>();
    // Copied, not moved: `name` is still needed as the map key below.
    info->name = name;
    info->type = type;
    TypeInfo& added = *info;
    by_type_[type] = &added;
    by_name_.emplace(std::move(name), std::move(info));
    return added;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::types() const {
    std::vector<const TypeInfo*> result;
    for (const auto& [name, info] : by_name_)
        result.push_back(info.get());
    return result;
}

Status TypeRegistry::invoke(Component& component, std::string_view operation,
                            const OpArg& arg) const {
    const TypeInfo* info = component.type_info();
    if (!info) {
        return Status::failure(
            fmt::format("cannot call \"{}\" on an unregistered component of \"{}\"", operation,
                        component.object().path()));
    }
    const OperationInfo* op = info->find_operation(operation);
    if (!op) {
        return Status::failure(fmt::format("{} on \"{}\" has no operation \"{}\"", info->name,
                                           component.object().path(), operation));
    }
    // Types must match exactly, with no conversion: an int given to a float operation fails with
    // "takes float, not int". The operation can therefore rely on the kind of argument it
    // receives.
    if (arg_type_of(arg) != op->arg) {
        return Status::failure(fmt::format(
            "{}.{} on \"{}\" takes {}, not {}", info->name, operation, component.object().path(),
            arg_type_name(op->arg), arg_type_name(arg_type_of(arg))));
    }
    op->invoke(component, arg);
    return Status::success();
}

TypeRegistry& type_registry() {
    // Built on first use, so code that runs during static initialisation already finds a working
    // registry.
    static TypeRegistry registry;
    return registry;
}

}  // namespace lakerace
