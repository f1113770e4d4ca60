#include "TrafficLog.h"

#include "platform/TextEscape.h"

namespace timeservice {

TrafficLog::TrafficLog(RequestLogging mode, std::chrono::seconds interval, std::FILE* out)
    : mode_(mode), interval_(interval), out_(out), periodStart_(Clock::now()) {}

void TrafficLog::answered(const AnsweredRequest& a) {
    ++requests_;
    if (a.status >= 400) ++errors_;
    if (clients_.size() <= kMaxCountedClients) clients_.emplace(a.remote);
    if (mode_ != RequestLogging::EveryRequest) return;
    // The target as sent: query keys in their order, still URL-encoded.
    const std::string remote(a.remote);
    if (a.method.empty())
        std::fprintf(out_, "%s (malformed request) -> %d\n", remote.c_str(), a.status);
    else if (a.status == 200)
        std::fprintf(out_, "%s %s %s -> %s\n", remote.c_str(),
                     corvana::escapeControlCharacters(a.method).c_str(),
                     corvana::escapeControlCharacters(a.target).c_str(),
                     corvana::escapeControlCharacters(a.body).c_str());
    else
        std::fprintf(out_, "%s %s %s -> %d\n", remote.c_str(),
                     corvana::escapeControlCharacters(a.method).c_str(),
                     corvana::escapeControlCharacters(a.target).c_str(), a.status);
    std::fflush(out_);
}

void TrafficLog::acceptPaused() {
    ++pauses_;
}

void TrafficLog::summarize(When when) {
    const Clock::time_point now = Clock::now();
    if (when == When::IfDue && now < nextSummary()) return;
    if (requests_ > 0 || pauses_ > 0) {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(now - periodStart_).count();
        const bool more = clients_.size() > kMaxCountedClients;
        std::fprintf(out_, "requests %lld, errors %lld, clients %s%zu in the last %lld s",
                     requests_, errors_, more ? "more than " : "",
                     more ? kMaxCountedClients : clients_.size(), static_cast<long long>(seconds));
        if (pauses_ > 0)
            std::fprintf(out_, "; out of descriptors, accepting paused %lld times", pauses_);
        std::fputc('\n', out_);
        std::fflush(out_);
    }
    periodStart_ = now;
    requests_ = errors_ = pauses_ = 0;
    clients_.clear();
}

}  // namespace timeservice
