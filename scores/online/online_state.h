// The online client's flags that the menus read. The client's reply
// handling writes them on the HTTP service's thread, hence atomics.
// Stand-in until the online client lands: nothing sets them yet.
#pragma once

#include <atomic>
#include <cstdint>

extern std::atomic<uint32_t> OnlineBarred;        // the server barred this installation
extern std::atomic<uint8_t> OnlineNotRecognised;  // the last reply did not recognise the installation
extern std::atomic<uint8_t> OnlineUpdateNow;      // the player asked for an update
