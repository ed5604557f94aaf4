// A TCP proxy on loopback between the program and a real catalogue server,
// for the faults a network brings: a port that accepts and never answers (a
// dead server behind a live load balancer), a result that stalls half-way,
// and a slow link. Every connection gets the behaviour the proxy has when it
// is accepted, so a test can turn a fault on and off while the program runs.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quotexa::test_support {

class FaultProxy {
public:
    enum class Mode {
        // Passes every byte both ways (after the delay, if one is set).
        Forward,
        // Accepts and then sends nothing, ever; what the client sends is
        // read and dropped.
        Silent,
        // Passes the log-in and the first statement, then only the first
        // bytes of the server's answer to it: the result stalls part-way and
        // the connection stays open.
        StallResults,
        // Passes the log-in and the first statement, then holds the server's
        // answer to it until Release(); from then on every byte passes. A
        // test orders the ends of two loads by which answer it lets go first.
        HoldResults,
    };

    // Listens on a free port of 127.0.0.1 and forwards to the server there.
    FaultProxy(std::string upstreamHost, int upstreamPort, Mode mode = Mode::Forward);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    int Port() const { return port_; }

    // For connections accepted from now on.
    void SetMode(Mode mode) { mode_.store(mode); }
    // Every chunk is held this long before it is passed on, both ways.
    void SetDelay(std::chrono::milliseconds delay) { delayMs_.store(delay.count()); }

    // Connections accepted so far.
    int Accepted() const { return accepted_.load(); }

    // Closes both ends of every connection open now, as a server restarted
    // or a link cut does to them; returns once all are closed (or after the
    // time-out). Connections accepted later pass as usual.
    bool CutAll(std::chrono::milliseconds timeout);

    // Every byte passed so far, both ways as they came (the first 4 MB): what
    // anyone on the path could read.
    std::string Passed() const;

    // HoldResults: true once a connection's answer has begun to be held (the
    // statement reached the server), waiting at most the time-out for that.
    bool WaitUntilHolding(std::chrono::milliseconds timeout) const;
    // HoldResults: lets every held answer go, now and from now on.
    void Release() { released_.store(true); }

private:
    void AcceptLoop();
    void Serve(int client, Mode mode);

    std::string upstreamHost_;
    int upstreamPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<Mode> mode_;
    std::atomic<std::int64_t> delayMs_{0};
    std::atomic<int> accepted_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<int> holding_{0};
    std::atomic<bool> released_{false};
    std::atomic<int> cuts_{0};
    mutable std::mutex passedLock_;
    std::string passed_;
    std::atomic<int> serving_{0};
    std::mutex threadsLock_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace quotexa::test_support
