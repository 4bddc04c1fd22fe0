// Reports the configuration errors a scene can hold for one component (a reference left unset,
// an array too short, a referenced object without the component a step needs): one warning
// naming the component, its object and the field, the first time only, so a step that stops on
// the same gap every frame does not flood the log. Each lookup returns nullptr on a gap, and the
// step that asked stops there.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace lakerace {

class ConfigCheck {
  public:
    explicit ConfigCheck(const Component& owner) : owner_(owner) {}

    // Each lookup takes a member of the owner and, on a gap, names it by the field the registry
    // binds to it; the forms with a `field` text are for what is not one registered member.

    // The object `reference` points at.
    SceneObject* object(const Handle<SceneObject>& reference);
    SceneObject* object(const Handle<SceneObject>& reference, std::string_view field);
    // The component `reference` points at.
    template <class T>
    T* component(const Handle<T>& reference);
    template <class T>
    T* component(const Handle<T>& reference, std::string_view field);
    // Element `index` of `array`: missing when the array is shorter or the element unset.
    SceneObject* element(const std::vector<Handle<SceneObject>>& array, size_t index);
    SceneObject* element(const std::vector<Handle<SceneObject>>& array, size_t index,
                         std::string_view field);
    // The `T` on `object`, which the field `field` names.
    template <class T>
    T* component_on(const SceneObject& object, std::string_view field);

    // Shows or hides the object `reference` points at; false when it is missing.
    bool set_active(const Handle<SceneObject>& reference, bool active);
    bool set_active(const Handle<SceneObject>& reference, std::string_view field, bool active);
    bool set_element_active(const std::vector<Handle<SceneObject>>& array, size_t index,
                            bool active);
    bool set_element_active(const std::vector<Handle<SceneObject>>& array, size_t index,
                            std::string_view field, bool active);

    // Warns "<Component> on "<object path>": <field> <problem>" unless this exact line was
    // logged before by this component.
    void report(std::string_view field, std::string_view problem);

    // The content name of the owner's field at `member`.
    std::string name_of(const void* member) const;

  private:
    static std::string registered_name(const std::type_info& type);

    const Component& owner_;
    std::vector<std::string> reported_;
};

template <class T>
T* ConfigCheck::component(const Handle<T>& reference) {
    T* target = reference.get();
    return target ? target : component(reference, name_of(&reference));
}

template <class T>
T* ConfigCheck::component(const Handle<T>& reference, std::string_view field) {
    T* target = reference.get();
    if (!target)
        report(field, "is not set");
    return target;
}

template <class T>
T* ConfigCheck::component_on(const SceneObject& object, std::string_view field) {
    T* found = object.get_component<T>();
    if (!found)
        report(field, "(\"" + object.path() + "\") has no " + registered_name(typeid(T)));
    return found;
}

}  // namespace lakerace
