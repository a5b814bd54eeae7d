/*
 * Handlers sit beside rising tokens; Remove ignores an unknown one, and a handler removed while
 * Invoke walks its copy still runs that time.
 */
#include "game/flow/OnJumpDelegate.h"

#include <algorithm>

namespace game {

int OnJumpDelegate::Add(Handler handler) {
    const int token = nextToken_++;
    handlers_.emplace_back(token, std::move(handler));
    return token;
}

void OnJumpDelegate::Remove(int token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

void OnJumpDelegate::Invoke() const {
    const auto snapshot = handlers_;
    for (const auto& [token, handler] : snapshot) handler();
}

}  // namespace game
