#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace game {

// The handlers run after every jump of the character, in the order they were added.
// A handler is removed by the token Add gave for it, since callbacks cannot be compared.
class OnJumpDelegate {
public:
    using Handler = std::function<void()>;

    int Add(Handler handler);
    void Remove(int token);
    // Runs the handlers present when the call began, so one may add or remove handlers
    // (itself included) while it runs.
    void Invoke() const;
    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextToken_ = 1;
};

}  // namespace game
