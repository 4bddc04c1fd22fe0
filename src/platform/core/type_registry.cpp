/*
 * Finds component types by name or C++ type, finds their fields and operations by name, and calls
 * an operation chosen at run time. Plain entries are tried first; after them each numbered family
 * parses the name into an entry and binds a new info for it, which is why these lookups return
 * copies and not pointers. The reverse lookups go from a member's address or a method back to its
 * name. A call passes from the component to its type, then to the operation, and runs only once
 * the argument's type has been checked.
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
    // Indexed by the alternative OpArg holds, so this order must follow the order of its types.
    static constexpr ArgType kByIndex[] = {ArgType::kNone, ArgType::kInt, ArgType::kFloat,
                                           ArgType::kString, ArgType::kBool};
    return kByIndex[arg.index()];
}

std::optional<size_t> NumberedName::entry(std::string_view name) const {
    // The <= also turns away a name with nothing between prefix and suffix, so the two cannot
    // overlap and digits.front() below has a character to read.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return std::nullopt;
    std::string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // At most four digits keeps number within 9999, so the sum below cannot overflow.
    if (digits.size() > 4 || digits.front() == '0')
        return std::nullopt;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // With first = 2, Lock2 is entry 0 and Lock65 is entry 63, the last one; Lock66 would be entry
    // 64 and is refused.
    if (number < first || static_cast<size_t>(number - first) >= kMaxEntries)
        return std::nullopt;
    return static_cast<size_t>(number - first);
}

// The inverse of entry(), but without its range check: an entry of 64 or more gives a name that
// entry() refuses.
std::string NumberedName::name(size_t entry) const {
    return fmt::format("{}{}{}", prefix, first + static_cast<int>(entry), suffix);
}

std::string NumberedName::pattern() const {
    return fmt::format("{}<n>{} (n from {})", prefix, suffix, first);
}

std::optional<FieldInfo> TypeInfo::find_field(std::string_view field_name) const {
    for (const auto& field : fields) {
        if (field.name == field_name)
            return field;
    }
    for (const auto& family : numbered_fields) {
        if (auto entry = family.name.entry(field_name))
            return family.bind(*entry);
    }
    return std::nullopt;
}

std::optional<OperationInfo> TypeInfo::find_operation(std::string_view operation_name) const {
    for (const auto& operation : operations) {
        if (operation.name == operation_name)
            return operation;
    }
    for (const auto& family : numbered_operations) {
        if (auto entry = family.name.entry(operation_name))
            return family.bind(*entry);
    }
    return std::nullopt;
}

std::string TypeInfo::field_name(const Component& component, const void* member) const {
    for (const auto& field : fields) {
        // Class-wide fields carry no address function, as they do not live in the component, and
        // are passed over.
        if (field.address && field.address(&component) == member)
            return field.name;
    }
    for (const auto& family : numbered_fields) {
        if (!family.entry_at)
            continue;
        if (auto entry = family.entry_at(&component, member))
            return family.name.name(*entry);
    }
    return "";
}

std::string TypeInfo::operation_name(const std::any& method) const {
    for (const auto& operation : operations) {
        if (operation.calls && operation.calls(method))
            return operation.name;
    }
    return "";
}

TypeInfo& TypeRegistry::insert(std::string name, std::type_index type) {
    // Replacing a name destroys its old TypeInfo, so pointers find() gave out for it are no longer
    // valid. The by_type_ entry goes first, because its key is read from that TypeInfo.
    if (auto old = by_name_.find(name); old != by_name_.end()) {
        by_type_.erase(old->second->type);
        by_name_.erase(old);
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // The TypeInfo stays at its place on the heap when the unique_ptr moves into the map, so this
    // reference and the pointer in by_type_ remain valid.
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
    std::optional<OperationInfo> op = info->find_operation(operation);
    if (!op) {
        return Status::failure(fmt::format("{} on \"{}\" has no operation \"{}\"", info->name,
                                           component.object().path(), operation));
    }
    // The types must match exactly: an int is not widened for an operation that takes a float. The
    // bound call reads the argument with std::get, which would throw on another type.
    if (arg_type_of(arg) != op->arg) {
        return Status::failure(fmt::format(
            "{}.{} on \"{}\" takes {}, not {}", info->name, operation, component.object().path(),
            arg_type_name(op->arg), arg_type_name(arg_type_of(arg))));
    }
    op->invoke(component, arg);
    return Status::success();
}

TypeRegistry& type_registry() {
    static TypeRegistry registry;
    return registry;
}

}  // namespace lakerace
