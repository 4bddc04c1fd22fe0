// Weak handles to scene objects and components: they read empty once the target is destroyed,
// so a field that points at another object never dangles.
#pragma once

#include <memory>

namespace lakerace {

// Shared by an object and the handles to it. `alive` drops when the object is destroyed; the
// token itself goes when its memory is freed at the end of the frame.
struct LifeToken {
    bool alive = true;
};

// Base of everything a handle can point at.
class HandleTarget {
  public:
    HandleTarget() : life_(std::make_shared<LifeToken>()) {}
    HandleTarget(const HandleTarget&) = delete;
    HandleTarget& operator=(const HandleTarget&) = delete;
    // Whatever still holds the token sees the target gone, however its memory went.
    virtual ~HandleTarget() { life_->alive = false; }

    bool alive() const { return life_->alive; }
    std::weak_ptr<LifeToken> life_token() const { return life_; }

  protected:
    void mark_dead() { life_->alive = false; }

  private:
    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(T* target)
        : target_(target) {  // NOLINT(google-explicit-constructor): a pointer reads as a handle
        if (target)
            life_ = target->life_token();
    }
    Handle(T& target) : Handle(&target) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : Handle(static_cast<T*>(other.get())) {}  // NOLINT

    // The target, or nullptr once it has been destroyed.
    T* get() const {
        auto life = life_.lock();
        return life && life->alive ? target_ : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

  private:
    T* target_ = nullptr;
    std::weak_ptr<LifeToken> life_;
};

// A handle to a derived type, empty when the target is of another type or gone.
template <class T, class U>
Handle<T> handle_cast(const Handle<U>& handle) {
    return Handle<T>(dynamic_cast<T*>(handle.get()));
}

}  // namespace lakerace
