#pragma once

#include <functional>
#include <string>

#include "platform/HttpClient.h"

namespace corvana::bench {

// An HTTP client that never answers: the benchmarks have no network, so the
// clock stays unsynchronised and nothing waits on a response.
class NoHttp : public HttpClient {
public:
    RequestId get(const std::string&, std::function<void(std::string)>,
                  std::function<void(std::string, int)>) override {
        return ++id_;
    }
    void cancel(RequestId) override {}
    int inFlight() const override { return 0; }

private:
    RequestId id_ = 0;
};

}  // namespace corvana::bench
