// A loopback score server for the online client's tests: it listens on
// 127.0.0.1 only, answers GET requests on paths ending in "kzdv.hss.php",
// decodes and logs every query, and serves scripted replies. It has no
// thread: Poll() moves it on, and the tests call it between client pumps.
// It also acts as a forward proxy (a request in absolute form is served as
// if it had come straight) and counts what came that way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the server makes of one query string.
struct DecodedQuery {
    bool valid = false;  // every field decoded and c matches the sum
    uint8_t h[6] = {};
    std::string b;
    uint8_t installation[10] = {};
    std::string name;          // from d
    std::vector<uint8_t> e;    // unmasked (a type-3 byte is sent bare)
    bool eCheckOk = false;     // the last byte of e is the mod-197 sum of the rest
    std::string q;
    std::string g;
};

// Decodes "a=..&b=..&c=.." as the server would; eMasked tells whether e is
// masked with the installation bytes (types 2 and 4).
DecodedQuery DecodeScoreQuery(const std::string& query, bool eMasked);

enum ServeMode {
    SERVE_REPLY,       // 200 with the reply bytes
    SERVE_HTTP_500,    // 500 with an HTML page
    SERVE_DROP_BODY,   // Content-Length of the whole reply, half of it, then close
    SERVE_SILENT,      // accept and never answer
};

struct LoggedRequest {
    std::string target;  // the request target as sent
    std::string query;
    std::string agent;
    bool viaProxy = false;
    bool noCache = false;
};

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

class ScoreServer {
public:
    // With a certificate and key (PEM files) it speaks https.
    ScoreServer(const std::string& certFile = "", const std::string& keyFile = "");
    ~ScoreServer();
    int Port() const { return port_; }
    std::string Url() const;  // http://127.0.0.1:port/dropvale/kzdv.hss.php
    // The next replies, in order; the last one repeats.
    void Script(ServeMode mode, std::vector<uint8_t> reply = {});
    void Poll(int waitMs);
    const std::vector<LoggedRequest>& Log() const { return log_; }
    // TLS handshakes that the client broke off.
    int RefusedHandshakes() const { return refusedHandshakes_; }

private:
    struct Connection {
        int fd;
        std::string in;
        bool answered;
        SSL* ssl;
        bool secured;
    };
    void Answer(Connection& c);
    int listener_ = -1;
    int port_ = 0;
    std::vector<Connection> connections_;
    std::vector<std::pair<ServeMode, std::vector<uint8_t>>> script_;
    size_t next_ = 0;
    std::vector<LoggedRequest> log_;
    SSL_CTX* tls_ = nullptr;
    int refusedHandshakes_ = 0;
};

// Writes a self-signed certificate for 127.0.0.1 and its key into folder
// (with the openssl tool); false when that failed.
bool MakeLoopbackCertificate(const std::string& folder);

// A whole data reply for a server table index 0..16 (table values fall from
// 100000 + 1000 j for difficulty j, bonus tables from 150000 and 170000,
// freestyle from 90000, the award tables from 300000 and 200000).
std::vector<uint8_t> FullReply(int kind, uint8_t status = 0, uint8_t message = 0, int nameLength = 0);

// A port on 127.0.0.1 where nothing listens.
int ClosedLoopbackPort();

// Builds replies field by field.
struct ReplyWriter {
    std::vector<uint8_t> bytes;
    int nameLength = 0;  // entry names padded with dots to this length
    void Byte(uint8_t b) { bytes.push_back(b); }
    void Number22(uint32_t value, uint8_t flag = 0);
    void Number32(uint32_t value);
    void String(const std::string& s, uint8_t flag = 0);
    void Entries(int count, uint32_t top);
    void Thresholds(uint32_t top);  // 990 falling values from top
    void BonusBlock(uint32_t top, uint32_t record);
    void RegularPart(uint32_t top);
    // Header: status, message number, payload length (from what follows).
    std::vector<uint8_t> Finish(uint8_t status, uint8_t message) const;
};
