#pragma once
// Whether an owner still exists, for code that holds a plain pointer or reference to it across a
// suspension (a coroutine awaiting a request). The owner keeps a LifeToken; the coroutine takes a
// Guard before it suspends and asks it after it resumes:
//
//   const state::LifeToken::Guard containerLife = ref().container().lifeGuard();
//   auto accepted = co_await sending;
//   if (!containerLife.alive())
//       co_return; // the module closed meanwhile: nothing may touch the container
#include <memory>

namespace zafi::state {

class LifeToken {
public:
    class Guard {
    public:
        // Guards nothing: never alive.
        Guard() = default;
        [[nodiscard]] bool alive() const noexcept { return !_life.expired(); }

    private:
        friend class LifeToken;
        explicit Guard(std::weak_ptr<const char> life) noexcept : _life(std::move(life)) { }
        std::weak_ptr<const char> _life;
    };

    LifeToken() : _life(std::make_shared<const char>(0)) { }
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    [[nodiscard]] Guard guard() const noexcept { return Guard(_life); }
    // Ends the owner's life early (its destructor's first step); every guard reports it gone.
    void end() noexcept { _life.reset(); }

private:
    std::shared_ptr<const char> _life;
};

} // namespace zafi::state
