// Which request a list shows the answer to. Every load that fills a list is
// a numbered request for that list; its rows land only while they answer the
// latest one, so a load overtaken by a newer brand pick, search or platform
// pick is dropped whole, whichever worker ends first. Read and written on
// the window-system thread only, next to the lists they describe, so they
// need no lock.
#pragma once

#include <cstdint>

namespace quotexa {

class ListRequests {
public:
    using Ticket = std::uint64_t;

    // A new request for the list; every earlier one is superseded from now on.
    Ticket Start() { return ++latest_; }
    bool IsLatest(Ticket ticket) const { return ticket == latest_; }
    // Records that the list now shows the answer to this (latest) request.
    void Answered(Ticket ticket) { answered_ = ticket; }
    // True while the list's latest request has not been answered: the list
    // is about to change, so the brand list that feeds it stays disabled.
    bool InFlight() const { return answered_ != latest_; }

private:
    Ticket latest_ = 0;
    Ticket answered_ = 0;
};

}  // namespace quotexa
