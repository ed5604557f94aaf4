// What the shop's MariaDB store does when its server goes away, and with
// 200 counters saving into it at once.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "quotes/quote_store_back_ends.h"
#include "support/private_catalogue_server.h"

namespace quotexa::test_support {
namespace {

QuoteStoreSettings PrivateServerSettings(int port) {
    QuoteStoreSettings settings;
    settings.kind = QuoteStoreKind::MariaDb;
    settings.server = {"127.0.0.1", port, kQuoteAccount, kQuotePassword, "quotexa_quotes"};
    settings.counterId = "T1";
    return settings;
}

TEST(MariaDbStoreSafety, AServerGoneFailsEachCallClearlyAndTheNextSaveAfterItsReturnWorks) {
    auto server =
        std::make_unique<PrivateCatalogueServer>(std::vector<std::string>{}, 0, "--quote-store");
    const int port = server->Port();
    ASSERT_NE(port, 0) << "the private server did not start";
    const std::unique_ptr<QuoteStore> store = OpenStore(PrivateServerSettings(port));
    const QuoteResult<SavedQuote> before = store->Save(SampleQuote(1));
    ASSERT_TRUE(before.ok()) << before.error.message;

    server->Kill();
    const auto start = std::chrono::steady_clock::now();
    const QuoteResult<SavedQuote> lost = store->Save(SampleQuote(2));
    EXPECT_EQ(lost.error.problem, StoreProblem::Unreachable) << lost.error.detail;
    EXPECT_NE(lost.error.message.find("127.0.0.1:" + std::to_string(port)), std::string::npos)
        << lost.error.message;
    EXPECT_EQ(store->Search("", 10).error.problem, StoreProblem::Unreachable);
    EXPECT_EQ(store->Open(before.value.number, 0).error.problem, StoreProblem::Unreachable);
    // A stopped server refuses at once: no call waits out a time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    server.reset();
    server =
        std::make_unique<PrivateCatalogueServer>(std::vector<std::string>{}, port, "--quote-store");
    ASSERT_EQ(server->Port(), port) << "the server did not come back on its port";
    const QuoteResult<SavedQuote> after = store->Save(SampleQuote(2));
    ASSERT_TRUE(after.ok()) << after.error.message << " / " << after.error.detail;
    EXPECT_EQ(store->Open(after.value.number, 0).value, after.value);
}

TEST(MariaDbStoreSafety, TwoHundredCountersSavingAtOnceNeverShareANumber) {
    constexpr int kCounters = 200;
    constexpr int kSaves = 20;
    // Ten counter ids among them: counters that share one (two windows of a
    // counter, a copied set-up) race for the same numbers.
    constexpr int kCounterIds = 10;
    MariaDbBackEnd backEnd;
    ASSERT_FALSE(backEnd.Database().empty());
    ASSERT_TRUE(RunAsAdministrator(backEnd.Server(), {"SET GLOBAL max_connections = 1000"}));

    std::vector<std::vector<std::string>> numbers(kCounters);
    std::vector<std::string> failures(kCounters);
    std::barrier start(kCounters);
    std::vector<std::thread> counters;
    for (int counter = 0; counter < kCounters; ++counter) {
        counters.emplace_back([&, counter] {
            const std::unique_ptr<QuoteStore> store =
                OpenQuoteStore(backEnd.Settings("C" + std::to_string(counter % kCounterIds))).store;
            // The counters are up and connected before they save at once:
            // two hundred handshakes in the same instant overrun the test
            // server's accept queue, which says nothing of the store. A
            // counter that could not connect tries again, as one does.
            for (int attempt = 0; attempt < 5 && !store->Search("", 1).ok(); ++attempt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            start.arrive_and_wait();
            for (int i = 0; i < kSaves; ++i) {
                const QuoteResult<SavedQuote> saved = store->Save(SampleQuote(counter * 100 + i));
                if (!saved.ok()) {
                    failures[counter] = saved.error.message + " / " + saved.error.detail;
                    return;
                }
                numbers[counter].push_back(saved.value.number);
            }
        });
    }
    for (std::thread& counter : counters) counter.join();

    std::set<std::string> distinct;
    std::map<std::string, int> perCounterId;
    for (int counter = 0; counter < kCounters; ++counter) {
        EXPECT_EQ(failures[counter], "") << "counter " << counter;
        for (const std::string& number : numbers[counter]) {
            distinct.insert(number);
            ++perCounterId[ParseQuoteNumber(number).value_or(QuoteNumberParts{}).counterId];
        }
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kCounters * kSaves));
    EXPECT_EQ(perCounterId.size(), static_cast<std::size_t>(kCounterIds));
    const QuoteResult<std::vector<QuoteSummary>> stored =
        OpenStore(backEnd.Settings())->Search("", 10000);
    ASSERT_TRUE(stored.ok()) << stored.error.message;
    EXPECT_EQ(stored.value.size(), static_cast<std::size_t>(kCounters * kSaves));
}

}  // namespace
}  // namespace quotexa::test_support
