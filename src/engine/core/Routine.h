// SPDX-License-Identifier: MIT
#pragma once
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;
class Engine;
// The engine of a routine's owner (Routine.cpp; Component is not complete here).
Engine* EngineOfRoutineOwner(const Component& owner);

// A timed routine: a C++20 coroutine owned by a component.
//
//   Routine OpenDoorCor() { ...; co_await Wait(0.05f); ... }
//   StartRoutine(OpenDoorCor());
//
// The first pass runs at once, inside the call (initial_suspend never suspends);
// each `co_await Wait(s)` hands the routine to the engine's scheduler, which resumes
// it in the first frame whose game time has advanced by at least s. Write routines as
// member or free functions: a capturing lambda coroutine reads its destroyed closure
// after the first suspension.
//
// A routine of a component waits on its object's engine (the promise is made with the
// component, the implicit first argument of a member coroutine); a free routine with no
// component among its arguments waits on Engine::Current().
class Routine {
public:
    struct promise_type {
        Engine* engine = nullptr;
        double resumeAt = 0;      // game time at which the pending wait is over
        unsigned long long suspendedInFrame = 0;  // never resumed in the frame it waited in
        std::exception_ptr error;

        promise_type() = default;
        template <class Owner, class... Args>
            requires std::is_base_of_v<Component, std::remove_cvref_t<Owner>>
        explicit promise_type(Owner& owner, Args&&...) : engine(EngineOfRoutineOwner(owner)) {}

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitable of `co_await Wait(seconds)`: suspends for that much game time.
// Wait(0) resumes in the next frame.
struct Wait {
    explicit Wait(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
    float seconds_;
};

// Suspends until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
