#pragma once

#include <memory>
#include <utility>

namespace corvana {

// Marks the life of the object that holds it, for callbacks that can outlive that object
// (handlers left in shared slots, work posted to the loop, sound completions): a callback
// made with guard() does nothing once the token, and so its owner, is gone. Declare it
// as the owner's last member, so it goes first.
class LifeToken {
public:
    // What a callback keeps of the token: whether its owner still lives.
    class Watch {
    public:
        bool alive() const { return !token_.expired(); }

    private:
        friend class LifeToken;
        explicit Watch(std::weak_ptr<const char> token) : token_(std::move(token)) {}
        std::weak_ptr<const char> token_;
    };

    LifeToken() = default;
    // A copy would be a second life: the token belongs to one owner.
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    Watch watch() const { return Watch(token_); }
    // `fn` wrapped so that it runs only while the owner lives (its result is dropped).
    template <class F>
    auto guard(F fn) const {
        return [watch = watch(), fn = std::move(fn)](auto&&... args) mutable {
            if (watch.alive()) fn(std::forward<decltype(args)>(args)...);
        };
    }
    // Ends the owner's life for every callback before the owner itself goes.
    void expire() { token_.reset(); }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace corvana
