// A list of calls invoked together: a button's press binding, a reward action, an ad event.
// Each call is either set by code or bound in content to an operation registered by name.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/handle.h"

namespace lakerace {

class SceneObject;

// The argument of an operation called by name: none, or one int, float, string or bool.
using OpArg = std::variant<std::monostate, int, float, std::string, bool>;

struct HookBinding {
    Handle<SceneObject> target;
    std::string component_type;
    std::string operation;
    OpArg argument;
    // Calls the first live component of `component_type` in the loaded scenes, found when the
    // call runs, rather than the one on `target` (then just the object the hook belongs to). This
    // is how a scene reaches a single instance that an earlier scene created and kept.
    bool any_instance = false;
};

class EventHook {
  public:
    void add(std::function<void()> call);
    void add_binding(HookBinding binding);
    void clear() { calls_.clear(); }

    // Runs every call in order. A binding whose target is gone, or lacks the component, is
    // skipped with a log line; the other calls still run.
    void invoke() const;

    bool empty() const { return calls_.empty(); }
    size_t size() const { return calls_.size(); }
    // The bindings in order, for tools that show what content wired up.
    std::vector<HookBinding> bindings() const;

  private:
    using Call = std::variant<std::function<void()>, HookBinding>;
    std::vector<Call> calls_;
};

}  // namespace lakerace
