/*
 * Looks up a component's references at the moment a step needs them and turns a gap into a
 * warning. The forms without a field name try the reference first and, only on a gap, pass a name
 * from the type registry to the named form, which looks again and reports. Warnings meet in
 * report, which keeps the lines already logged.
 */
#include "platform/core/config_check.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace lakerace {

// The reference must be the owner's own member, not a copy: its address is what name_of uses to
// find the field, and a copy's address matches none.
SceneObject* ConfigCheck::object(const Handle<SceneObject>& reference) {
    SceneObject* target = reference.get();
    return target ? target : object(reference, name_of(&reference));
}

SceneObject* ConfigCheck::object(const Handle<SceneObject>& reference, std::string_view field) {
    SceneObject* target = reference.get();
    if (!target)
        report(field, "is not set");
    return target;
}

SceneObject* ConfigCheck::element(const std::vector<Handle<SceneObject>>& array, size_t index) {
    SceneObject* target = index < array.size() ? array[index].get() : nullptr;
    return target ? target : element(array, index, name_of(&array));
}

// With two elements, index 3 reports "has no element 3 (it holds 2)", while an unset second
// element is reported under the name "field[1]".
SceneObject* ConfigCheck::element(const std::vector<Handle<SceneObject>>& array, size_t index,
                                  std::string_view field) {
    if (index >= array.size()) {
        report(field, fmt::format("has no element {} (it holds {})", index, array.size()));
        return nullptr;
    }
    SceneObject* target = array[index].get();
    if (!target)
        report(fmt::format("{}[{}]", field, index), "is not set");
    return target;
}

// The result tells whether the object was found, not whether its active state changed.
bool ConfigCheck::set_active(const Handle<SceneObject>& reference, bool active) {
    SceneObject* target = object(reference);
    if (target)
        target->set_active(active);
    return target != nullptr;
}

bool ConfigCheck::set_active(const Handle<SceneObject>& reference, std::string_view field,
                             bool active) {
    SceneObject* target = object(reference, field);
    if (target)
        target->set_active(active);
    return target != nullptr;
}

bool ConfigCheck::set_element_active(const std::vector<Handle<SceneObject>>& array, size_t index,
                                     bool active) {
    SceneObject* target = element(array, index);
    if (target)
        target->set_active(active);
    return target != nullptr;
}

bool ConfigCheck::set_element_active(const std::vector<Handle<SceneObject>>& array, size_t index,
                                     std::string_view field, bool active) {
    SceneObject* target = element(array, index, field);
    if (target)
        target->set_active(active);
    return target != nullptr;
}

// The whole line is the key, object path included, so the same gap is logged again if the object's
// path changes.
void ConfigCheck::report(std::string_view field, std::string_view problem) {
    std::string line = fmt::format("{} on \"{}\": {} {}", owner_.type_name(),
                                   owner_.object().path(), field, problem);
    if (std::find(reported_.begin(), reported_.end(), line) != reported_.end())
        return;
    debug_log::warning(line);
    reported_.push_back(std::move(line));
}

std::string ConfigCheck::name_of(const void* member) const {
    const TypeInfo* info = owner_.type_info();
    std::string name = info ? info->field_name(owner_, member) : "";
    return name.empty() ? "(a field the registry does not know)" : name;
}

// For an unregistered type the fallback is the compiler's own name for it, which may be mangled.
std::string ConfigCheck::registered_name(const std::type_info& type) {
    const TypeInfo* info = type_registry().find(std::type_index(type));
    return info ? info->name : type.name();
}

}  // namespace lakerace
