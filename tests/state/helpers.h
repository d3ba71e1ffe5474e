#pragma once
// Test helpers: a manually opened awaitable and an instance counter.

#include <deque>
#include <exception>
#include <utility>
#include <vector>
#include <coroutine> // after a library header: moc cannot parse <concepts> when it comes first

namespace zafi::state::test {

// co_await gate suspends until open() (or fail()) is called; open() resumes the waiting
// coroutines at once, inside the call.
class Gate {
public:
    void open()
    {
        opened_ = true;
        resumeAll();
    }
    void fail(std::exception_ptr e)
    {
        error_ = std::move(e);
        open();
    }
    bool waiting() const { return !waiters_.empty(); }

    auto operator co_await()
    {
        struct Awaiter {
            Gate& g;
            bool await_ready() const noexcept { return g.opened_; }
            void await_suspend(std::coroutine_handle<> h) { g.waiters_.push_back(h); }
            void await_resume() const
            {
                if (g.error_)
                    std::rethrow_exception(g.error_);
            }
        };
        return Awaiter{*this};
    }

private:
    void resumeAll()
    {
        auto w = std::exchange(waiters_, {});
        for (auto h : w)
            h.resume();
    }
    bool opened_ = false;
    std::exception_ptr error_;
    std::vector<std::coroutine_handle<>> waiters_;
};

// Gates handed out one per build, opened by the test in any order.
class Gates {
public:
    Gate& next() { return gates_.emplace_back(); }
    Gate& operator[](std::size_t i) { return gates_.at(i); }
    std::size_t size() const { return gates_.size(); }

private:
    std::deque<Gate> gates_;
};

// Counts live instances, to show that values and notifiers are released.
struct Counted {
    static inline int live = 0;
    int v = 0;
    explicit Counted(int x = 0) : v(x) { ++live; }
    Counted(const Counted& o) : v(o.v) { ++live; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --live; }
    bool operator==(const Counted& o) const { return v == o.v; }
};

} // namespace zafi::state::test
