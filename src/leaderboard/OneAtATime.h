#pragma once
#include <deque>
#include <functional>
#include <memory>

namespace wl {

/// Runs asynchronous jobs one after another, in the order given: each job gets a `finished` to
/// call (once) when its last answer is in, and the next starts then. Jobs outlive the owner.
class OneAtATime {
public:
    using Job = std::function<void(std::function<void()> finished)>;

    void Run(Job job) {
        state_->jobs.push_back(std::move(job));
        if (!state_->busy) Next(state_);
    }

private:
    struct State {
        bool busy = false;
        std::deque<Job> jobs;
    };

    static void Next(const std::shared_ptr<State>& state) {
        state->busy = !state->jobs.empty();
        if (!state->busy) return;
        Job job = std::move(state->jobs.front());
        state->jobs.pop_front();
        auto called = std::make_shared<bool>(false);
        job([state, called] {
            if (*called) return;
            *called = true;
            Next(state);
        });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace wl
