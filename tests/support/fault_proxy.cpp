/*
 * A loopback TCP proxy with one accepting thread and one thread per connection; each connection
 * thread copies bytes between the client and the upstream server under the mode read when the
 * connection was accepted. Shared atomics steer connections that are already open: delayMs_ slows
 * every chunk, cuts_ ends every connection whose snapshot is older, released_ frees held answers,
 * and stopping_ ends all loops for the destructor. QueryWatch follows the client's packets so that
 * StallResults and HoldResults act only on server bytes that arrive after the first statement.
 * Each forwarded chunk is also appended to passed_ under passedLock_, up to a cap.
 */
#include "support/fault_proxy.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace quotexa::test_support {

namespace {

// How often the loops look at the stop flag.
constexpr int kPollMs = 50;
// The cap on bytes kept for Passed, 4 MiB; later chunks still pass but are no longer recorded.
constexpr std::size_t kPassedKept = 4 << 20;

// Bytes of the answer to the first statement that still pass in the
// StallResults mode: the start of the result, not the whole of it.
constexpr std::size_t kStallAfterBytes = 16;

// COM_QUERY, the command byte of a statement in the client/server protocol.
constexpr unsigned char kQueryCommand = 0x03;

// Resolves IPv4 only and tries only the first address found; returns -1 on failure.
int ConnectTo(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
        ::close(fd);
        ::freeaddrinfo(found);
        return -1;
    }
    ::freeaddrinfo(found);
    return fd;
}

bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the test process.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        // Retried on EINTR; any other error, or a send of zero bytes, ends the connection.
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Follows the client's side of the protocol (packets of a 3-byte length, a
// sequence number and a payload) far enough to see the first statement: a
// packet with sequence number 0, which starts a command, whose first byte
// is COM_QUERY.
class QueryWatch {
public:
    // Bytes can arrive split at any point, so the 4-byte header is gathered across calls in
    // header_, and the payload is skipped by count.
    void Feed(const char* data, std::size_t size) {
        while (size > 0) {
            if (payloadLeft_ == 0) {
                const std::size_t take = std::min(size, 4 - header_.size());
                header_.append(data, take);
                data += take;
                size -= take;
                if (header_.size() == 4) {
                    const auto byte = [this](int i) {
                        return static_cast<unsigned char>(header_[i]);
                    };
                    // The length is little-endian over three bytes: a header of 0x2C 0x00 0x00
                    // 0x00 means 44 payload bytes with sequence 0, so the next byte is a command.
                    payloadLeft_ = byte(0) | (byte(1) << 8) | (std::size_t{byte(2)} << 16);
                    startsCommand_ = byte(3) == 0;
                    header_.clear();
                }
                continue;
            }
            // Only the first payload byte of a sequence-0 packet is a command byte; startsCommand_
            // is cleared right after so that later bytes are not misread.
            if (startsCommand_ && static_cast<unsigned char>(*data) == kQueryCommand) {
                // sawQuery_ is never reset, so everything after the first statement on the
                // connection counts as following it.
                sawQuery_ = true;
            }
            startsCommand_ = false;
            const std::size_t take = std::min(size, payloadLeft_);
            payloadLeft_ -= take;
            data += take;
            size -= take;
        }
    }
    bool SawQuery() const { return sawQuery_; }

private:
    std::string header_;
    std::size_t payloadLeft_ = 0;
    bool startsCommand_ = false;
    bool sawQuery_ = false;
};

}  // namespace

FaultProxy::FaultProxy(std::string upstreamHost, int upstreamPort, Mode mode)
    : upstreamHost_(std::move(upstreamHost)), upstreamPort_(upstreamPort), mode_(mode) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0) {
        // If bind or listen fails, port_ stays 0 and no thread starts.
        return;
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The acceptor thread starts last, once port_ is set.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

FaultProxy::~FaultProxy() {
    // Every loop checks stopping_ between polls of at most kPollMs, so the joins below wait for
    // that check to come around.
    stopping_.store(true);
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> hold(threadsLock_);
        // The threads are swapped out under the lock only after the acceptor has joined, so no
        // thread can be added meanwhile.
        connections.swap(connections_);
    }
    for (std::thread& connection : connections) connection.join();
    ::close(listener_);
}

void FaultProxy::AcceptLoop() {
    while (!stopping_.load()) {
        pollfd waiting{listener_, POLLIN, 0};
        // Waits at most kPollMs, so stopping_ is seen soon even when no client connects.
        if (::poll(&waiting, 1, kPollMs) != 1) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        accepted_.fetch_add(1);
        // The mode is read once and passed by value, so SetMode affects only connections accepted
        // later.
        const Mode mode = mode_.load();
        std::lock_guard<std::mutex> hold(threadsLock_);
        connections_.emplace_back([this, client, mode] { Serve(client, mode); });
    }
}

bool FaultProxy::WaitUntilHolding(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Checks every 5 ms; a connection raises holding_ the first time it holds bytes.
    while (holding_.load() == 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string FaultProxy::Passed() const {
    std::lock_guard<std::mutex> hold(passedLock_);
    return passed_;
}

bool FaultProxy::CutAll(std::chrono::milliseconds timeout) {
    // Raising cuts_ stops every Serve loop whose snapshot differs; connections that start
    // afterwards read the new value and run as usual.
    cuts_.fetch_add(1);
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (serving_.load() > 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs / 5));
    }
    return true;
}

void FaultProxy::Serve(int client, Mode mode) {
    // The snapshot is taken before connecting upstream, and the loop compares against it.
    const int cut = cuts_.load();
    const int upstream = mode == Mode::Silent ? -1 : ConnectTo(upstreamHost_, upstreamPort_);
    // With no upstream, the client is closed at once and the connection never counts in serving_.
    if (mode != Mode::Silent && upstream < 0) {
        ::close(client);
        return;
    }
    serving_.fetch_add(1);
    QueryWatch watch;
    std::size_t answerBytesPassed = 0;
    std::string held;
    bool holding = false;
    std::array<char, 16384> buffer{};
    bool open = true;
    while (open && !stopping_.load() && cuts_.load() == cut) {
        // Once released, held bytes go out before anything newly read, which keeps the order.
        if (!held.empty() && released_.load()) {
            open = SendAll(client, held.data(), held.size());
            held.clear();
            continue;
        }
        std::array<pollfd, 2> waiting{{{client, POLLIN, 0}, {upstream, POLLIN, 0}}};
        // Silent mode has no upstream socket, so only the client is polled.
        const nfds_t count = upstream < 0 ? 1 : 2;
        if (::poll(waiting.data(), count, kPollMs) <= 0) continue;
        for (nfds_t side = 0; side < count && open; ++side) {
            // POLLHUP and POLLERR are handled too, so recv returns 0 or an error and the
            // connection closes.
            if ((waiting[side].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t got = ::recv(waiting[side].fd, buffer.data(), buffer.size(), 0);
            if (got <= 0) {
                open = false;
                break;
            }
            std::size_t size = static_cast<std::size_t>(got);
            // Silent bytes are neither forwarded nor recorded in passed_.
            if (mode == Mode::Silent) continue;  // heard and dropped
            const bool fromClient = side == 0;
            if (fromClient) {
                watch.Feed(buffer.data(), size);
            } else if (mode == Mode::StallResults && watch.SawQuery()) {
                // For example, a 100-byte first chunk of the answer is cut to 16 bytes, and
                // answerBytesPassed becomes 16, so allowed is 0 from then on.
                const std::size_t allowed = kStallAfterBytes - answerBytesPassed;
                size = std::min(size, allowed);
                answerBytesPassed += size;
                if (size == 0) continue;  // the rest of the result never arrives
            } else if (mode == Mode::HoldResults && watch.SawQuery() &&
                       (!released_.load() || !held.empty())) {
                // Behind bytes still held, even once released: order kept.
                held.append(buffer.data(), size);
                // holding_ counts connections, not chunks, so it rises once per connection.
                if (!holding) holding_.fetch_add(1);
                holding = true;
                continue;
            }
            // Read for every chunk, so SetDelay also slows connections that are already open.
            if (const std::int64_t delay = delayMs_.load(); delay > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            }
            {
                std::lock_guard<std::mutex> hold(passedLock_);
                // The size is checked before appending, so one chunk can take passed_ past the cap
                // by up to the buffer size.
                if (passed_.size() < kPassedKept) passed_.append(buffer.data(), size);
            }
            // Bytes from the client go upstream; bytes from upstream go to the client.
            open = SendAll(fromClient ? upstream : client, buffer.data(), size);
        }
    }
    ::close(client);
    if (upstream >= 0) ::close(upstream);
    // Lowered only after both sockets are closed, so CutAll returning true means the closes have
    // happened.
    serving_.fetch_sub(1);
}

}  // namespace quotexa::test_support
