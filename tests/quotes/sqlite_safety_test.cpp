// What the SQLite store keeps when things go wrong, on real files: a process
// killed in the middle of its saves, a disk that fills, a read-only folder, a
// damaged file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "quotes/quote_store_back_ends.h"
#include "quotes/sqlite_quote_statements.h"
#include "support/file_bytes.h"
#include "support/private_mounts.h"

namespace quotexa::test_support {
namespace {

namespace fs = std::filesystem;

// The counter "T1" matches the quotes-T1 file names the tests use, so every open of the same path
// addresses the same store.
QuoteStoreSettings SettingsFor(const fs::path& file) {
    QuoteStoreSettings settings;
    settings.sqliteFile = file;
    settings.counterId = "T1";
    return settings;
}

// What SQLite itself says of the file: "ok" when whole. A file on a
// read-only mount, which cannot have the shared memory of a WAL reader, is
// read as it stands.
std::string IntegrityCheck(const fs::path& file) {
    std::string verdict = "cannot open";
    for (const std::string& name : {file.string(), "file:" + file.string() + "?immutable=1"}) {
        sqlite3* database = nullptr;
        if (sqlite3_open_v2(name.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* check = nullptr;
            if (sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &check, nullptr) ==
                SQLITE_OK) {
                verdict.clear();
                // Result rows are joined with no separator, so a file with several problems never
                // reads as exactly "ok".
                while (sqlite3_step(check) == SQLITE_ROW) {
                    verdict += reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                }
            }
            sqlite3_finalize(check);
        }
        // Close runs after every try, including a failed open, which can still leave a handle in
        // database.
        sqlite3_close_v2(database);
        if (verdict != "cannot open") break;
    }
    return verdict;
}

// The quote a child saves under a seed; its note carries the seed, so any
// quote found in the store can be checked whole against it.
SavedQuote SeededQuote(int seed) {
    // The extra row's model is 200 to 499 characters long (seed % 300), so consecutive saves
    // differ in size. For example, seed 301 gives 201 characters.
    SavedQuote quote = SampleQuote(seed);
    quote.note = "seed " + std::to_string(seed);
    quote.rows.push_back(
        {"yx", "漫步者", std::string(200 + seed % 300, 'x'), "149", "一年", "1", "199"});
    return quote;
}

int SeedOf(const SavedQuote& quote) {
    // A quote without a "seed " note gives -1. SeededQuote(-1) will then not match it, and the
    // whole-contents check fails.
    return quote.note.starts_with("seed ") ? std::stoi(quote.note.substr(5)) : -1;
}

// Saves seeded quotes for ever; after each save that returned, reports
// "<number> <seed>" on the pipe.
[[noreturn]] void SaveUntilKilled(const fs::path& file, int firstSeed, int report) {
    OpenedQuoteStore opened = OpenQuoteStore(SettingsFor(file));
    if (opened.notice) _exit(3);
    for (int seed = firstSeed;; ++seed) {
        const QuoteResult<SavedQuote> saved = opened.store->Save(SeededQuote(seed));
        if (!saved.ok()) _exit(4);
        const std::string line = saved.value.number + " " + std::to_string(seed) + "\n";
        // The line is written only after Save returned. So every number the parent records is a
        // save the store reported as done.
        if (::write(report, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            _exit(5);
        }
    }
}

// This reads until end of file or a read error. End of file comes once the child is dead and the
// parent has closed its own write end.
std::string ReadAll(int descriptor) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0) text.append(buffer, got);
    return text;
}

TEST(SqliteStoreSafety, AProcessKilledWhileSavingLosesNothingThatReturned) {
    constexpr int kKills = 200;
    ScratchFolder folder;
    const fs::path file = folder.Path() / "quotexa" / "quotes-T1.sqlite";
    // The fixed seed makes the number of saves waited for and the pauses the same on every run.
    // Only where the kill lands inside a save varies.
    std::mt19937 random(20260101);
    // Each kill comes after a few saves returned (none: while the store
    // opens or makes its file), at a random moment of the saves that follow.
    std::uniform_int_distribution<int> savesFirst(0, 3);
    std::uniform_int_distribution<int> pause(0, 4000);  // microseconds; a save takes about that
    std::map<std::string, int> returned;                // number -> seed

    for (int round = 0; round < kKills; ++round) {
        int report[2];
        // O_CLOEXEC keeps the pipe out of any program the store might start. The parent closes its
        // write end after the fork, so the child's death ends the pipe.
        ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            // Each round starts its seeds 10000 apart, so rounds do not share seeds unless one
            // round saves 10000 times.
            SaveUntilKilled(file, round * 10000, report[1]);
        }
        ::close(report[1]);
        std::string lines;
        // This waits for the chosen number of report lines. If the pipe closes early because the
        // child exited, it stops waiting.
        for (int wanted = savesFirst(random);
             std::count(lines.begin(), lines.end(), '\n') < wanted;) {
            char buffer[256];
            const ssize_t got = ::read(report[0], buffer, sizeof buffer);
            if (got <= 0) break;
            lines.append(buffer, static_cast<std::size_t>(got));
        }
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself: " << status;
        // Lines the child wrote before it died are still in the pipe and count as saves that
        // returned.
        lines += ReadAll(report[0]);
        ::close(report[0]);
        std::istringstream in(lines);
        std::string number;
        int seed = 0;
        while (in >> number >> seed) returned[number] = seed;

        // With no file yet there is nothing to check, but later rounds still reuse the same path.
        if (!fs::exists(file)) continue;  // killed before its first save
        ASSERT_EQ(IntegrityCheck(file), "ok") << "after kill " << round;
        OpenedQuoteStore opened = OpenQuoteStore(SettingsFor(file));
        ASSERT_FALSE(opened.notice) << opened.notice.message;
        // The newest quotes are those this round wrote, the one it was
        // killed in among them if it got to its commit: each is whole.
        const QuoteResult<std::vector<QuoteSummary>> newest = opened.store->Search("", 20);
        ASSERT_TRUE(newest.ok()) << newest.error.message;
        for (const QuoteSummary& line : newest.value) {
            const QuoteResult<SavedQuote> quote = opened.store->Open(line.number, line.revision);
            ASSERT_TRUE(quote.ok()) << quote.error.message;
            ASSERT_TRUE(SameContents(quote.value, SeededQuote(SeedOf(quote.value))))
                << line.number << " is not whole after kill " << round;
        }
    }

    // Every save that returned is there, whole, after all the kills.
    OpenedQuoteStore opened = OpenQuoteStore(SettingsFor(file));
    ASSERT_FALSE(opened.notice) << opened.notice.message;
    for (const auto& [number, seed] : returned) {
        // Revision 0 is asked for. Each number was reported from a save of a seeded quote, so this
        // checks that the saved contents survived every later kill.
        const QuoteResult<SavedQuote> quote = opened.store->Open(number, 0);
        ASSERT_TRUE(quote.ok()) << number << ": " << quote.error.message;
        EXPECT_TRUE(SameContents(quote.value, SeededQuote(seed))) << number;
    }
    // The count is printed so a run shows how many saves the test actually covered.
    std::cout << returned.size() << " saves returned over " << kKills << " kills\n";
}

TEST(SqliteStoreSafety, TheFileIsMadeByTheFirstSaveForTheUserAlone) {
    ScratchFolder folder;
    const fs::path file = folder.Path() / "data" / "quotexa" / "quotes-T1.sqlite";
    const std::unique_ptr<QuoteStore> store = OpenStore(SettingsFor(file));
    EXPECT_TRUE(store->Search("", 10).ok());
    // Opening a missing number on a store with no file yet gives NotFound rather than a storage
    // error.
    EXPECT_EQ(store->Open("QX-T1-20260101-0001", 0).error.problem, StoreProblem::NotFound);
    // The parent folder, not just the file, must be absent. This shows that search and open create
    // nothing.
    EXPECT_FALSE(fs::exists(file.parent_path())) << "reading made the store";

    ASSERT_TRUE(store->Save(SampleQuote(1)).ok());
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // Only the permission bits are compared: the file must be readable and writable by its owner
    // alone, and its folder usable by its owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    sqlite3* database = nullptr;
    // The file is opened here with SQLite directly, so what is checked is what was written, not
    // what the store reports.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const std::string version = std::to_string(sqlite_quotes::kSchemaVersion);
    // Both settings are read back as text: the journal mode must be "wal" and user_version the
    // schema version.
    for (const auto& [pragma, value] : {std::pair{"PRAGMA journal_mode", std::string("wal")},
                                        std::pair{"PRAGMA user_version", version}}) {
        sqlite3_stmt* read = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(database, pragma, -1, &read, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
        EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), value);
        sqlite3_finalize(read);
    }
    sqlite3_close_v2(database);
}

TEST(SqliteStoreSafety, AFileOfANewerProgramIsLeftAlone) {
    ScratchFolder folder;
    const fs::path file = folder.Path() / "quotes.sqlite";
    ASSERT_TRUE(OpenStore(SettingsFor(file))->Save(SampleQuote(1)).ok());
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    // Setting user_version one past kSchemaVersion makes the file look written by a later program.
    const std::string newer =
        "PRAGMA user_version = " + std::to_string(sqlite_quotes::kSchemaVersion + 1);
    ASSERT_EQ(sqlite3_exec(database, newer.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);

    OpenedQuoteStore opened = OpenQuoteStore(SettingsFor(file));
    // Opening still returns a store, with an Incompatible notice naming the file. That store then
    // refuses saves, while the file stays in place and intact.
    EXPECT_EQ(opened.notice.problem, StoreProblem::Incompatible);
    EXPECT_NE(opened.notice.message.find(file.string()), std::string::npos);
    EXPECT_EQ(opened.store->Save(SampleQuote(2)).error.problem, StoreProblem::Incompatible);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

TEST(SqliteStoreSafety, AFileOfTheFirstVersionIsBroughtUpToDateWithEveryQuoteKept) {
    ScratchFolder folder;
    const fs::path file = folder.Path() / "quotes.sqlite";
    // A store as the first version of the program left it, with one quote.
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    // The first migration is applied alone, with user_version 1 and one quote inserted by hand.
    // Opening the store must then run the later migrations on this data.
    const std::string first =
        std::string(sqlite_quotes::kMigrations[0]) +
        "PRAGMA user_version = 1;"
        "INSERT INTO quote_number VALUES ('QX-T1-20260101-0001', 'T1', "
        "'20260101', 1);"
        "INSERT INTO quote (number, revision, saved_at, counter_id, status, "
        "valid_until, customer_name, phone, note, platform, channel_total, "
        "retail_total, channel_capitals, retail_capitals, search_text, "
        "phone_digits) VALUES ('QX-T1-20260101-0001', 0, 1767225600, 'T1', "
        "'issued', '2026-01-01', '李四', '', '', 'AMD AM5', '899', '999', "
        "'捌佰玖拾玖元整', '玖佰玖拾玖元整', 'qx-t1-20260101-0001\n李四', '');";
    ASSERT_EQ(sqlite3_exec(database, first.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(database);
    sqlite3_close(database);

    const std::unique_ptr<QuoteStore> store = OpenStore(SettingsFor(file));
    const QuoteResult<SavedQuote> old = store->Open("QX-T1-20260101-0001", 0);
    ASSERT_TRUE(old.ok()) << old.error.message;
    EXPECT_EQ(old.value.customerName, "李四");
    EXPECT_EQ(old.value.status, QuoteStatus::Issued);
    // The old row has no sheet terms, so reading it must give the default SheetTerms.
    EXPECT_EQ(old.value.terms, SheetTerms{}) << "an old quote had the default sheet";
    const QuoteResult<std::vector<QuoteSummary>> found = store->Search("李四", 10);
    ASSERT_TRUE(found.ok()) << found.error.message;
    // Finding the old quote by customer name shows that the search data covers rows inserted
    // before its migration ran.
    ASSERT_EQ(found.value.size(), 1u) << "the history finds what was saved before its index";
    EXPECT_EQ(found.value[0].number, "QX-T1-20260101-0001");

    SavedQuote taxed = SampleQuote(3);
    // A quote saved with non-default terms after the upgrade must read back with the same terms.
    taxed.terms = {900, SheetRounding::DownToHundred};
    const QuoteResult<SavedQuote> saved = store->Save(taxed);
    ASSERT_TRUE(saved.ok()) << saved.error.message;
    EXPECT_EQ(store->Open(saved.value.number, 0).value.terms, taxed.terms);
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

// Damage done to a closed store file.
enum class Damage { Header, EveryPageButTheFirst, CutInHalf };

// Three ways to damage a store file whose store has been closed. EveryPageButTheFirst needs the
// file to be at least 4096 bytes long.
void DoDamage(const fs::path& file, Damage damage) {
    const auto size = static_cast<std::size_t>(fs::file_size(file));
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    switch (damage) {
        case Damage::Header:
            // Only the first 26 bytes change, which is enough to replace the SQLite header string.
            bytes.write("this is no database at all", 26);
            break;
        case Damage::EveryPageButTheFirst: {
            // Every byte from offset 4096 to the end becomes 0xa5, keeping the first 4096 bytes
            // and the file size.
            const std::string garbage(size - 4096, '\xa5');
            bytes.seekp(4096);
            bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
            break;
        }
        case Damage::CutInHalf:
            // The stream is closed before resizing, so it holds no open handle or pending write
            // while the file is cut.
            bytes.close();
            // The new length is half the size, rounded down to a multiple of 4096. For example,
            // 200000 bytes gives 100000 / 4096 = 24 pages, so 98304 bytes.
            fs::resize_file(file, size / 2 / 4096 * 4096);
            break;
    }
}

TEST(SqliteStoreSafety, ADamagedFileIsMovedAsideAndANewStoreBegins) {
    // SCOPED_TRACE puts the number of the damage kind into each failure from this pass.
    for (const Damage damage : {Damage::Header, Damage::EveryPageButTheFirst, Damage::CutInHalf}) {
        SCOPED_TRACE(static_cast<int>(damage));
        ScratchFolder folder;
        const fs::path file = folder.Path() / "quotes-T1.sqlite";
        {
            const std::unique_ptr<QuoteStore> store = OpenStore(SettingsFor(file));
            for (int i = 0; i < 40; ++i) ASSERT_TRUE(store->Save(SeededQuote(i)).ok());
        }
        DoDamage(file, damage);
        // The damaged bytes are kept so the moved-aside copy can be compared with them byte for
        // byte.
        const std::string damagedBytes = ReadFileBytes(file);

        OpenedQuoteStore opened = OpenQuoteStore(SettingsFor(file));
        ASSERT_EQ(opened.notice.problem, StoreProblem::Corrupt) << opened.notice.message;
        // The message names the file the damaged one was kept as.
        std::vector<fs::path> aside;
        // Exactly one file with the "corrupt-" name must appear in the folder, and the notice must
        // name that one.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().starts_with("quotes-T1.sqlite.corrupt-")) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(opened.notice.message.find(aside[0].string()), std::string::npos)
            << opened.notice.message;
        EXPECT_EQ(ReadFileBytes(aside[0]), damagedBytes);

        // A new store: empty, and saving works.
        EXPECT_TRUE(opened.store->Search("", 10).value.empty());
        const QuoteResult<SavedQuote> saved = opened.store->Save(SampleQuote(1));
        ASSERT_TRUE(saved.ok()) << saved.error.message;
        EXPECT_EQ(opened.store->Open(saved.value.number, 0).value, saved.value);
        EXPECT_EQ(IntegrityCheck(file), "ok");
    }
}

// The test's own mounts, with this process inside their namespace for the
// test: SQLite resolves the links of a file's path by their text, so it
// cannot reach the mounts through /proc/<holder>/root as other code does.
// This process has no other thread, as entering a namespace needs; it goes
// back to its own namespace and folder at the end.
class SqliteStoreOnMounts : public ::testing::Test {
protected:
    // This is skipped when private mounts cannot be made. Otherwise it enters the mount namespace
    // that holds them, for the rest of the test.
    void SetUp() override {
        if (!mounts_.Unavailable().empty()) {
            GTEST_SKIP() << "no private mounts (" << mounts_.Unavailable()
                         << "): the full disk and the read-only folder need root";
        }
        // Folder() is /proc/<holder>/root/<folder>.
        const std::string seen = mounts_.Folder().string();
        // For example, "/proc/42/root/tmp/x" has "/root/" at 8, so holderRoot_ is "/proc/42/root"
        // and inside_ is "/tmp/x".
        const std::size_t root = seen.find("/root/");
        ASSERT_NE(root, std::string::npos) << seen;
        holderRoot_ = seen.substr(0, root + 5);
        inside_ = seen.substr(root + 5);
        // This process's own namespace and working folder are opened before the switch, so
        // TearDown can return to both.
        ownNamespace_ = ::open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
        ownFolder_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The parent of holderRoot_ is the holder's /proc entry, whose ns/mnt names its mount
        // namespace.
        const std::string theirs = holderRoot_.parent_path().string() + "/ns/mnt";
        const int theirNamespace = ::open(theirs.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(theirNamespace, 0) << theirs;
        entered_ = ::setns(theirNamespace, CLONE_NEWNS) == 0;
        ::close(theirNamespace);
        ASSERT_TRUE(entered_) << "setns: " << std::strerror(errno);
    }

    // This returns only if SetUp got into the other namespace. Each descriptor is closed only if
    // it was opened, since both start at -1.
    void TearDown() override {
        if (entered_) {
            EXPECT_EQ(::setns(ownNamespace_, CLONE_NEWNS), 0);
            EXPECT_EQ(::fchdir(ownFolder_), 0);
        }
        if (ownNamespace_ >= 0) ::close(ownNamespace_);
        if (ownFolder_ >= 0) ::close(ownFolder_);
    }

    // The mounts' folder as this process sees it inside their namespace.
    const fs::path& Inside() const { return inside_; }

    // This holds the private mounts for the life of the fixture. The tests add tmpfs and read-only
    // binds to it by folder name.
    PrivateMounts mounts_;
    fs::path holderRoot_;
    fs::path inside_;
    int ownNamespace_ = -1;
    int ownFolder_ = -1;
    bool entered_ = false;
};

TEST_F(SqliteStoreOnMounts, AFullDiskFailsTheSaveAndKeepsEveryEarlierOne) {
    fs::create_directory(Inside() / "small");
    // A 1 MiB tmpfs is small enough that seeded saves fill it within the loop's 5000 tries.
    ASSERT_EQ(mounts_.MountTmpfs("small", "size=1m,mode=0700"), 0);
    const fs::path file = Inside() / "small" / "quotes-T1.sqlite";
    const std::unique_ptr<QuoteStore> store = OpenStore(SettingsFor(file));
    std::vector<SavedQuote> kept;
    StoreError failure;
    // The loop stops at the first failed save, once failure holds an error.
    for (int seed = 0; seed < 5000 && !failure; ++seed) {
        QuoteResult<SavedQuote> saved = store->Save(SeededQuote(seed));
        if (saved.ok()) {
            kept.push_back(std::move(saved.value));
        } else {
            failure = saved.error;
        }
    }
    ASSERT_EQ(failure.problem, StoreProblem::DiskFull)
        << failure.message << " / " << failure.detail;
    EXPECT_NE(failure.message.find("磁盘已满"), std::string::npos);
    // More than ten saves must succeed first, so the failure comes from a full disk and not from
    // the store being unable to start.
    EXPECT_GT(kept.size(), 10u);
    // Another try fails the same way and takes nothing with it.
    EXPECT_EQ(store->Save(SeededQuote(9999)).error.problem, StoreProblem::DiskFull);

    // After the disk fills, the file must still pass SQLite's own check. A second store on the
    // same file must read back every kept quote exactly.
    EXPECT_EQ(IntegrityCheck(file), "ok");
    const std::unique_ptr<QuoteStore> reopened = OpenStore(SettingsFor(file));
    for (const SavedQuote& quote : kept) {
        EXPECT_EQ(reopened->Open(quote.number, 0).value, quote) << quote.number;
    }
    // The limit is well above any count the loop can reach. Equal counts show that the failed
    // saves left no quote behind.
    EXPECT_EQ(reopened->Search("", 10000).value.size(), kept.size());
}

TEST_F(SqliteStoreOnMounts, AReadOnlyFolderFailsTheSaveAndKeepsEveryEarlierOne) {
    fs::create_directory(Inside() / "kept");
    fs::create_directory(Inside() / "empty");
    const fs::path file = Inside() / "kept" / "quotes-T1.sqlite";
    std::vector<SavedQuote> kept;
    {
        const std::unique_ptr<QuoteStore> store = OpenStore(SettingsFor(file));
        // Five quotes are saved, and the store is closed before the folders are made read-only.
        for (int seed = 0; seed < 5; ++seed) kept.push_back(store->Save(SeededQuote(seed)).value);
    }
    // The folders are bound read-only only after the store file exists in "kept".
    ASSERT_EQ(mounts_.BindReadOnly("kept"), 0);
    ASSERT_EQ(mounts_.BindReadOnly("empty"), 0);

    // An existing store: still read, never written.
    OpenedQuoteStore opened = OpenQuoteStore(SettingsFor(file));
    // On an existing store that can only be read, a save must fail as NotWritable with the file's
    // path in the message. Every earlier quote must still open.
    const QuoteResult<SavedQuote> refused = opened.store->Save(SampleQuote(100));
    EXPECT_EQ(refused.error.problem, StoreProblem::NotWritable)
        << refused.error.message << " / " << refused.error.detail;
    EXPECT_NE(refused.error.message.find(file.string()), std::string::npos);
    for (const SavedQuote& quote : kept) {
        EXPECT_EQ(opened.store->Open(quote.number, 0).value, quote) << quote.number;
    }
    EXPECT_EQ(IntegrityCheck(file), "ok");

    // A store still to be made in a read-only folder.
    const fs::path fresh = Inside() / "empty" / "quotexa" / "quotes-T1.sqlite";
    // Here the store's own folder under "empty" does not exist and cannot be made, so the first
    // save must also report NotWritable.
    const QuoteResult<SavedQuote> first = OpenStore(SettingsFor(fresh))->Save(SampleQuote(1));
    EXPECT_EQ(first.error.problem, StoreProblem::NotWritable) << first.error.detail;
}

}  // namespace
}  // namespace quotexa::test_support
