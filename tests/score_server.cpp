/*
 * Runs a single-threaded loopback HTTP or HTTPS test server, decodes score query strings, and
 * builds reply payloads. The constructor binds a port chosen by the kernel. After that, only
 * repeated Poll calls accept connections, run TLS handshakes, read data and hand each complete
 * request head to Answer. Answer logs the request, takes script entries in order through next_
 * (the last one repeats), writes the reply with blocking sends and closes the connection.
 * ReplyWriter appends encoded fields to bytes, Finish puts a header in front, and FullReply
 * chooses which blocks to write from the table kind.
 */
#include "tests/score_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

const char kAlphabet[] = "a7E3b90C1d6F42e8";

// Each character's position in kAlphabet is its nibble value, and decoded bytes are appended to
// out. An empty text succeeds with nothing appended. The NUL tests matter because strchr also
// finds the terminator, so a '\0' in text would otherwise decode as a digit.
bool Unhex(const std::string& text, std::vector<uint8_t>& out) {
    if (text.size() % 2) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        const char* hi = std::strchr(kAlphabet, text[i]);
        const char* lo = std::strchr(kAlphabet, text[i + 1]);
        if (!hi || !lo || !text[i] || !text[i + 1]) return false;
        out.push_back(static_cast<uint8_t>(((hi - kAlphabet) << 4) | (lo - kAlphabet)));
    }
    return true;
}

// Splits on '&' and keeps only pairs that contain '='. Scanning up to and including size() means
// an empty query or a trailing '&' adds one empty pair, which is ignored. A repeated key keeps its
// last value. For example, "x=1&y&x=2" gives {x:"2"}.
std::map<std::string, std::string> Fields(const std::string& query) {
    std::map<std::string, std::string> fields;
    size_t at = 0;
    while (at <= query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(at, end - at);
        size_t eq = pair.find('=');
        if (eq != std::string::npos) fields[pair.substr(0, eq)] = pair.substr(eq + 1);
        at = end + 1;
    }
    return fields;
}

}  // namespace

DecodedQuery DecodeScoreQuery(const std::string& query, bool eMasked) {
    DecodedQuery d;
    auto fields = Fields(query);
    std::vector<uint8_t> f, a, c, name, e;
    // fields[...] inserts an empty string for a missing key, which Unhex accepts as zero bytes.
    // The size checks then reject a missing f, a or c, while d and e may be empty. On any failure,
    // d is returned with valid false and every field empty.
    if (!Unhex(fields["f"], f) || f.size() != 6 || !Unhex(fields["a"], a) || a.size() != 10 ||
        !Unhex(fields["c"], c) || c.size() != 3 || !Unhex(fields["d"], name) || !Unhex(fields["e"], e))
        return d;
    // Each h byte chains on the one before it, so changing any f byte changes every h byte after
    // it.
    d.h[0] = f[0] ^ 0x5b;
    for (int i = 1; i < 6; i++) d.h[i] = f[i] ^ d.h[i - 1];
    uint32_t sum = 0;
    // The sum is taken over the raw hex-decoded bytes, before any XOR with h or a, and c is left
    // out of it.
    for (auto* part : {&f, &a, &name, &e})
        for (uint8_t byte : *part) sum += byte;
    bool cOk = c[0] == uint8_t((sum >> 16) ^ d.h[1]) && c[1] == uint8_t((sum >> 8) ^ d.h[3]) &&
               c[2] == uint8_t(sum ^ d.h[5]);
    // Installation, name and e are filled even when the c check fails. valid reports only that
    // check.
    for (int i = 0; i < 10; i++) d.installation[i] = a[i] ^ d.h[i % 6];
    for (size_t i = 0; i < name.size(); i++) {
        uint8_t ch = name[i] ^ d.h[i % 6];
        // A decoded zero ends the name, and the bytes after it are dropped.
        if (ch == 0) break;
        d.name += static_cast<char>(ch);
    }
    // When masked, e is unmasked with the raw a bytes, not with installation.
    for (size_t i = 0; i < e.size(); i++) d.e.push_back(eMasked ? e[i] ^ a[i % 10] : e[i]);
    // Fewer than two bytes leaves eCheckOk false. For example, e = {10, 20, 30} sums to 30 before
    // the last byte, 30 % 197 is 30, and that matches the last byte, so the check passes.
    if (d.e.size() >= 2) {
        uint32_t s = 0;
        for (size_t i = 0; i + 1 < d.e.size(); i++) s += d.e[i];
        d.eCheckOk = d.e.back() == s % 197;
    }
    d.b = fields["b"];
    d.q = fields["q"];
    d.g = fields["g"];
    d.valid = cOk;
    return d;
}

// Without a certificate file, tls_ stays null and every connection is plain HTTP.
ScoreServer::ScoreServer(const std::string& certFile, const std::string& keyFile) {
    if (!certFile.empty()) {
        tls_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_file(tls_, certFile.c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(tls_, keyFile.c_str(), SSL_FILETYPE_PEM);
    }
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The zeroed address has port 0, so bind picks a free port, and getsockname reads it back into
    // port_.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 8);
    socklen_t length = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
    port_ = ntohs(addr.sin_port);
}

ScoreServer::~ScoreServer() {
    for (Connection& c : connections_) {
        if (c.ssl) SSL_free(c.ssl);
        close(c.fd);
    }
    if (listener_ >= 0) close(listener_);
    if (tls_) SSL_CTX_free(tls_);
}

std::string ScoreServer::Url() const { return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/dropvale/kzdv.hss.php"; }

void ScoreServer::Script(ServeMode mode, std::vector<uint8_t> reply) { script_.emplace_back(mode, std::move(reply)); }

void ScoreServer::Poll(int waitMs) {
    // This waits at most waitMs for the listener or any connection to become readable, then does
    // one pass of work.
    std::vector<pollfd> fds{{listener_, POLLIN, 0}};
    for (Connection& c : connections_) fds.push_back({c.fd, POLLIN, 0});
    poll(fds.data(), fds.size(), waitMs);
    int fd;
    // The listener is non-blocking, so this loop accepts every pending connection and ends once
    // accept4 fails.
    while ((fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
        Connection c{fd, "", false, nullptr, false};
        if (tls_) {
            c.ssl = SSL_new(tls_);
            SSL_set_fd(c.ssl, fd);
        }
        connections_.push_back(c);
    }
    // Each connection gets one handshake step or one read per Poll. The index only advances when
    // the element is kept, because erase shifts later elements down.
    for (size_t i = 0; i < connections_.size();) {
        Connection& c = connections_[i];
        char buffer[4096];
        bool closed = false;
        if (c.ssl && !c.secured) {
            int r = SSL_accept(c.ssl);
            int error = r == 1 ? SSL_ERROR_NONE : SSL_get_error(c.ssl, r);
            if (r == 1) {
                c.secured = true;
            } else if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
                refusedHandshakes_++;
                closed = true;
            }
            // Clearing the thread's OpenSSL error queue stops a stale error from affecting the
            // next connection's SSL_get_error.
            ERR_clear_error();
        } else if (c.ssl) {
            int n = SSL_read(c.ssl, buffer, sizeof buffer);
            if (n > 0) c.in.append(buffer, n);
            else if (SSL_get_error(c.ssl, n) == SSL_ERROR_ZERO_RETURN || SSL_get_error(c.ssl, n) == SSL_ERROR_SYSCALL)
                closed = true;
            ERR_clear_error();
        } else {
            ssize_t n = recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) c.in.append(buffer, n);
            closed = n == 0;
        }
        // Answer runs once per connection, as soon as the header block is complete; a request body
        // is never waited for. It sets fd to -1 unless the mode is silent, which is how the
        // connection gets removed below.
        if (!c.answered && c.in.find("\r\n\r\n") != std::string::npos) Answer(c);
        if (closed || c.fd < 0) {
            if (c.ssl) SSL_free(c.ssl);
            if (c.fd >= 0) close(c.fd);
            connections_.erase(connections_.begin() + i);
        } else {
            i++;
        }
    }
}

void ScoreServer::Answer(Connection& c) {
    c.answered = true;
    LoggedRequest r;
    size_t lineEnd = c.in.find("\r\n");
    std::string line = c.in.substr(0, lineEnd);
    size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
    // The target lies between the first and the last space of the request line.
    r.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    r.viaProxy = r.target.rfind("http://", 0) == 0;
    size_t agent = c.in.find("User-Agent: ");
    if (agent != std::string::npos) r.agent = c.in.substr(agent + 12, c.in.find("\r\n", agent) - agent - 12);
    r.noCache = c.in.find("Pragma: no-cache") != std::string::npos;
    size_t mark = r.target.find('?');
    std::string path = r.target.substr(0, mark);
    if (mark != std::string::npos) r.query = r.target.substr(mark + 1);
    log_.push_back(r);

    const char* const kPage = "kzdv.hss.php";
    bool scorePath = line.rfind("GET ", 0) == 0 && path.size() >= std::strlen(kPage) &&
                     path.compare(path.size() - std::strlen(kPage), std::string::npos, kPage) == 0;
    // With no script, every request gets a 500. Past the end of the script, the last entry
    // repeats.
    auto entry = script_.empty() ? std::make_pair(SERVE_HTTP_500, std::vector<uint8_t>{})
                                 : script_[next_ < script_.size() ? next_ : script_.size() - 1];
    // A request to any other path still uses up a script entry.
    next_++;
    if (!scorePath) entry = {SERVE_HTTP_500, {}};
    // A silent connection stays open with answered set. It is dropped only when the client closes
    // it.
    if (entry.first == SERVE_SILENT) return;
    std::string head, body(entry.second.begin(), entry.second.end());
    if (entry.first == SERVE_HTTP_500) {
        body = "<html><body><h1>500 Internal Server Error</h1></body></html>";
        head = "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/html\r\n";
    } else {
        head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
    }
    head += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    // The Content-Length header was built from the full body before it is cut in half.
    if (entry.first == SERVE_DROP_BODY) body.resize(body.size() / 2);
    std::string out = head + body;
    // Blocking writes: replies are at most some tens of kilobytes.
    int flags = fcntl(c.fd, F_GETFL);
    fcntl(c.fd, F_SETFL, flags & ~O_NONBLOCK);
    size_t sent = 0;
    while (sent < out.size()) {
        ssize_t n = c.ssl ? SSL_write(c.ssl, out.data() + sent, static_cast<int>(out.size() - sent))
                          : send(c.fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += n;
    }
    // The TLS close is sent first. Then the write side is shut down so the client sees end of
    // stream before the descriptor is closed.
    if (c.ssl) {
        SSL_shutdown(c.ssl);
        SSL_free(c.ssl);
        c.ssl = nullptr;
    }
    shutdown(c.fd, SHUT_WR);
    close(c.fd);
    c.fd = -1;
}

bool MakeLoopbackCertificate(const std::string& folder) {
    // The folder is placed inside single quotes in a shell command, and the tool's output is
    // discarded. Only the exit status decides the result.
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                          " -addext subjectAltName=IP:127.0.0.1 -keyout '" + folder + "/key.pem' -out '" + folder +
                          "/cert.pem' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

int ClosedLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    close(fd);  // bound, never listened on: nothing answers there
    return ntohs(addr.sin_port);
}

// Packs a 22-bit value with the flag in the bits above it, written as three bytes, high byte
// first. For example, value 5 with flag 1 gives 0x400005, written as 40 00 05.
void ReplyWriter::Number22(uint32_t value, uint8_t flag) {
    uint32_t v = (uint32_t(flag) << 22) | (value & 0x3fffff);
    Byte(uint8_t(v >> 16));
    Byte(uint8_t(v >> 8));
    Byte(uint8_t(v));
}

void ReplyWriter::Number32(uint32_t value) {
    for (int s = 24; s >= 0; s -= 8) Byte(uint8_t(value >> s));
}

// The first byte holds the flag in its top two bits and the length modulo 64 in its low six. Each
// character is then XORed with a fixed byte.
void ReplyWriter::String(const std::string& s, uint8_t flag) {
    Byte(uint8_t((flag << 6) | (s.size() & 63)));
    for (char ch : s) Byte(uint8_t(ch) ^ 0xe3);
}

// Values fall by one from top, each with flag 1. For example, count 2 with top 100000 gives 100000
// "P100000" and then 99999 "P99999".
void ReplyWriter::Entries(int count, uint32_t top) {
    for (int i = 0; i < count; i++) {
        Number22(top - i, 1);
        std::string name = "P" + std::to_string(top - i);
        if (name.size() < size_t(nameLength)) name.resize(nameLength, '.');
        String(name);
    }
}

void ReplyWriter::Thresholds(uint32_t top) {
    for (int i = 0; i < 990; i++) Number22(top - i);
}

void ReplyWriter::BonusBlock(uint32_t top, uint32_t record) {
    Entries(10, top);
    // The thresholds continue the fall where the ten entries stopped.
    Thresholds(top - 10);
    Number32(record);
    String("R" + std::to_string(record));
}

void ReplyWriter::RegularPart(uint32_t top) {
    Entries(10, top);
    Thresholds(top - 10);
    // Adds seven groups of five entries, with tops at top + 10000, top + 20000 and so on up to top
    // + 70000.
    for (int t = 1; t <= 7; t++) Entries(5, top + t * 10000);
    Byte(0x40 | 7);  // flag 1, value 7
    String("Teeth");
}

std::vector<uint8_t> ReplyWriter::Finish(uint8_t status, uint8_t message) const {
    std::vector<uint8_t> out(4 + bytes.size());
    out[0] = status;
    out[1] = message;
    // The payload length takes two bytes, high byte first.
    out[2] = uint8_t(bytes.size() >> 8);
    out[3] = uint8_t(bytes.size());
    std::copy(bytes.begin(), bytes.end(), out.begin() + 4);
    return out;
}

std::vector<uint8_t> FullReply(int kind, uint8_t status, uint8_t message, int nameLength) {
    ReplyWriter w;
    w.nameLength = nameLength;
    w.Byte(0);  // no date record
    // Kinds 14 to 16 write award blocks and a closing number. Lower kinds choose parts for each
    // difficulty j, and kind 13 writes every part.
    if (kind >= 14) {
        if (kind >= 15) w.BonusBlock(300000, 4444);
        if (kind >= 16) w.BonusBlock(200000, 5555);
        w.Number32(0x40000000u | 777);
    } else {
        for (int j = 0; j < 4; j++) {
            // For example, kind 6 matches 5 + j at j = 1, so the reply is only BonusBlock(151000,
            // 11).
            if (kind == j || kind == 13) w.RegularPart(100000 + j * 1000);
            if (kind == 13 || kind == 5 + j) w.BonusBlock(150000 + j * 1000, 10 + j);
            if (kind == 13 || kind == 9 + j) w.BonusBlock(170000 + j * 1000, 20 + j);
        }
        // Kind 4, or kind 13, adds the table that starts at 90000.
        if (kind == 4 || kind == 13) {
            w.Entries(10, 90000);
            w.Thresholds(89990);
        }
    }
    return w.Finish(status, message);
}
