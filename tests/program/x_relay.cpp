/*
 * Relays X11 connections from a loopback TCP display to a local server's Unix socket, each
 * connection on its own thread, and can break the first connection after a set number of server
 * messages. StartXRelay binds the first free port among displays 70 to 99 and starts a worker that
 * accepts clients. Relay copies bytes both ways, and only for the first connection does it feed
 * the server's bytes to a ServerStream, which counts whole messages. StopXRelay sets stop, which
 * every loop checks within 100 ms of polling, then joins the worker, which in turn joins the
 * connection threads.
 */
#include "x_relay.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFirstDisplay = 70;
constexpr int kLastDisplay = 99;

int ConnectToServer(const std::string& serverDisplay) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Skipping the leading colon of ":M" reaches the server's socket /tmp/.X11-unix/XM.
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "/tmp/.X11-unix/X%s", serverDisplay.c_str() + 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

uint32_t Word(const std::vector<uint8_t>& b, size_t at, bool littleEndian) {
    if (littleEndian) return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
    return static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// Splits the server's side of one connection into whole messages: first
// the set-up reply, then 32-byte events and errors, and replies (and
// generic events) with their extra length.
struct ServerStream {
    std::vector<uint8_t> pending;
    bool setupDone = false;
    bool littleEndian = true;
    // Takes the bytes read; returns how many whole messages after the set-up
    // they completed.
    int Feed(const uint8_t* data, size_t n) {
        pending.insert(pending.end(), data, data + n);
        int messages = 0;
        for (;;) {
            size_t need;
            if (!setupDone) {
                if (pending.size() < 8) break;
                // The set-up reply has an 8-byte header whose bytes 6 and 7 hold the length of the
                // rest in 4-byte units, so 100 there means 8 + 400 = 408 bytes.
                uint16_t extra = littleEndian ? pending[6] | pending[7] << 8 : pending[6] << 8 | pending[7];
                need = 8 + 4u * extra;
            } else {
                if (pending.size() < 32) break;
                need = 32;
                // Errors and events are 32 bytes each. A reply (code 1) or a generic event (code
                // 35, with the sent-event bit masked off) adds four bytes per unit of the length
                // at offset 4, so a length of 3 makes 44 bytes.
                if (pending[0] == 1 || (pending[0] & 0x7f) == 35) need += 4u * Word(pending, 4, littleEndian);
            }
            if (pending.size() < need) break;
            pending.erase(pending.begin(), pending.begin() + static_cast<long>(need));
            // The set-up reply is the first message to complete and is not counted; every later
            // whole message is.
            if (setupDone) messages++;
            setupDone = true;
        }
        return messages;
    }
};

// Passes one connection on both ways until either side closes it, or, for
// the connection to break, once the server has said enough.
void Relay(XRelay& relay, int client, int server, int cutAfter) {
    ServerStream stream;
    bool first = true;
    uint8_t buf[65536];
    while (!relay.stop) {
        pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (poll(p, 2, 100) <= 0) continue;
        if (p[0].revents) {
            ssize_t n = read(client, buf, sizeof buf);
            if (n <= 0) break;
            // The client's first byte fixes the byte order, 'l' for little-endian, for every
            // length read afterwards.
            if (first) stream.littleEndian = buf[0] == 'l';
            first = false;
            if (write(server, buf, static_cast<size_t>(n)) != n) break;
        }
        if (p[1].revents) {
            ssize_t n = read(server, buf, sizeof buf);
            if (n <= 0) break;
            int messages = cutAfter >= 0 ? stream.Feed(buf, static_cast<size_t>(n)) : 0;
            if (write(client, buf, static_cast<size_t>(n)) != n) break;
            if (cutAfter >= 0) {
                relay.messagesRelayed += messages;
                // The cut comes after the write, so the client has already received the message
                // that reaches cutAfter.
                if (stream.setupDone && relay.messagesRelayed >= cutAfter) {
                    relay.cut = true;
                    break;
                }
            }
        }
    }
    shutdown(client, SHUT_RDWR);
    close(client);
    close(server);
}

}  // namespace

bool StartXRelay(XRelay& relay, const std::string& serverDisplay, int cutAfter) {
    // Display n listens on TCP port 6000 + n by the X convention, so display 70 is port 6070; the
    // loop stops at the first port that both binds and listens.
    for (int n = kFirstDisplay; n <= kLastDisplay && relay.listenFd < 0; n++) {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(6000 + n));
        int reuse = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(fd, 8) == 0) {
            relay.listenFd = fd;
            relay.display = "127.0.0.1:" + std::to_string(n);
        } else {
            close(fd);
        }
    }
    if (relay.listenFd < 0) return false;
    // The worker holds relay by reference, so relay must outlive it until StopXRelay has joined
    // it.
    relay.worker = std::thread([&relay, serverDisplay, cutAfter] {
        std::vector<std::thread> connections;
        bool first = true;
        while (!relay.stop) {
            pollfd p{relay.listenFd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            int client = accept4(relay.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            int server = ConnectToServer(serverDisplay);
            if (server < 0) {
                close(client);
                continue;
            }
            // Only the first accepted connection gets cutAfter. A client whose server connection
            // failed is closed and does not use up that first place.
            connections.emplace_back(Relay, std::ref(relay), client, server, first ? cutAfter : -1);
            first = false;
        }
        for (std::thread& t : connections) t.join();
    });
    return true;
}

void StopXRelay(XRelay& relay) {
    relay.stop = true;
    if (relay.worker.joinable()) relay.worker.join();
    if (relay.listenFd >= 0) close(relay.listenFd);
    relay.listenFd = -1;
}
