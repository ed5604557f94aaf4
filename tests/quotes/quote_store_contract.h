// What every quote store promises, as one typed suite: the SQLite store and
// the MariaDB store each instantiate it (sqlite_contract_test.cpp,
// mariadb_contract_test.cpp) against real files and a real server.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <set>
#include <thread>

#include "quotes/quote_file.h"
#include "quotes/quote_store_back_ends.h"

namespace quotexa::test_support {

template <typename BackEnd>
class QuoteStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        // Dates are China's whatever the machine's zone: the numbers' day and
        // the validity are local dates.
        ::setenv("TZ", "CST-8", 1);
        ::tzset();
    }

    std::unique_ptr<QuoteStore> Store(const std::string& counterId = "T1") {
        return OpenStore(backEnd_.Settings(counterId));
    }

    // A clock standing at a local (UTC+8) date and time.
    static std::function<std::chrono::system_clock::time_point()> ClockAt(int year, int month,
                                                                          int day, int hour) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_isdst = -1;
        const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
        return [when] { return when; };
    }

    static std::string Today() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16] = {};
        std::strftime(text, sizeof text, "%Y%m%d", &local);
        return text;
    }

    static SavedQuote Saved(QuoteStore& store, const SavedQuote& quote) {
        QuoteResult<SavedQuote> saved = store.Save(quote);
        EXPECT_TRUE(saved.ok()) << saved.error.message << " / " << saved.error.detail;
        return saved.value;
    }

    static std::vector<std::string> Found(QuoteStore& store, std::string_view typed,
                                          std::size_t limit = 100) {
        QuoteResult<std::vector<QuoteSummary>> found = store.Search(typed, limit);
        EXPECT_TRUE(found.ok()) << found.error.message;
        std::vector<std::string> numbers;
        for (const QuoteSummary& line : found.value) {
            numbers.push_back(DisplayNumber(line.number, line.revision));
        }
        return numbers;
    }

    BackEnd backEnd_;
};

TYPED_TEST_SUITE_P(QuoteStoreContract);

TYPED_TEST_P(QuoteStoreContract, ANewQuoteGetsTheNextNumberOfTheDayAndOpensAsSaved) {
    const std::unique_ptr<QuoteStore> store = this->Store();
    SavedQuote quote = SampleQuote(1);
    quote.note += " 🖥";
    const SavedQuote first = this->Saved(*store, quote);
    const SavedQuote second = this->Saved(*store, SampleQuote(2));

    const std::string day = this->Today();
    EXPECT_EQ(first.number, "QX-T1-" + day + "-0001");
    EXPECT_EQ(second.number, "QX-T1-" + day + "-0002");
    EXPECT_EQ(first.revision, 0);
    EXPECT_EQ(first.status, QuoteStatus::Draft);
    EXPECT_EQ(first.counterId, "T1");
    EXPECT_EQ(first.validUntil, day.substr(0, 4) + "-" + day.substr(4, 2) + "-" + day.substr(6));
    EXPECT_TRUE(SameContents(first, quote));

    // A new store object (a restarted program) reads back every text as it was.
    const std::unique_ptr<QuoteStore> reopened = this->Store();
    const QuoteResult<SavedQuote> opened = reopened->Open(first.number, 0);
    ASSERT_TRUE(opened.ok()) << opened.error.message;
    EXPECT_EQ(opened.value, first);
    const QuoteResult<SavedQuote> latest = reopened->Open(second.number, kLatestRevision);
    ASSERT_TRUE(latest.ok()) << latest.error.message;
    EXPECT_EQ(latest.value, second);
}

TYPED_TEST_P(QuoteStoreContract, AQuoteWithoutRowsOrTextsIsKeptAsEmpty) {
    const std::unique_ptr<QuoteStore> store = this->Store();
    const SavedQuote saved = this->Saved(*store, SavedQuote{});
    const QuoteResult<SavedQuote> opened = store->Open(saved.number, 0);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.value, saved);
    EXPECT_TRUE(opened.value.rows.empty());
}

TYPED_TEST_P(QuoteStoreContract, ADraftChangesInPlace) {
    const std::unique_ptr<QuoteStore> store = this->Store();
    SavedQuote draft = this->Saved(*store, SampleQuote(1));
    draft.customerName = "李四";
    draft.rows.pop_back();
    const SavedQuote changed = this->Saved(*store, draft);

    EXPECT_EQ(changed.number, draft.number);
    EXPECT_EQ(changed.revision, 0);
    const QuoteResult<SavedQuote> opened = store->Open(draft.number, 0);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.value, changed);
    EXPECT_EQ(this->Found(*store, ""), std::vector<std::string>{draft.number});
}

TYPED_TEST_P(QuoteStoreContract, ChangesToAnIssuedQuoteBecomeItsNextRevision) {
    const std::unique_ptr<QuoteStore> store = this->Store();
    const SavedQuote original = this->Saved(*store, SampleQuote(1));
    const QuoteResult<SavedQuote> issued = store->MarkIssued(original.number, 0);
    ASSERT_TRUE(issued.ok()) << issued.error.message;
    EXPECT_EQ(issued.value.status, QuoteStatus::Issued);

    SavedQuote change = issued.value;
    change.rows[0].retailPrice = "1099";
    const SavedQuote first = this->Saved(*store, change);
    EXPECT_EQ(first.number, original.number);
    EXPECT_EQ(first.revision, 1);
    EXPECT_EQ(first.status, QuoteStatus::Draft);

    // R1 is a draft: changed in place, until it too is issued.
    SavedQuote again = first;
    again.note = "再改";
    EXPECT_EQ(this->Saved(*store, again).revision, 1);
    ASSERT_TRUE(store->MarkIssued(original.number, 1).ok());
    again.note = "又改";
    EXPECT_EQ(this->Saved(*store, again).revision, 2);

    // The issued ones are as they went to the customer.
    const QuoteResult<SavedQuote> zero = store->Open(original.number, 0);
    ASSERT_TRUE(zero.ok());
    EXPECT_EQ(zero.value, issued.value);
    const QuoteResult<SavedQuote> one = store->Open(original.number, 1);
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(one.value.note, "再改");
    EXPECT_EQ(one.value.status, QuoteStatus::Issued);
    EXPECT_EQ(store->Open(original.number, kLatestRevision).value.revision, 2);
    EXPECT_EQ(this->Found(*store, ""),
              (std::vector<std::string>{original.number + "-R2", original.number + "-R1",
                                        original.number}));
}

TYPED_TEST_P(QuoteStoreContract, SavingAnIssuedQuoteUnchangedMakesNoRevision) {
    const std::unique_ptr<QuoteStore> store = this->Store();
    const SavedQuote saved = this->Saved(*store, SampleQuote(1));
    const QuoteResult<SavedQuote> issued = store->MarkIssued(saved.number, 0);
    ASSERT_TRUE(issued.ok());
    // Printing it a second time marks it again and saves it again.
    ASSERT_TRUE(store->MarkIssued(saved.number, 0).ok());
    const SavedQuote again = this->Saved(*store, issued.value);
    EXPECT_EQ(again, issued.value);
    EXPECT_EQ(store->Open(saved.number, kLatestRevision).value.revision, 0);
}

TYPED_TEST_P(QuoteStoreContract, ADeletedQuoteIsGoneAndItsNumberIsNeverGivenAgain) {
    const std::unique_ptr<QuoteStore> store = this->Store();
    this->Saved(*store, SampleQuote(1));
    const SavedQuote second = this->Saved(*store, SampleQuote(2));
    const SavedQuote third = this->Saved(*store, SampleQuote(3));

    EXPECT_FALSE(store->Delete(third.number, 0));
    EXPECT_FALSE(store->Delete(second.number, 0));
    EXPECT_EQ(store->Delete(third.number, 0).problem, StoreProblem::NotFound);
    EXPECT_EQ(store->Open(third.number, 0).error.problem, StoreProblem::NotFound);
    EXPECT_EQ(this->Found(*store, "").size(), 1u);
    EXPECT_TRUE(this->Found(*store, SampleQuote(3).customerName).empty());

    const SavedQuote fourth = this->Saved(*store, SampleQuote(4));
    EXPECT_TRUE(fourth.number.ends_with("-0004")) << fourth.number;
    // Saving the deleted quote again from the window gives it a new number.
    const SavedQuote back = this->Saved(*store, third);
    EXPECT_TRUE(back.number.ends_with("-0005")) << back.number;
}

TYPED_TEST_P(QuoteStoreContract, NumbersCountPerDayAndQuotesHoldForTheDaysSet) {
    struct Case {
        int month, day, hour, validDays;
        std::string number, validUntil;
    };
    // In order: each saves one quote with the store's clock at that moment.
    const std::vector<Case> cases = {
        {1, 30, 9, 0, "QX-T1-20260130-0001", "2026-01-30"},
        {1, 30, 23, 0, "QX-T1-20260130-0002", "2026-01-30"},
        {1, 31, 0, 3, "QX-T1-20260131-0001", "2026-02-03"},
        {2, 27, 10, 1, "QX-T1-20260227-0001", "2026-02-28"},
        {2, 27, 11, 30, "QX-T1-20260227-0002", "2026-03-29"},
    };
    for (const Case& item : cases) {
        QuoteStoreSettings settings = this->backEnd_.Settings();
        settings.clock = this->ClockAt(2026, item.month, item.day, item.hour);
        settings.validDays = item.validDays;
        const std::unique_ptr<QuoteStore> store = OpenStore(settings);
        const SavedQuote saved = this->Saved(*store, SampleQuote(item.day * 100 + item.hour));
        EXPECT_EQ(saved.number, item.number);
        EXPECT_EQ(saved.validUntil, item.validUntil) << item.number;
    }
}

TYPED_TEST_P(QuoteStoreContract, TheHistoryFindsQuotesAsTheCounterTypes) {
    const std::unique_ptr<QuoteStore> store = this->Store();
    std::vector<SavedQuote> saved;
    std::int64_t second = 1767225600;  // one save per second, in order
    const auto save = [&](SavedQuote quote) {
        QuoteStoreSettings settings = this->backEnd_.Settings();
        const auto when = std::chrono::system_clock::from_time_t(second++);
        settings.clock = [when] { return when; };
        saved.push_back(this->Saved(*OpenStore(settings), quote));
    };
    SavedQuote a = SampleQuote(1);
    a.customerName = "王五";
    a.phone = "139-1234-5678";
    a.rows[0].model = "ROG STRIX B760-G";
    save(a);
    SavedQuote b = SampleQuote(2);
    b.customerName = "Wang 100%";
    b.phone = "";
    b.rows[0].model = "TUF GAMING B760M";
    save(b);
    SavedQuote c = SampleQuote(3);
    c.customerName = "王小明";
    c.phone = "021 5678 0000";
    c.rows[0].model = "MAG B760M MORTAR";
    save(c);
    const std::string n1 = saved[0].number, n2 = saved[1].number, n3 = saved[2].number;

    struct Case {
        std::string typed;
        std::vector<std::string> found;  // newest first
    };
    const std::vector<Case> cases = {
        {"", {n3, n2, n1}},
        {"  ", {n3, n2, n1}},
        {"王", {n3, n1}},
        {"王小", {n3}},
        {"wang", {n2}},       // any case
        {"rog strix", {n1}},  // a model, in lower case
        {"b760m", {n3, n2}},
        {"Ｂ７６０Ｍ", {n3, n2}},  // full-width forms
        {"5678", {n1}},            // the phone's last digits; not its middle
        {"0000", {n3}},
        {"１２３４", {}},  // the middle of a phone is no match
        {"100%", {n2}},    // % stands for itself
        {"1%", {}},
        {"_", {}},
        {n2.substr(n2.size() - 4), {n2}},  // the number's own digits
        {n1, {n1}},
        {"qx-t1", {n3, n2, n1}},
        {"没有这个人", {}},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(this->Found(*store, item.typed), item.found) << "typed: '" << item.typed << "'";
    }
    EXPECT_EQ(this->Found(*store, "", 2), (std::vector<std::string>{n3, n2}));

    const QuoteResult<std::vector<QuoteSummary>> lines = store->Search("王小明", 10);
    ASSERT_TRUE(lines.ok());
    ASSERT_EQ(lines.value.size(), 1u);
    EXPECT_EQ(lines.value[0],
              (QuoteSummary{n3, 0, saved[2].savedAt, "王小明", c.retailTotal, QuoteStatus::Draft}));
}

// The history keeps what it searches in memory after its first search:
// everything another store object (another counter, another window) saves,
// changes, revises or deletes afterwards is found as it now stands, and
// nothing it used to say is found any more.
TYPED_TEST_P(QuoteStoreContract, TheHistoryKeepsUpWithWhatOthersChangeAfterItsFirstSearch) {
    const std::unique_ptr<QuoteStore> history = this->Store();
    const std::unique_ptr<QuoteStore> other = this->Store("T2");
    SavedQuote draft = SampleQuote(1);
    draft.customerName = "陈旧名字";
    draft = this->Saved(*other, draft);
    SavedQuote doomed = SampleQuote(2);
    doomed.customerName = "将删除";
    doomed = this->Saved(*other, doomed);
    EXPECT_EQ(this->Found(*history, "陈旧"), std::vector<std::string>{draft.number});
    EXPECT_EQ(this->Found(*history, "将删除"), std::vector<std::string>{doomed.number});

    // A draft changed in place: found by its new name only.
    draft.customerName = "崭新名字";
    draft = this->Saved(*other, draft);
    // An issued quote changed: its revision is found beside it.
    SavedQuote issued = SampleQuote(3);
    issued.customerName = "开过票";
    issued = this->Saved(*other, issued);
    ASSERT_TRUE(other->MarkIssued(issued.number, 0).ok());
    SavedQuote revised = issued;
    revised.rows[0].model = "REVISED MODEL 9";
    revised = this->Saved(*other, revised);
    ASSERT_EQ(revised.revision, 1);
    ASSERT_FALSE(other->Delete(doomed.number, 0));
    // One saved by the history's own store object counts as well.
    SavedQuote own = SampleQuote(4);
    own.customerName = "自己存的";
    own = this->Saved(*history, own);

    const std::string revisedNumber = DisplayNumber(revised.number, 1);
    struct Case {
        std::string typed;
        std::vector<std::string> found;  // newest first
    };
    const std::vector<Case> cases = {
        {"陈旧", {}},
        {"崭新", {draft.number}},
        {"将删除", {}},
        {"开过票", {revisedNumber, issued.number}},
        {"revised model", {revisedNumber}},
        {"自己存的", {own.number}},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(this->Found(*history, item.typed), item.found) << "typed: '" << item.typed << "'";
    }
    // The lines say what the quotes are now: the issued one says so.
    const QuoteResult<std::vector<QuoteSummary>> lines = history->Search("开过票", 10);
    ASSERT_TRUE(lines.ok());
    ASSERT_EQ(lines.value.size(), 2u);
    EXPECT_EQ(lines.value[1].status, QuoteStatus::Issued);
    EXPECT_EQ(lines.value[0].status, QuoteStatus::Draft);
}

TYPED_TEST_P(QuoteStoreContract, AQuoteFileCarriesAQuoteToAnotherCountersStore) {
    const std::unique_ptr<QuoteStore> here = this->Store("A1");
    const SavedQuote saved = this->Saved(*here, SampleQuote(7));
    const QuoteResult<SavedQuote> issued = here->MarkIssued(saved.number, 0);
    ASSERT_TRUE(issued.ok());
    const std::string file = QuoteFileText(issued.value);

    TypeParam elsewhere;
    const std::unique_ptr<QuoteStore> there = OpenStore(elsewhere.Settings("B2"));
    const QuoteResult<SavedQuote> read = QuoteFromFileText(file);
    ASSERT_TRUE(read.ok()) << read.error.message;
    const QuoteResult<SavedQuote> imported = there->Import(read.value);
    ASSERT_TRUE(imported.ok()) << imported.error.message;
    EXPECT_EQ(imported.value, issued.value);
    EXPECT_EQ(there->Open(saved.number, 0).value, issued.value);
    EXPECT_EQ(there->Import(read.value).error.problem, StoreProblem::AlreadyThere);

    // Changed at the other counter: its next revision, by that counter.
    SavedQuote change = read.value;
    change.phone = "13900000000";
    const SavedQuote revision = this->Saved(*there, change);
    EXPECT_EQ(revision.number, saved.number);
    EXPECT_EQ(revision.revision, 1);
    EXPECT_EQ(revision.counterId, "B2");
    // Its own quotes keep their own numbers.
    EXPECT_TRUE(this->Saved(*there, SampleQuote(8)).number.starts_with("QX-B2-"));
}

TYPED_TEST_P(QuoteStoreContract, ANumberImportedFromElsewhereIsNeverGivenAgain) {
    const std::unique_ptr<QuoteStore> store = this->Store();
    SavedQuote imported = SampleQuote(5);
    imported.number = "QX-T1-" + this->Today() + "-0002";
    imported.counterId = "T1";
    imported.savedAt = 1767225600;
    imported.validUntil = "2026-01-01";
    ASSERT_TRUE(store->Import(imported).ok());
    EXPECT_TRUE(this->Saved(*store, SampleQuote(1)).number.ends_with("-0001"));
    EXPECT_TRUE(this->Saved(*store, SampleQuote(2)).number.ends_with("-0003"));
    EXPECT_EQ(store->Open(imported.number, 0).value, imported);
}

TYPED_TEST_P(QuoteStoreContract, StoreObjectsSavingAtOnceNeverShareANumber) {
    constexpr int kClients = 8;
    constexpr int kSaves = 15;
    std::vector<std::vector<std::string>> numbers(kClients);
    std::vector<std::thread> clients;
    for (int client = 0; client < kClients; ++client) {
        clients.emplace_back([&, client] {
            const std::unique_ptr<QuoteStore> store = OpenStore(this->backEnd_.Settings());
            for (int i = 0; i < kSaves; ++i) {
                const QuoteResult<SavedQuote> saved = store->Save(SampleQuote(client * 100 + i));
                EXPECT_TRUE(saved.ok()) << saved.error.message << " / " << saved.error.detail;
                numbers[client].push_back(saved.value.number);
            }
        });
    }
    for (std::thread& client : clients) client.join();
    std::set<std::string> distinct;
    for (const auto& list : numbers) distinct.insert(list.begin(), list.end());
    distinct.erase("");
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kClients * kSaves));
    // Taken in turn: the sequences of the day are 1 to 120 without a gap.
    EXPECT_TRUE(distinct.contains("QX-T1-" + this->Today() + "-0120"));
    EXPECT_EQ(this->Found(*OpenStore(this->backEnd_.Settings()), "", 1000).size(), distinct.size());
}

TYPED_TEST_P(QuoteStoreContract, OpeningOrDeletingWhatIsNotThereSaysSo) {
    const std::unique_ptr<QuoteStore> store = this->Store();
    EXPECT_EQ(store->Open("QX-T1-20260101-0001", 0).error.problem, StoreProblem::NotFound);
    EXPECT_EQ(store->MarkIssued("QX-T1-20260101-0001", 0).error.problem, StoreProblem::NotFound);
    const SavedQuote saved = this->Saved(*store, SampleQuote(1));
    EXPECT_EQ(store->Open(saved.number, 1).error.problem, StoreProblem::NotFound);
    EXPECT_EQ(store->Open("x' OR '1'='1", kLatestRevision).error.problem, StoreProblem::NotFound);
    const StoreError missing = store->Delete(saved.number, 3);
    EXPECT_EQ(missing.problem, StoreProblem::NotFound);
    EXPECT_NE(missing.message.find(saved.number + "-R3"), std::string::npos) << missing.message;
}

REGISTER_TYPED_TEST_SUITE_P(
    QuoteStoreContract, ANewQuoteGetsTheNextNumberOfTheDayAndOpensAsSaved,
    AQuoteWithoutRowsOrTextsIsKeptAsEmpty, ADraftChangesInPlace,
    ChangesToAnIssuedQuoteBecomeItsNextRevision, SavingAnIssuedQuoteUnchangedMakesNoRevision,
    ADeletedQuoteIsGoneAndItsNumberIsNeverGivenAgain, NumbersCountPerDayAndQuotesHoldForTheDaysSet,
    TheHistoryFindsQuotesAsTheCounterTypes,
    TheHistoryKeepsUpWithWhatOthersChangeAfterItsFirstSearch,
    AQuoteFileCarriesAQuoteToAnotherCountersStore, ANumberImportedFromElsewhereIsNeverGivenAgain,
    StoreObjectsSavingAtOnceNeverShareANumber, OpeningOrDeletingWhatIsNotThereSaysSo);

}  // namespace quotexa::test_support
