/*
 * Performs HTTP GET requests with libcurl, either blocking the caller or on a detached thread.
 * BlockingHttpGet sets up one curl handle and a Transfer on its stack; while curl runs, the
 * callbacks fill that Transfer and can abort through it. Afterwards the curl code, the status and
 * the Transfer are turned into one HttpResult. StartHttpTransfer runs the same function on a
 * worker and passes the result to the request state's Finish.
 */
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/HttpRequestState.h"

namespace Engine {

namespace {

// What the transfer callbacks collect while curl runs.
struct Transfer {
    std::string body;
    size_t maxBodyBytes = 0;
    // Tells an abort for size apart from other write errors once curl has returned.
    bool bodyTooLarge = false;
    // Reason phrase of the last status line ("Not Found"), for the error text.
    std::string reason;
    // Null when the request cannot be cancelled; otherwise the flag must outlive the transfer.
    const std::atomic<bool>* cancel = nullptr;
};

// Curl calls this several times a second even while nothing arrives; non-zero aborts the transfer.
int CheckCancelled(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(context);
    return transfer->cancel != nullptr && transfer->cancel->load() ? 1 : 0;
}

size_t ReceiveBody(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit; a body of exactly
    // maxBodyBytes is accepted.
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
        transfer->bodyTooLarge = true;
        return 0;  // makes curl abort with CURLE_WRITE_ERROR
    }
    transfer->body.append(data, bytes);
    return bytes;
}

size_t ReceiveHeader(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        // "HTTP/1.1 404 Not Found\r\n": the text after the code. Each redirect hop starts a new status line.
        transfer->body.clear();
        const size_t codeStart = line.find(' ');
        // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason starts at 13. A
        // status line without a second space leaves the reason empty.
        const size_t reasonStart =
            codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
        transfer->reason.clear();
        if (reasonStart != std::string_view::npos) {
            std::string_view reason = line.substr(reasonStart + 1);
            while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) {
                reason.remove_suffix(1);
            }
            transfer->reason = reason;
        }
    }
    // Curl treats any count other than the full one as an error and aborts, so lines of no
    // interest are reported as consumed too.
    return bytes;
}

void InitialiseCurlOnce() {
    // Requests may start on several threads at once; the flag makes the global set-up run once,
    // and the others wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Milliseconds(double seconds) {
    // Curl reads 0 as "no limit of your own" for these timeouts, so the smallest value passed is 1
    // ms: 0.25 s gives 250, and 0 s gives 1.
    return static_cast<long>(std::max(1.0, seconds * 1000.0));
}

HttpResult Failure(long status, std::string error) {
    HttpResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

}  // namespace

bool HttpHasPageOrigin() {
    return false;
}

HttpResult BlockingHttpGet(const std::string& address, const HttpOptions& options) {
    InitialiseCurlOnce();
    // The handle is released on every return path.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        return Failure(0, "The HTTP client could not be started");
    }
    Transfer transfer;
    transfer.maxBodyBytes = options.maxBodyBytes;
    transfer.cancel = options.cancel;
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    // Timeouts must not use signals: the game has other threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeoutSeconds));
    // Lets curl stop early when the size is announced; ReceiveBody enforces the same limit on
    // answers that do not announce it.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, ReceiveBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, ReceiveHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Gravelmoor");
    if (options.cancel != nullptr) {
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
        // Curl leaves the progress callback uncalled by default; without this line CheckCancelled
        // would never run.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode code = curl_easy_perform(handle);
    // Stays 0 when no response arrived, for example after a failed connection.
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        return Failure(status, "The request was cancelled");
    }
    // Tested before the general failure below, because an abort by ReceiveBody would otherwise be
    // reported as a plain write error.
    if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return Failure(status,
                       "The answer is larger than " + std::to_string(options.maxBodyBytes) + " bytes");
    }
    if (code != CURLE_OK) {
        // Curl does not fill the buffer for every failure; the generic text for the code stands in
        // when it is empty.
        return Failure(status, errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(code));
    }
    HttpResult result;
    result.status = status;
    result.body = std::move(transfer.body);
    // An error status is still a completed transfer: a 404 keeps its body, with ok false and the
    // error "HTTP 404 Not Found".
    result.ok = status >= 200 && status < 300;
    if (!result.ok) {
        result.error =
            "HTTP " + std::to_string(status) + (transfer.reason.empty() ? "" : " " + transfer.reason);
    }
    return result;
}

// The worker owns its share of the state, so a request dropped by the game still finishes safely.
void StartHttpTransfer(const std::string& url, const HttpOptions& options,
                       std::shared_ptr<HttpRequest::State> state) {
    // The address and options are copied into the thread, since the caller's references may be
    // gone before it runs.
    std::thread([url, options, state = std::move(state)] {
        HttpOptions cancellable = options;
        // Replaces any cancel flag in the caller's options with the one in the state, which the
        // thread keeps alive until the transfer ends.
        cancellable.cancel = &state->cancelled;
        state->Finish(BlockingHttpGet(url, cancellable));
    }).detach();
}

}  // namespace Engine
