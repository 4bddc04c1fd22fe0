// How each C++ field type maps to a registry field type and to and from FieldValue.
#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <string>
#include <vector>

#include "platform/core/field_value.h"
#include "platform/core/scene_object.h"

namespace lakerace {

// Gives each supported type three functions: type() describes it to the registry, to_value() wraps
// a field's content in a FieldValue, and from_value() writes one back and returns false when the
// value does not fit. Wrappers and containers build on the traits of the type they hold, so
// nesting works by recursion: a vector of std::array<int, 2> is a kList of kArray of kInt. The
// general template is only declared, which leaves a type without a specialization unsupported.
template <class T>
struct FieldTraits;

// Holds when a usable specialization exists. For other types the incomplete general template makes
// it false instead of stopping the build, so it can serve as a constraint.
template <class T>
concept RegistrableField = requires {
    FieldTraits<T>::type();
};

template <>
struct FieldTraits<int> {
    static FieldType type() { return FieldType(FieldKind::kInt); }
    static FieldValue to_value(int v) { return static_cast<long long>(v); }
    // The cast does not check the range, so the number must already fit an int. Unlike the float
    // reader, this one does not try a double.
    static bool from_value(const FieldValue& v, int& out) {
        auto p = v.as<long long>();
        if (p)
            out = static_cast<int>(*p);
        return p != nullptr;
    }
};

template <>
struct FieldTraits<float> {
    static FieldType type() { return FieldType(FieldKind::kFloat); }
    static FieldValue to_value(float v) { return static_cast<double>(v); }
    static bool from_value(const FieldValue& v, float& out) {
        if (auto p = v.as<double>()) {
            out = static_cast<float>(*p);
            return true;
        }
        // A whole number is accepted for a float field, so 3 becomes 3.0f. Beyond 2^24 a float
        // cannot hold every integer: 16777217 becomes 16777216.
        if (auto p = v.as<long long>()) {
            out = static_cast<float>(*p);
            return true;
        }
        return false;
    }
};

template <>
struct FieldTraits<bool> {
    static FieldType type() { return FieldType(FieldKind::kBool); }
    static FieldValue to_value(bool v) { return v; }
    static bool from_value(const FieldValue& v, bool& out) {
        auto p = v.as<bool>();
        if (p)
            out = *p;
        return p != nullptr;
    }
};

template <>
struct FieldTraits<std::string> {
    static FieldType type() { return FieldType(FieldKind::kString); }
    static FieldValue to_value(const std::string& v) { return v; }
    static bool from_value(const FieldValue& v, std::string& out) {
        auto p = v.as<std::string>();
        if (p)
            out = *p;
        return p != nullptr;
    }
};

template <class E>
requires std::is_enum_v<E> && requires {
    EnumTraits<E>::info();
}
struct FieldTraits<E> {
    static FieldType type() {
        FieldType t(FieldKind::kEnum);
        // Only the address is kept, so info() must return an object that outlives every FieldType
        // made from it.
        t.enum_info = &EnumTraits<E>::info();
        return t;
    }
    static FieldValue to_value(E v) { return static_cast<long long>(v); }
    // Enums travel as plain numbers. Nothing here checks that the number belongs to an enumerator;
    // names are matched before this point, through enum_info.
    static bool from_value(const FieldValue& v, E& out) {
        auto p = v.as<long long>();
        if (p)
            out = static_cast<E>(*p);
        return p != nullptr;
    }
};

// A field another thread writes (a flag an SDK callback sets) reads and sets like its value.
template <class T>
requires RegistrableField<T>
struct FieldTraits<std::atomic<T>> {
    static FieldType type() { return FieldTraits<T>::type(); }
    static FieldValue to_value(const std::atomic<T>& v) {
        return FieldTraits<T>::to_value(v.load());
    }
    static bool from_value(const FieldValue& v, std::atomic<T>& out) {
        // The value is read into a local first, so a refused one is never stored where another
        // thread could see it.
        T value = out.load();
        if (!FieldTraits<T>::from_value(v, value))
            return false;
        out.store(value);
        return true;
    }
};

template <>
struct FieldTraits<Handle<SceneObject>> {
    static FieldType type() { return FieldType(FieldKind::kObject); }
    static FieldValue to_value(const Handle<SceneObject>& v) { return v; }
    static bool from_value(const FieldValue& v, Handle<SceneObject>& out) {
        auto p = v.as<Handle<SceneObject>>();
        if (p)
            out = *p;
        return p != nullptr;
    }
};

template <class C>
requires std::derived_from<C, Component>
struct FieldTraits<Handle<C>> {
    static FieldType type() {
        FieldType t(FieldKind::kComponent);
        t.component_type = typeid(C);
        // Captures nothing and returns the base type, so code that knows only the FieldType can
        // look up a C on an object without naming C.
        t.find_component = [](SceneObject& object) -> Component* {
            return object.get_component<C>();
        };
        return t;
    }
    // Goes through get(), so a handle whose component is gone is written as an empty one.
    static FieldValue to_value(const Handle<C>& v) { return Handle<Component>(v.get()); }
    static bool from_value(const FieldValue& v, Handle<C>& out) {
        auto p = v.as<Handle<Component>>();
        if (!p)
            return false;
        out = handle_cast<C>(*p);
        // An empty handle is a valid "none". A handle to a live component that is not a C comes
        // out of the cast empty, and that mismatch is refused; `out` has been overwritten by then.
        return p->get() == nullptr || out.get() != nullptr;
    }
};

template <>
struct FieldTraits<EventHook> {
    static FieldType type() { return FieldType(FieldKind::kEventHook); }
    static FieldValue to_value(const EventHook& v) { return v; }
    static bool from_value(const FieldValue& v, EventHook& out) {
        auto p = v.as<EventHook>();
        // Replaces the whole hook, including calls that code had added to it.
        if (p)
            out = *p;
        return p != nullptr;
    }
};

template <AssetKind K>
struct FieldTraits<AssetRef<K>> {
    static FieldType type() {
        FieldType t(FieldKind::kAsset);
        t.asset_kind = K;
        return t;
    }
    // Only the path goes into the value. The kind is known from type() alone, so a sprite path and
    // a sound path look the same here.
    static FieldValue to_value(const AssetRef<K>& v) { return v.path; }
    static bool from_value(const FieldValue& v, AssetRef<K>& out) {
        auto p = v.as<std::string>();
        if (p)
            out.path = *p;
        return p != nullptr;
    }
};

template <class T>
bool elements_from_value(const FieldValue& v, T* first, size_t count) {
    auto list = v.as<FieldValue::List>();
    // The length must match exactly: a list of 2 is refused for an array of 3, before any element
    // is written.
    if (!list || list->size() != count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        // Elements are written in place, so those ahead of a refused one already hold their new
        // values.
        if (!FieldTraits<T>::from_value((*list)[i], first[i]))
            return false;
    }
    return true;
}

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
    static FieldType type() {
        FieldType t(FieldKind::kArray);
        // The element's description is held by pointer because a FieldType cannot contain another
        // FieldType directly; this is what lets arrays and lists nest.
        t.element = std::make_shared<FieldType>(FieldTraits<T>::type());
        t.array_size = N;
        return t;
    }
    static FieldValue to_value(const std::array<T, N>& v) {
        FieldValue::List list;
        for (const T& e : v)
            list.push_back(FieldTraits<T>::to_value(e));
        return list;
    }
    static bool from_value(const FieldValue& v, std::array<T, N>& out) {
        return elements_from_value(v, out.data(), N);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static FieldType type() {
        FieldType t(FieldKind::kList);
        t.element = std::make_shared<FieldType>(FieldTraits<T>::type());
        return t;
    }
    static FieldValue to_value(const std::vector<T>& v) {
        FieldValue::List list;
        for (const T& e : v)
            list.push_back(FieldTraits<T>::to_value(e));
        return list;
    }
    static bool from_value(const FieldValue& v, std::vector<T>& out) {
        auto list = v.as<FieldValue::List>();
        if (!list)
            return false;
        // Built aside and moved in at the end, so one refused element leaves the field's old list
        // untouched. Any length is accepted, and an empty list clears the field.
        std::vector<T> result;
        for (const FieldValue& element : *list) {
            T item{};
            if (!FieldTraits<T>::from_value(element, item))
                return false;
            result.push_back(std::move(item));
        }
        out = std::move(result);
        return true;
    }
};

}  // namespace lakerace
