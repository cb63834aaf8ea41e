#pragma once

#include <cstdint>
#include <functional>
#include <thread>

// A listening socket on 127.0.0.1 and an ephemeral port whose thread accepts one connection at a
// time and hands it to the owner's function, which may keep it as long as it likes; the socket is
// closed after. StopFd becomes readable when the listener is being destroyed, so that a function
// waiting on its connection can end promptly. Declare it after what the function uses, so that it
// is destroyed, and its thread joined, first.
class CLoopbackListener {
public:
    using Serve = std::function<void(int client)>;

    // Throws std::runtime_error when it cannot listen.
    explicit CLoopbackListener(Serve serve);
    ~CLoopbackListener();
    CLoopbackListener(const CLoopbackListener&) = delete;
    CLoopbackListener& operator=(const CLoopbackListener&) = delete;

    uint16_t Port() const { return port_; }
    int StopFd() const { return stopEvent_; }

private:
    void Run();

    Serve serve_;
    int socket_ = -1;
    int stopEvent_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
};
