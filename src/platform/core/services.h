// The platform services the game reaches through the engine (prefs store, device, ads SDK...),
// one instance per type, provided by the app or by a test.
#pragma once

#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace lakerace {

class Services {
  public:
    template <class T>
    void provide(std::shared_ptr<T> service) {
        services_[typeid(T)] = std::move(service);
    }
    template <class T>
    T* find() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // A service the program cannot run without; its absence is a wiring fault of the app.
    template <class T>
    T& get() const {
        T* service = find<T>();
        if (!service) {
            std::fprintf(stderr, "fatal: service %s was never provided\n", typeid(T).name());
            std::abort();
        }
        return *service;
    }
    // State the game keeps for this engine that needs nothing to be made (the game session):
    // the one provided, else a fresh one made now. A fresh engine starts with a fresh one.
    template <std::default_initializable T>
    T& kept() {
        if (T* service = find<T>())
            return *service;
        auto made = std::make_shared<T>();
        provide<T>(made);
        return *made;
    }

  private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace lakerace
