// What every quote-store operation returns: its value, or what went wrong in
// words a counter can act on. The store never throws and never shows a
// message itself; the window shows `message` as it stands.
#pragma once

#include <string>
#include <utility>

namespace quotexa {

enum class StoreProblem {
    None,
    NotFound,      // no such quote (or no such revision)
    AlreadyThere,  // an imported quote whose number and revision the store already holds
    BadFile,       // a quote file that is not one, or is damaged
    DiskFull,      // the store's disk has no room: nothing of this save was kept
    NotWritable,   // the store's folder or file may not be written (read-only, permissions)
    Unreachable,   // the shop's store server did not answer; the next call tries again
    Corrupt,       // the store file was damaged: moved aside, a new store begins
    Incompatible,  // the store was made by a newer program, or not set up
    BadSetting,    // the setting that names the store cannot be read
    Busy,          // others kept the store locked for longer than the store waits
    Failed,        // anything else the database reported
};

struct StoreError {
    StoreProblem problem = StoreProblem::None;
    std::string message;  // for the counter, in Chinese; empty when nothing went wrong
    std::string detail;   // the database's or the system's own words, for the log

    explicit operator bool() const { return problem != StoreProblem::None; }
};

// A value and, when the operation failed, the error (the value then being
// its default).
template <typename T>
struct QuoteResult {
    T value{};
    StoreError error;

    bool ok() const { return error.problem == StoreProblem::None; }
};

template <typename T>
QuoteResult<T> QuoteFailure(StoreError error) {
    QuoteResult<T> result;
    result.error = std::move(error);
    return result;
}

template <typename T>
QuoteResult<T> QuoteSuccess(T value) {
    QuoteResult<T> result;
    result.value = std::move(value);
    return result;
}

}  // namespace quotexa
