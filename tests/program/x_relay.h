// A relay between the game and an X server, which breaks the game's first
// connection at a chosen point of its conversation with the server: the
// display lost while the game is still opening it.
#pragma once

#include <atomic>
#include <string>
#include <thread>

struct XRelay {
    std::string display;  // "127.0.0.1:N", empty when no port was free
    int listenFd = -1;
    std::thread worker;
    std::atomic<bool> stop{false};
    std::atomic<int> messagesRelayed{0};  // server messages after the set-up, first connection
    std::atomic<bool> cut{false};         // the first connection was broken
};

// Relays connections on a free TCP display of the loopback to the local X
// server `serverDisplay` (":M"). The first connection is closed once the
// server's set-up reply and `cutAfter` further server messages (replies,
// events, errors) have been passed on; later connections are relayed whole.
bool StartXRelay(XRelay& relay, const std::string& serverDisplay, int cutAfter);
void StopXRelay(XRelay& relay);
