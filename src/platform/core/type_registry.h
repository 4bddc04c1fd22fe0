// The type registry: every component type content may use, with its fields and the operations
// callable by name. Scene files, event-hook bindings, scheduled steps and tools all go through
// it, so a name in content matches the name in code exactly.
#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    // A component's field: where the member lives in a component, so code can ask for the
    // field's name by the member.
    std::function<const void*(const Component*)> address = {};
};

struct OperationInfo {
    std::string name;
    ArgType arg = ArgType::kNone;
    std::function<void(Component&, const OpArg&)> invoke;
    // An operation without an argument: whether `method` (a member function pointer held in a
    // std::any) is the one it calls, so code can ask for the operation's name by the method.
    std::function<bool(const std::any& method)> calls = {};
};

// Names by number, "<prefix><n><suffix>" for n from `first` (Lock2, Lock3, ...): a family of
// fields or operations, where name n stands for entry n - first of a list the component keeps,
// so content names as many entries as it has.
struct NumberedName {
    // The most entries a family has, so no name in content can make a list huge.
    static constexpr size_t kMaxEntries = 64;

    std::string prefix;
    int first = 0;
    std::string suffix;

    // The entry `name` stands for; none when it is not of this family, numbers below `first`,
    // past the last entry, or with a leading zero.
    std::optional<size_t> entry(std::string_view name) const;
    std::string name(size_t entry) const;
    // "Lock<n>" with the first number, for listings.
    std::string pattern() const;
};

struct NumberedField {
    NumberedName name;
    FieldType type{FieldKind::kInt};
    bool class_wide = false;
    std::function<FieldInfo(size_t entry)> bind;
    // The entry whose member lives at the address, in a component; none for class-wide ones.
    std::function<std::optional<size_t>(const Component*, const void*)> entry_at = {};
};

struct NumberedOperation {
    NumberedName name;
    std::function<OperationInfo(size_t entry)> bind;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<NumberedField> numbered_fields;
    std::vector<NumberedOperation> numbered_operations;

    // A field or operation by its name in content, numbered ones included.
    std::optional<FieldInfo> find_field(std::string_view field_name) const;
    std::optional<OperationInfo> find_operation(std::string_view operation_name) const;
    // The name content gives the member of `component` at `member`; "" when no field is
    // registered for it.
    std::string field_name(const Component& component, const void* member) const;
    // The name of the operation without an argument that calls `method`; "" when none does.
    std::string operation_name(const std::any& method) const;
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
             .get_shared = {},
             .address = [member](const Component* c) -> const void* {
                 return &(static_cast<const T*>(c)->*member);
             }});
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

    // Fields numbered by `name`: each is `part` of entry n - first of the list `list`, which
    // grows to take the entries content sets.
    template <class B, class E, RegistrableField V>
    requires std::derived_from<T, B> TypeBuilder& numbered_field(NumberedName name,
                                                                 std::vector<E> B::*list,
                                                                 V E::*part) {
        NumberedField& family = info_.numbered_fields.emplace_back();
        family.type = FieldTraits<V>::type();
        family.bind = [name, list, part](size_t entry) {
            return FieldInfo{.name = name.name(entry),
                             .type = FieldTraits<V>::type(),
                             .set =
                                 [list, part, entry](Component* c, const FieldValue& v) {
                                     std::vector<E>& entries = static_cast<T*>(c)->*list;
                                     if (entries.size() <= entry)
                                         entries.resize(entry + 1);
                                     return FieldTraits<V>::from_value(v, entries[entry].*part);
                                 },
                             .get =
                                 [list, part, entry](const Component* c) {
                                     const std::vector<E>& entries =
                                         static_cast<const T*>(c)->*list;
                                     return FieldTraits<V>::to_value(
                                         entry < entries.size() ? entries[entry].*part : E{}.*part);
                                 },
                             .set_shared = {},
                             .get_shared = {}};
        };
        family.entry_at = [list, part](const Component* c,
                                       const void* address) -> std::optional<size_t> {
            const std::vector<E>& entries = static_cast<const T*>(c)->*list;
            for (size_t entry = 0; entry < entries.size(); ++entry) {
                if (&(entries[entry].*part) == address)
                    return entry;
            }
            return std::nullopt;
        };
        family.name = std::move(name);
        return *this;
    }
    // Class-wide fields numbered by `name`, kept in the engine's services: `access` takes the
    // kept state S and the entry and gives the variable.
    template <class S, class Access>
    requires std::invocable<Access, S&, size_t> TypeBuilder& numbered_class_field(NumberedName name,
                                                                                  Access access) {
        using V = std::remove_reference_t<std::invoke_result_t<Access, S&, size_t>>;
        NumberedField& family = info_.numbered_fields.emplace_back();
        family.type = FieldTraits<V>::type();
        family.class_wide = true;
        family.bind = [name, access](size_t entry) {
            return class_field_info<V>(name.name(entry), [access, entry](Services& services) -> V& {
                return access(services.kept<S>(), entry);
            });
        };
        family.name = std::move(name);
        return *this;
    }
    // Operations numbered by `name`: each calls `method` with its entry, n - first.
    template <class B>
    requires std::derived_from<T, B> TypeBuilder& numbered_operation(NumberedName name,
                                                                     void (B::*method)(size_t)) {
        info_.numbered_operations.push_back(
            {.name = name, .bind = [name, method](size_t entry) {
                 return OperationInfo{.name = name.name(entry),
                                      .arg = ArgType::kNone,
                                      .invoke = [method, entry](Component& c, const OpArg&) {
                                          (static_cast<T&>(c).*method)(entry);
                                      }};
             }});
        return *this;
    }

    template <class B>
    requires std::derived_from<T, B> TypeBuilder& operation(std::string name, void (B::*method)()) {
        add_operation(std::move(name), ArgType::kNone,
                      [method](T& c, const OpArg&) { (c.*method)(); });
        info_.operations.back().calls = [method](const std::any& asked) {
            for (auto* step :
                 {std::any_cast<void (B::*)()>(&asked), std::any_cast<void (T::*)()>(&asked)}) {
                if (step && *step == method)
                    return true;
            }
            return false;
        };
        return *this;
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
        info_.fields.push_back(class_field_info<V>(std::move(name), find));
        return *this;
    }

    template <RegistrableField V, class Find>
    static FieldInfo class_field_info(std::string name, Find find) {
        FieldInfo field;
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
        return field;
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
