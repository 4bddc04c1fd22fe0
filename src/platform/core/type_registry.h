// The type registry: every component type content may use, with its fields and the operations
// callable by name. Scene files, event-hook bindings, scheduled steps and tools all go through
// it, so a name in content matches the name in code exactly.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_traits.h"
#include "platform/core/scene_object.h"
#include "platform/core/services.h"
#include "platform/core/status.h"

namespace lakerace {

enum class ArgType { kNone, kInt, kFloat, kString, kBool };

const char* arg_type_name(ArgType type);
ArgType arg_type_of(const OpArg& arg);

struct FieldInfo {
    std::string name;
    FieldType type{FieldKind::kInt};
    // Class-wide fields belong to the type, not to a component (the game keeps them in a
    // service of the engine); content cannot set them.
    bool class_wide = false;
    // Both take the component (for a class-wide field, the state of the engine it runs in).
    // `set` returns false when the value does not fit the field's type.
    std::function<bool(Component*, const FieldValue&)> set;
    std::function<FieldValue(const Component*)> get;
    // A class-wide field: both take the engine's services, where it lives.
    std::function<bool(Services&, const FieldValue&)> set_shared;
    std::function<FieldValue(Services&)> get_shared;
};

struct OperationInfo {
    std::string name;
    ArgType arg = ArgType::kNone;
    std::function<void(Component&, const OpArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* find_field(std::string_view field_name) const;
    const OperationInfo* find_operation(std::string_view operation_name) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
  public:
    // Registers (or registers again, replacing) component type T under `name`.
    template <class T>
    requires std::derived_from<T, Component> && std::default_initializable<T> TypeBuilder<T> add(
        std::string name);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // Every type, sorted by name.
    std::vector<const TypeInfo*> types() const;

    // Calls `operation` on `component` through its registered type. Fails, changing nothing,
    // when the type or operation is unknown or the argument does not match.
    Status invoke(Component& component, std::string_view operation, const OpArg& arg = {}) const;

  private:
    TypeInfo& insert(std::string name, std::type_index type);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
    std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

// The registry of this program. Each module registers its types with a register function
// that the app and the tests call.
TypeRegistry& type_registry();

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B, RegistrableField V>
    requires std::derived_from<T, B> TypeBuilder& field(std::string name, V B::*member) {
        info_.fields.push_back(
            {.name = std::move(name),
             .type = FieldTraits<V>::type(),
             .set =
                 [member](Component* c, const FieldValue& v) {
                     return FieldTraits<V>::from_value(v, static_cast<T*>(c)->*member);
                 },
             .get =
                 [member](const Component* c) {
                     return FieldTraits<V>::to_value(static_cast<const T*>(c)->*member);
                 },
             .set_shared = {},
             .get_shared = {}});
        return *this;
    }

    // A class-wide field kept in the engine's services: `access` takes the kept state S
    // (Services::kept) and gives the variable.
    template <class S, class Access>
    requires std::invocable<Access, S&> TypeBuilder& class_field(std::string name, Access access) {
        using V = std::remove_reference_t<std::invoke_result_t<Access, S&>>;
        return add_class_field<V>(std::move(name), [access](Services& services) -> V& {
            return access(services.kept<S>());
        });
    }
    template <class S, RegistrableField V>
    TypeBuilder& class_field(std::string name, V S::*member) {
        return class_field<S>(std::move(name), [member](S& state) -> V& { return state.*member; });
    }
    // A class-wide field held in a variable of the program.
    template <RegistrableField V>
    TypeBuilder& class_field(std::string name, V* variable) {
        return add_class_field<V>(std::move(name),
                                  [variable](Services&) -> V& { return *variable; });
    }

    template <class B>
    requires std::derived_from<T, B> TypeBuilder& operation(std::string name, void (B::*method)()) {
        return add_operation(std::move(name), ArgType::kNone,
                             [method](T& c, const OpArg&) { (c.*method)(); });
    }
    template <class B>
    requires std::derived_from<T, B> TypeBuilder& operation(std::string name,
                                                            void (B::*method)(int)) {
        return add_operation(std::move(name), ArgType::kInt,
                             [method](T& c, const OpArg& a) { (c.*method)(std::get<int>(a)); });
    }
    template <class B>
    requires std::derived_from<T, B> TypeBuilder& operation(std::string name,
                                                            void (B::*method)(float)) {
        return add_operation(std::move(name), ArgType::kFloat,
                             [method](T& c, const OpArg& a) { (c.*method)(std::get<float>(a)); });
    }
    template <class B>
    requires std::derived_from<T, B> TypeBuilder& operation(std::string name,
                                                            void (B::*method)(bool)) {
        return add_operation(std::move(name), ArgType::kBool,
                             [method](T& c, const OpArg& a) { (c.*method)(std::get<bool>(a)); });
    }
    template <class B>
    requires std::derived_from<T, B> TypeBuilder& operation(std::string name,
                                                            void (B::*method)(const std::string&)) {
        return add_operation(std::move(name), ArgType::kString, [method](T& c, const OpArg& a) {
            (c.*method)(std::get<std::string>(a));
        });
    }

  private:
    template <RegistrableField V, class Find>
    TypeBuilder& add_class_field(std::string name, Find find) {
        FieldInfo& field = info_.fields.emplace_back();
        field.name = std::move(name);
        field.type = FieldTraits<V>::type();
        field.class_wide = true;
        field.set_shared = [find](Services& services, const FieldValue& v) {
            return FieldTraits<V>::from_value(v, find(services));
        };
        field.get_shared = [find](Services& services) {
            return FieldTraits<V>::to_value(find(services));
        };
        // Through a component, the one of the engine it runs in.
        field.set = [find](Component* c, const FieldValue& v) {
            return FieldTraits<V>::from_value(v, find(c->services()));
        };
        field.get = [find](const Component* c) {
            return FieldTraits<V>::to_value(find(c->services()));
        };
        return *this;
    }

    template <class F>
    TypeBuilder& add_operation(std::string name, ArgType arg, F call) {
        info_.operations.push_back(
            {.name = std::move(name), .arg = arg, .invoke = [call](Component& c, const OpArg& a) {
                 call(static_cast<T&>(c), a);
             }});
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
requires std::derived_from<T, Component> && std::default_initializable<T> TypeBuilder<T>
TypeRegistry::add(std::string name) {
    TypeInfo& info = insert(std::move(name), typeid(T));
    info.create = [] { return std::make_unique<T>(); };
    return TypeBuilder<T>(info);
}

}  // namespace lakerace
