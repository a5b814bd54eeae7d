// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// A reference to a component or scene object that outlives its target's life.
// The target's memory stays valid (its fields keep their last values) for as long
// as a Ref holds it, but the Ref tests false once the target has been destroyed.
// That is what the game relies on when it reads `killed` of a removed character or
// asks whether a singleton's registered instance still counts.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<T> p) : ptr_(std::move(p)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.Shared()) {}

    // Liveness test: set, and its target not destroyed.
    explicit operator bool() const { return ptr_ && ptr_->IsAlive(); }
    bool IsSet() const { return ptr_ != nullptr; }

    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    T* Get() const { return ptr_.get(); }
    const std::shared_ptr<T>& Shared() const { return ptr_; }

    void Reset() { ptr_.reset(); }

    template <class U>
    bool operator==(const Ref<U>& o) const { return ptr_.get() == o.Get(); }
    bool operator==(const T* p) const { return ptr_.get() == p; }

private:
    std::shared_ptr<T> ptr_;
};

}  // namespace engine
