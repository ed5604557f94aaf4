#include "quotes/sql_quote_store.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <thread>
#include <unordered_map>
#include <utility>

namespace quotexa {

namespace {

// A save that lost the race for a number starts over and finds the number
// taken; with many counters of one id saving at once a few rounds may be
// needed. The bound only stops a store that never lets a save through.
constexpr int kAttempts = 100;

std::tm LocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string Formatted(const std::tm& time, const char* format) {
    char text[32] = {};
    std::strftime(text, sizeof text, format, &time);
    return text;
}

// Waits a little, more after each failed round, and never the same for two
// counters: those that collided once should not collide again.
void PauseBeforeRound(int round) {
    thread_local std::minstd_rand random(std::random_device{}());
    const int most = 1 + 2 * std::min(round, 10);
    std::uniform_int_distribution<int> microseconds(0, most * 1000);
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
}

StoreError LostRaces() {
    return {StoreProblem::Busy, "报价记录正被其他柜台占用，请稍后再保存。",
            "gave up after " + std::to_string(kAttempts) + " rounds"};
}

}  // namespace

StoreError NotFoundError(std::string_view number, int revision) {
    const std::string shown =
        revision == kLatestRevision ? std::string(number) : DisplayNumber(number, revision);
    return {StoreProblem::NotFound, "报价记录中没有报价单 " + shown + "。", ""};
}

SqlQuoteStore::SqlQuoteStore(const QuoteStoreSettings& settings) : settings_(settings) {}

template <typename T, typename Step>
QuoteResult<T> SqlQuoteStore::InTransaction(Access access, Step step) {
    StoreError last = LostRaces();
    for (int round = 0; round < kAttempts; ++round) {
        if (round > 0) PauseBeforeRound(round);
        if (StoreError error = Begin(access)) {
            Rollback();
            if (error.problem == StoreProblem::Busy) {
                last = std::move(error);
                continue;
            }
            return QuoteFailure<T>(std::move(error));
        }
        QuoteResult<std::optional<T>> done = step();
        if (!done.ok()) {
            Rollback();
            if (done.error.problem == StoreProblem::Busy) {
                last = std::move(done.error);
                continue;
            }
            return QuoteFailure<T>(std::move(done.error));
        }
        if (!done.value) {
            Rollback();
            continue;
        }
        if (StoreError error = Commit()) {
            Rollback();
            if (error.problem == StoreProblem::Busy) {
                last = std::move(error);
                continue;
            }
            return QuoteFailure<T>(std::move(error));
        }
        return QuoteSuccess(std::move(*done.value));
    }
    return QuoteFailure<T>(std::move(last));
}

void SqlQuoteStore::Stamp(SavedQuote& quote) const {
    const std::chrono::system_clock::time_point now = settings_.clock();
    quote.savedAt =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    quote.counterId = settings_.counterId;
    std::tm valid = LocalTime(now);
    // Noon, so that a change of summer time cannot move the day.
    valid.tm_hour = 12;
    valid.tm_min = valid.tm_sec = 0;
    valid.tm_mday += settings_.validDays;
    valid.tm_isdst = -1;
    std::mktime(&valid);
    quote.validUntil = Formatted(valid, "%Y-%m-%d");
}

StoreError SqlQuoteStore::Insert(const SavedQuote& quote) {
    const QuoteResult<std::int64_t> generation = NextSearchGeneration();
    if (!generation.ok()) return generation.error;
    return InsertQuote(quote, SearchKeysOf(quote), generation.value);
}

StoreError SqlQuoteStore::Replace(const SavedQuote& quote) {
    const QuoteResult<std::int64_t> generation = NextSearchGeneration();
    if (!generation.ok()) return generation.error;
    return ReplaceQuote(quote, SearchKeysOf(quote), generation.value);
}

QuoteResult<std::optional<SavedQuote>> SqlQuoteStore::InsertUnderNewNumber(SavedQuote quote) {
    using Optional = std::optional<SavedQuote>;
    Stamp(quote);
    const std::tm today =
        LocalTime(std::chrono::system_clock::time_point(std::chrono::seconds(quote.savedAt)));
    QuoteNumberParts parts{settings_.counterId, Formatted(today, "%Y%m%d"), 0};
    // A number imported from elsewhere may hold the sequence handed out:
    // the next one is taken, within the same transaction.
    for (int taken = 0; taken < kAttempts; ++taken) {
        const QuoteResult<int> next = NextSequence(parts.counterId, parts.day);
        if (!next.ok()) return QuoteFailure<Optional>(next.error);
        // The same sequence again: another writer has it and the transaction
        // must start over to see it.
        if (next.value == parts.sequence) return QuoteResult<Optional>{};
        parts.sequence = next.value;
        quote.number = FormatQuoteNumber(parts);
        const QuoteResult<bool> claimed = ClaimNumber(quote.number, parts);
        if (!claimed.ok()) return QuoteFailure<Optional>(claimed.error);
        if (claimed.value) break;
        if (taken + 1 == kAttempts) return QuoteResult<Optional>{};
    }
    quote.revision = 0;
    quote.status = QuoteStatus::Draft;
    if (StoreError error = Insert(quote)) {
        return QuoteFailure<Optional>(std::move(error));
    }
    return QuoteSuccess(Optional(std::move(quote)));
}

QuoteResult<std::optional<SavedQuote>> SqlQuoteStore::SaveStep(const SavedQuote& quote) {
    using Optional = std::optional<SavedQuote>;
    if (quote.number.empty()) return InsertUnderNewNumber(quote);

    const QuoteResult<Optional> stored = ReadQuote(quote.number, quote.revision);
    if (!stored.ok()) return QuoteFailure<Optional>(stored.error);
    if (stored.value && SameContents(*stored.value, quote)) return QuoteSuccess(stored.value);

    SavedQuote saved = quote;
    Stamp(saved);
    saved.status = QuoteStatus::Draft;
    if (stored.value && stored.value->status == QuoteStatus::Draft) {
        if (StoreError error = Replace(saved)) {
            return QuoteFailure<Optional>(std::move(error));
        }
        return QuoteSuccess(Optional(std::move(saved)));
    }
    // An issued revision, or one deleted while its number lives on in others:
    // the changes become the number's next revision.
    const QuoteResult<std::optional<int>> highest = HighestRevision(quote.number);
    if (!highest.ok()) return QuoteFailure<Optional>(highest.error);
    if (!highest.value) return InsertUnderNewNumber(quote);
    saved.revision = *highest.value + 1;
    if (StoreError error = Insert(saved)) {
        return QuoteFailure<Optional>(std::move(error));
    }
    return QuoteSuccess(Optional(std::move(saved)));
}

QuoteResult<SavedQuote> SqlQuoteStore::Save(const SavedQuote& quote) {
    const QuoteResult<bool> ready = Ready(Access::Write);
    if (!ready.ok()) return QuoteFailure<SavedQuote>(ready.error);
    return InTransaction<SavedQuote>(Access::Write, [&] { return SaveStep(quote); });
}

QuoteResult<SavedQuote> SqlQuoteStore::MarkIssued(std::string_view number, int revision) {
    using Optional = std::optional<SavedQuote>;
    const QuoteResult<bool> ready = Ready(Access::Write);
    if (!ready.ok()) return QuoteFailure<SavedQuote>(ready.error);
    return InTransaction<SavedQuote>(Access::Write, [&]() -> QuoteResult<Optional> {
        QuoteResult<Optional> stored = ReadQuote(number, revision);
        if (!stored.ok()) return stored;
        if (!stored.value) return QuoteFailure<Optional>(NotFoundError(number, revision));
        if (stored.value->status == QuoteStatus::Issued) return stored;
        if (StoreError error = SetIssued(number, stored.value->revision)) {
            return QuoteFailure<Optional>(std::move(error));
        }
        stored.value->status = QuoteStatus::Issued;
        return stored;
    });
}

QuoteResult<SavedQuote> SqlQuoteStore::Open(std::string_view number, int revision) {
    using Optional = std::optional<SavedQuote>;
    const QuoteResult<bool> ready = Ready(Access::Read);
    if (!ready.ok()) return QuoteFailure<SavedQuote>(ready.error);
    if (!ready.value) return QuoteFailure<SavedQuote>(NotFoundError(number, revision));
    return InTransaction<SavedQuote>(Access::Read, [&]() -> QuoteResult<Optional> {
        QuoteResult<Optional> stored = ReadQuote(number, revision);
        if (stored.ok() && !stored.value)
            return QuoteFailure<Optional>(NotFoundError(number, revision));
        return stored;
    });
}

StoreError SqlQuoteStore::Delete(std::string_view number, int revision) {
    const QuoteResult<bool> ready = Ready(Access::Write);
    if (!ready.ok()) return ready.error;
    const QuoteResult<bool> done =
        InTransaction<bool>(Access::Write, [&]() -> QuoteResult<std::optional<bool>> {
            const QuoteResult<std::int64_t> generation = NextSearchGeneration();
            if (!generation.ok()) return QuoteFailure<std::optional<bool>>(generation.error);
            const QuoteResult<bool> removed = RemoveQuote(number, revision, generation.value);
            if (!removed.ok()) return QuoteFailure<std::optional<bool>>(removed.error);
            if (!removed.value)
                return QuoteFailure<std::optional<bool>>(NotFoundError(number, revision));
            return QuoteSuccess(std::optional<bool>(true));
        });
    return done.error;
}

QuoteResult<std::vector<QuoteSummary>> SqlQuoteStore::Search(std::string_view typed,
                                                             std::size_t limit) {
    using List = std::vector<QuoteSummary>;
    const QuoteResult<bool> ready = Ready(Access::Read);
    if (!ready.ok()) return QuoteFailure<List>(ready.error);
    if (!ready.value || limit == 0) return QuoteSuccess(List{});
    const QuoteSearchPattern pattern = SearchPatternFor(typed);
    return InTransaction<List>(Access::Read, [&]() -> QuoteResult<std::optional<List>> {
        QuoteResult<List> found =
            pattern.everything ? ReadNewest(limit) : FindInIndex(pattern, limit);
        if (!found.ok()) return QuoteFailure<std::optional<List>>(found.error);
        return QuoteSuccess(std::optional<List>(std::move(found.value)));
    });
}

QuoteResult<std::vector<QuoteSummary>> SqlQuoteStore::FindInIndex(const QuoteSearchPattern& pattern,
                                                                  std::size_t limit) {
    using List = std::vector<QuoteSummary>;
    QuoteResult<QuoteSearchChanges> changes = ReadSearchChanges(searchIndex_.Generation());
    if (!changes.ok()) return QuoteFailure<List>(std::move(changes.error));
    if (!searchIndex_.Apply(std::move(changes.value))) {
        // The store started again from an earlier generation: read it whole.
        changes = ReadSearchChanges(searchIndex_.Generation());
        if (!changes.ok()) return QuoteFailure<List>(std::move(changes.error));
        searchIndex_.Apply(std::move(changes.value));
    }
    const std::vector<std::int64_t> ids = searchIndex_.Find(pattern, limit);
    if (ids.empty()) return QuoteSuccess(List{});
    QuoteResult<std::vector<std::pair<std::int64_t, QuoteSummary>>> lines = ReadSummaries(ids);
    if (!lines.ok()) return QuoteFailure<List>(std::move(lines.error));
    std::unordered_map<std::int64_t, QuoteSummary*> byId;
    for (auto& [id, summary] : lines.value) byId.emplace(id, &summary);
    List found;
    found.reserve(ids.size());
    // In the same transaction as the changes, every id is still there; a
    // server reading each statement afresh may have lost one since, and it
    // is left out.
    for (const std::int64_t id : ids) {
        if (const auto line = byId.find(id); line != byId.end()) {
            found.push_back(std::move(*line->second));
        }
    }
    return QuoteSuccess(std::move(found));
}

QuoteResult<SavedQuote> SqlQuoteStore::Import(const SavedQuote& quote) {
    using Optional = std::optional<SavedQuote>;
    const std::optional<QuoteNumberParts> parts = ParseQuoteNumber(quote.number);
    if (!parts || quote.revision < 0) {
        return QuoteFailure<SavedQuote>(
            {StoreProblem::BadFile, "报价单编号无效：" + DisplayNumber(quote.number, 0), ""});
    }
    const QuoteResult<bool> ready = Ready(Access::Write);
    if (!ready.ok()) return QuoteFailure<SavedQuote>(ready.error);
    return InTransaction<SavedQuote>(Access::Write, [&]() -> QuoteResult<Optional> {
        const QuoteResult<Optional> stored = ReadQuote(quote.number, quote.revision);
        if (!stored.ok()) return stored;
        if (stored.value) {
            return QuoteFailure<Optional>(
                {StoreProblem::AlreadyThere,
                 "报价记录中已有报价单 " + DisplayNumber(quote.number, quote.revision) + "。", ""});
        }
        const QuoteResult<bool> taken = NumberTaken(quote.number);
        if (!taken.ok()) return QuoteFailure<Optional>(taken.error);
        if (!taken.value) {
            const QuoteResult<bool> claimed = ClaimNumber(quote.number, *parts);
            if (!claimed.ok()) return QuoteFailure<Optional>(claimed.error);
            if (!claimed.value) return QuoteResult<Optional>{};
        }
        if (StoreError error = Insert(quote)) {
            return QuoteFailure<Optional>(std::move(error));
        }
        return QuoteSuccess(Optional(quote));
    });
}

}  // namespace quotexa
