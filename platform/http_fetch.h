// One HTTP GET at a time, driven from the main thread: start it, then pump it
// each step until it ends. The reply body lands in the caller's buffer,
// whatever the HTTP status; a body longer than the buffer is cut there and
// marked. Peer certificates and host names are always verified; only http
// and https are spoken, redirects included.
#pragma once

#include <cstdint>
#include <string>

enum HttpProxyMode { HTTP_PROXY_NONE = 0, HTTP_PROXY_AUTO = 1, HTTP_PROXY_SET = 2 };

enum HttpFetchResult {
    HTTP_RUNNING,
    HTTP_DONE,         // the body has arrived (any status)
    HTTP_OPEN_FAILED,  // no connection, refused certificate, nothing answered
    HTTP_READ_FAILED,  // the answer began but broke off or stalled
};

struct HttpFetchRequest {
    std::string url;
    int proxyMode;           // HttpProxyMode
    std::string proxy;       // the proxy of HTTP_PROXY_SET
    const char* agent;
};

// Starts the request; false when it cannot even be set up.
bool Http_Start(const HttpFetchRequest& request, uint8_t* buffer, uint32_t capacity);
// Moves the request on without blocking; received counts the bytes kept and
// overflow tells that more arrived than the buffer holds.
HttpFetchResult Http_Pump(uint32_t* received, bool* overflow);
// Drops a running request.
void Http_Cancel();
bool Http_Running();

// Connection and stall limits in milliseconds (tests shorten them), and a
// certificate authority file trusted in place of the system's (tests; empty
// for the system's).
void Http_SetTimeouts(long connectMs, long stallMs);
void Http_SetExtraCaFile(const std::string& path);
