/*
 * Runs HTTP GET transfers on the event loop. get() files a request in the map and hands curl a
 * handle for it; an interval then calls pump(), which moves the transfers along and frees the
 * handle of each finished one. finish() posts the result, and the request stays in the map until
 * that post runs, so cancel() can still drop it and inFlight() still counts it. A request without
 * a handle is therefore one that has only its result left to deliver.
 */
#include "platform/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/DebugLog.h"

namespace corvana {

// Held by unique_ptr in the map, so its address stays the same while curl keeps raw pointers to it
// and to its error buffer.
struct CurlHttpClient::Request {
    RequestId id = 0;
    CURL* easy = nullptr;  // null once the transfer is over (result posted)
    std::string body;
    std::size_t maxBody = 0;
    // Lets pump() tell a body over the limit from other write errors.
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::function<void(std::string)> onDone;
    std::function<void(std::string, int)> onError;
};

namespace {

CURLM* multiOf(void* p) {
    return static_cast<CURLM*>(p);
}

bool httpOrHttps(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3 &&
           url.compare(scheme.size(), 3, "://") == 0;
}

// Curl calls this once per block received. With a limit of 65536 and 60000 bytes held, a block of
// 16384 is refused whole.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<CurlHttpClient::Request*>(user);
    const std::size_t bytes = size * count;
    if (request->body.size() + bytes > request->maxBody) {
        request->overCap = true;
        return 0;  // makes curl stop the transfer with a write error
    }
    request->body.append(data, bytes);
    return bytes;
}

}  // namespace

CurlHttpClient::CurlHttpClient(EventLoop& loop) : CurlHttpClient(loop, Limits{}) {}

CurlHttpClient::CurlHttpClient(EventLoop& loop, Limits limits) : loop_(loop), limits_(limits) {
    static std::once_flag once;
    // Curl's global set-up serves the whole process, so all clients share one call.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_)
        debug::line("CurlHttpClient->init: curl_multi_init failed; every request will fail");
}

CurlHttpClient::~CurlHttpClient() {
    // Expired first, so results still waiting in the loop are not delivered to a destroyed client.
    life_.expire();
    loop_.cancel(pumpTimer_);
    for (auto& [id, request] : requests_) {
        if (!request->easy) continue;
        // Each handle leaves the multi handle before it is freed, and the multi handle itself goes
        // last.
        curl_multi_remove_handle(multiOf(multi_), request->easy);
        curl_easy_cleanup(request->easy);
    }
    requests_.clear();
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

RequestId CurlHttpClient::get(const std::string& url, std::function<void(std::string body)> onDone,
                              std::function<void(std::string error, int code)> onError) {
    const RequestId id = nextId_++;
    auto request = std::make_unique<Request>();
    request->id = id;
    request->maxBody = limits_.maxBodyBytes;
    request->onDone = std::move(onDone);
    request->onError = std::move(onError);
    Request* r = request.get();
    // Filed before the checks below, because finish() looks the request up by id to reach its
    // callbacks.
    requests_.emplace(id, std::move(request));

    if (!httpOrHttps(url)) {
        finish(id, false, "only http and https links are fetched", 0);
        return id;
    }
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        finish(id, false, "the HTTP client could not start a transfer", 0);
        return id;
    }
    r->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // pump() gets the request back from the handle through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, r);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorBuffer);
    // Keeps curl from using signals for time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The check in get() sees only the first address; this one covers the redirect targets.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    // Refuses a body as soon as the server announces too large a size; writeBody() catches those
    // sent without a size.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(limits_.maxBodyBytes));
    // Local addresses are reached directly even when the environment names a proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "corvana/" CORVANA_VERSION);
    if (curl_multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        // Cleared so that neither cancel() nor the destructor frees the handle a second time.
        r->easy = nullptr;
        finish(id, false, "the HTTP client could not start a transfer", 0);
        return id;
    }
    updatePump();
    return id;
}

void CurlHttpClient::cancel(RequestId id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    // Null when the result is already posted; then only the map entry has to go.
    if (CURL* easy = it->second->easy) {
        curl_multi_remove_handle(multiOf(multi_), easy);
        curl_easy_cleanup(easy);
    }
    requests_.erase(it);  // a result already posted finds nothing and is dropped
    updatePump();
}

void CurlHttpClient::pump() {
    if (!multi_) return;
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // Copied out because the message is no longer valid once its handle is removed.
        const CURLcode result = msg->data.result;
        Request* r = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &r);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multiOf(multi_), easy);
        curl_easy_cleanup(easy);
        if (!r) continue;
        // From here on updatePump() counts this transfer as over, though the request stays in the
        // map.
        r->easy = nullptr;

        if (result == CURLE_OK && status >= 200 && status <= 299) {
            finish(r->id, true, std::move(r->body), static_cast<int>(status));
        } else if (result == CURLE_OK) {
            // Curl reports success for any complete answer, so a 404 arrives here and not among
            // the curl errors.
            finish(r->id, false, "HTTP status " + std::to_string(status), static_cast<int>(status));
        } else if (r->overCap || result == CURLE_FILESIZE_EXCEEDED) {
            finish(r->id, false,
                   "response body larger than " + std::to_string(limits_.maxBodyBytes) + " bytes",
                   static_cast<int>(result));
        } else {
            // The buffer stays empty when curl has no details; the general text for the code
            // stands in.
            std::string text = r->errorBuffer[0] ? r->errorBuffer : curl_easy_strerror(result);
            finish(r->id, false, std::move(text), static_cast<int>(result));
        }
    }
    // Stops the interval when the last transfer has ended, even when called from that interval.
    updatePump();
}

void CurlHttpClient::finish(RequestId id, bool ok, std::string text, int code) {
    // Results always arrive through the loop, never from inside get().
    loop_.post(life_.guard([this, id, ok, text = std::move(text), code]() mutable {
        auto it = requests_.find(id);
        if (it == requests_.end()) return;  // cancelled meanwhile
        // Taken out of the map before the callback runs, so the callback may call get() or
        // cancel() and no longer finds this request in flight.
        std::unique_ptr<Request> request = std::move(it->second);
        requests_.erase(it);
        if (ok) {
            if (request->onDone) request->onDone(std::move(text));
        } else {
            if (request->onError) request->onError(std::move(text), code);
        }
    }));
}

// Keeps the interval running just while some request still has a handle; 0 in pumpTimer_ means
// there is none. Call it after each change to the set of open transfers.
void CurlHttpClient::updatePump() {
    const bool open = std::any_of(requests_.begin(), requests_.end(),
                                  [](const auto& entry) { return entry.second->easy != nullptr; });
    if (open && pumpTimer_ == 0) {
        pumpTimer_ = loop_.setInterval(limits_.pumpIntervalMs, [this] { pump(); });
    } else if (!open && pumpTimer_ != 0) {
        loop_.cancel(pumpTimer_);
        pumpTimer_ = 0;
    }
}

}  // namespace corvana
