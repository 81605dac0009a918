/*
 * Runs a single non-blocking GET through one libcurl multi handle, kept for the life of the
 * process, and one easy handle per request. Http_Start drops any earlier request, sets up the
 * library on first use, configures a new easy handle and adds it to the multi handle. Http_Pump
 * then drives the transfer and, once the library reports it finished, frees the handle and sorts
 * the outcome into a result. KeepBody copies the body into the caller's buffer as it arrives, so
 * that buffer must stay valid until Http_Pump reports an end or Http_Cancel runs. All state sits
 * in one global, so only one request exists at a time.
 */
#include "platform/http_fetch.h"

#include <curl/curl.h>

#include <cstring>

#include "platform/thread_affinity.h"

namespace {

// Holds the request in flight plus settings that outlast it. multi, connectMs, stallMs and caFile
// survive Release; buffer, counts, overflow and errorText are reset by each Http_Start.
struct HttpState {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    uint32_t received = 0;
    // Once set it stays set until the next Http_Start, so Http_Pump can still report it after
    // Release.
    bool overflow = false;
    long connectMs = 15000;
    long stallMs = 30000;
    std::string caFile;
    // Given to libcurl as its error buffer and emptied at each start.
    char errorText[CURL_ERROR_SIZE];
};
HttpState http;

// libcurl write callback that keeps as many bytes as still fit. Example: capacity 100, received 90
// and a 25-byte chunk give room 10 and kept 10, so received becomes 100 and overflow is set.
// Returning 0 instead of 25 makes libcurl end the transfer with CURLE_WRITE_ERROR.
size_t KeepBody(char* data, size_t size, size_t count, void*) {
    size_t bytes = size * count;
    size_t room = http.capacity - http.received;
    size_t kept = bytes < room ? bytes : room;
    std::memcpy(http.buffer + http.received, data, kept);
    http.received += static_cast<uint32_t>(kept);
    if (kept < bytes) {
        http.overflow = true;
        return 0;  // stops the transfer: the reply is cut at the buffer
    }
    return bytes;
}

// Frees the easy handle and its header list but keeps the multi handle for the next request. The
// handle is detached before cleanup, and the call does nothing when no request exists.
void Release() {
    if (http.easy) {
        curl_multi_remove_handle(http.multi, http.easy);
        curl_easy_cleanup(http.easy);
        http.easy = nullptr;
    }
    if (http.headers) {
        curl_slist_free_all(http.headers);
        http.headers = nullptr;
    }
}

}  // namespace

void Http_SetTimeouts(long connectMs, long stallMs) {
    http.connectMs = connectMs;
    http.stallMs = stallMs;
}

void Http_SetExtraCaFile(const std::string& path) { http.caFile = path; }

bool Http_Running() { return http.easy != nullptr; }

void Http_Cancel() { Release(); }

bool Http_Start(const HttpFetchRequest& request, uint8_t* buffer, uint32_t capacity) {
    // Dropping the earlier request first means a new start replaces one still running.
    Release();
    // The library and multi handle are set up on the first start only, or again after a failed
    // multi init.
    if (!http.multi) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
        http.multi = curl_multi_init();
        if (!http.multi) return false;
    }
    // Checked before any easy handle exists, so a bad mode leaves nothing to release.
    if (request.proxyMode < HTTP_PROXY_NONE || request.proxyMode > HTTP_PROXY_SET) return false;
    http.easy = curl_easy_init();
    if (!http.easy) return false;
    http.buffer = buffer;
    http.capacity = capacity;
    http.received = 0;
    http.overflow = false;
    http.errorText[0] = '\0';
    // These headers ask caches on the way for a fresh reply. The list must live as long as the
    // handle uses it, so it is kept in state and freed by Release.
    http.headers = curl_slist_append(nullptr, "Pragma: no-cache");
    http.headers = curl_slist_append(http.headers, "Cache-Control: no-cache");

    CURL* e = http.easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, request.agent);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, http.headers);
    // A null cookie file turns on the cookie engine without reading any file, so cookies set
    // during redirects are sent back within this one request.
    curl_easy_setopt(e, CURLOPT_COOKIEFILE, static_cast<const char*>(nullptr));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!http.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, http.caFile.c_str());
    // Keeps libcurl from using signals for its timeouts in a process with other threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, http.connectMs);
    // A reply that stops flowing for the stall time fails.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // The option takes whole seconds, so the value is rounded up: 30000 ms gives 30 and 1500 ms
    // gives 2.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, (http.stallMs + 999) / 1000);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, http.errorText);
    switch (request.proxyMode) {
        case HTTP_PROXY_NONE: curl_easy_setopt(e, CURLOPT_PROXY, ""); break;  // the environment is ignored
        case HTTP_PROXY_AUTO: break;                                            // the environment's proxy
        case HTTP_PROXY_SET: curl_easy_setopt(e, CURLOPT_PROXY, request.proxy.c_str()); break;
    }
    // An easy handle that failed to attach is still freed, together with its header list.
    if (curl_multi_add_handle(http.multi, e) != CURLM_OK) {
        Release();
        return false;
    }
    return true;
}

HttpFetchResult Http_Pump(uint32_t* received, bool* overflow) {
    // With nothing running this returns HTTP_OPEN_FAILED, so a pump after the end or after
    // Http_Cancel reads as a failure, not as completion.
    if (!http.easy) return HTTP_OPEN_FAILED;
    int running = 0;
    {
        // Name resolution runs on a thread the library starts here: it must
        // not inherit the main thread's processor pin.
        UnpinnedThreadStart unpinned;
        curl_multi_perform(http.multi, &running);
    }
    *received = http.received;
    *overflow = http.overflow;
    int queued = 0;
    CURLMsg* message;
    // Messages of other kinds or for other handles are skipped.
    while ((message = curl_multi_info_read(http.multi, &queued)) != nullptr) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != http.easy) continue;
        CURLcode code = message->data.result;
        long status = 0;
        // The status must be read before Release frees the handle; 0 means no status line arrived.
        curl_easy_getinfo(http.easy, CURLINFO_RESPONSE_CODE, &status);
        Release();
        *received = http.received;
        *overflow = http.overflow;
        // An overflow ends the transfer with a write error caused by KeepBody's short return, and
        // it still counts as a finished reply cut at the buffer.
        if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && http.overflow)) return HTTP_DONE;
        // Nothing answered (refused, unresolved, certificate refused, silent
        // server): the request could not be opened; otherwise the read broke.
        return status == 0 && http.received == 0 ? HTTP_OPEN_FAILED : HTTP_READ_FAILED;
    }
    // received and overflow already hold the progress so far.
    return HTTP_RUNNING;
}
