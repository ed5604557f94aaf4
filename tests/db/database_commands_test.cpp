// The database commands against the run's catalogue server, loaded with
// tests/fixtures/catalogue.sql (tables stored in GBK).
#include "db/database_commands.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "db/catalogue_test_server.h"

namespace quotexa {
namespace {

using test_support::CatalogueServerTest;
using test_support::OpenTestCatalogue;
using test_support::ReadColumn;

// A sentinel placed in the target before a read, so that a read which must not write can be seen
// to have left it alone.
constexpr const char* kPrevious = "(previous row's text)";

TEST(DatabaseCommands, EveryCommandGivenNoHandleDoesNothing) {
    // The default-constructed handles are null. Each command must return false, zero or null on
    // them and must not touch the target.
    DbConnection connection;
    DbResult result;
    std::string target = kPrevious;

    EXPECT_FALSE(ExecuteStatement(connection, "select 1"));
    EXPECT_EQ(StoreResult(connection), nullptr);
    EXPECT_FALSE(MoveFirst(result));
    EXPECT_EQ(ResultRowCount(result), 0u);
    EXPECT_FALSE(ReadFieldText(result, "Platform", target));
    EXPECT_EQ(target, kPrevious);
    EXPECT_FALSE(MoveNext(result));
    // FreeResult and CloseConnection also reset the handle to null, which the two checks after
    // them confirm.
    FreeResult(result);
    EXPECT_EQ(result, nullptr);
    CloseConnection(connection);
    EXPECT_EQ(connection, nullptr);
}

class DatabaseCommandsTest : public CatalogueServerTest {
protected:
    void SetUp() override {
        CatalogueServerTest::SetUp();
        // The base SetUp's ASSERT only ends the base SetUp, so without this return the test would
        // go on to log in even though no server was found.
        if (HasFatalFailure()) return;
        connection_ = OpenTestCatalogue(server());
        ASSERT_NE(connection_, nullptr) << "cannot log in with the select-only account";
    }

    // The result of one statement, with the cursor on its first row.
    DbResult Query(std::string_view statement) {
        // These checks do not stop the test, so a failed statement still hands back a result
        // (possibly null) for the cases to inspect.
        EXPECT_TRUE(ExecuteStatement(connection_, statement)) << statement;
        DbResult result = StoreResult(connection_);
        EXPECT_TRUE(MoveFirst(result)) << statement;
        return result;
    }

    DbConnection connection_;
};

struct ReadCase {
    // The case's label, streamed with each failed expectation.
    const char* what;
    const char* statement;
    const char* column;
    bool read;         // ReadFieldText's result
    const char* text;  // the target afterwards
};

// Column names must match exactly, letter case included. Of two columns with the same name, the
// leftmost wins. A value is cut at its first zero byte. A failed read leaves the target as
// kPrevious.
TEST_F(DatabaseCommandsTest, ReadFieldTextReadsColumnsByExactNameAsText) {
    const ReadCase cases[] = {
        {"a NULL value reads as the empty text",
         "select Platform, Brief from zov_Platform_b where Platform_ID=3", "Brief", true, ""},
        {"an empty value", "select Platform, Brief from zov_Platform_b where Platform_ID=4",
         "Brief", true, ""},
        {"a NULL warranty", "select * from zov_access_b where tp='jx_0002.jpg'", "repair", true,
         ""},
        {"a name differing only in letter case is not the column",
         "select * from zov_Platform_b where Platform_ID=1", "platform", false, kPrevious},
        {"nor in capitals", "select * from zov_Platform_b where Platform_ID=1", "BRIEF", false,
         kPrevious},
        {"a column the result lacks", "select * from zov_Platform_b where Platform_ID=1",
         "Platform_Name", false, kPrevious},
        {"of two columns with one name, the leftmost",
         "select model, repair as model from zov_access_b where tp='nc_0003.jpg'", "model", true,
         "O'Neil DDR4 3200 8G"},
        {"the same, the other way round",
         "select repair as model, model from zov_access_b where tp='nc_0003.jpg'", "model", true,
         "一年包换"},
        {"GBK text arrives as UTF-8", "select * from zov_Platform_b where Platform_ID=1", "Brief",
         true, "英特尔第12至14代酷睿处理器，支持DDR4/DDR5内存"},
        {"a Chinese model", "select * from zov_access_b where tp='cpu_0004.jpg'", "model", true,
         "锐龙5 7500F 散片"},
        {"a price as the server writes it", "select * from zov_access_b where tp='zb_0006.jpg'",
         "jg", true, "549.50"},
        {"a number as text", "select * from zov_Platform_b where Platform_ID=7", "Platform_ID",
         true, "7"},
        {"a value up to its first zero byte", "select concat('ab', char(0), 'cd') as v", "v", true,
         "ab"},
        {"no row to read", "select * from zov_Platform_b where Platform_ID=99", "Platform", false,
         kPrevious},
    };
    for (const ReadCase& c : cases) {
        DbResult result = Query(c.statement);
        // The target is reset for each case, so a false read shows up as kPrevious and not as the
        // text left over from the case before.
        std::string target = kPrevious;
        EXPECT_EQ(ReadFieldText(result, c.column, target), c.read) << c.what;
        EXPECT_EQ(target, c.text) << c.what;
        FreeResult(result);
    }
}

// ReadFieldText never moves the cursor. Moving off the last row succeeds once, and reads there
// still give the last row. The next MoveNext fails, and MoveFirst rewinds to the first row.
TEST_F(DatabaseCommandsTest, ReadingNeverMovesTheCursorAndPastTheEndReadsTheLastRow) {
    DbResult result = Query(
        "select Platform, sort from zov_Platform_b where Platform_ID in (1, 2) order by sort");
    ASSERT_EQ(ResultRowCount(result), 2u);
    std::string platform;
    std::string sort;

    ASSERT_TRUE(ReadFieldText(result, "Platform", platform));
    ASSERT_TRUE(ReadFieldText(result, "sort", sort));
    // Reading the same column again gives the same row's value, so a read leaves the cursor where
    // it was.
    ASSERT_TRUE(ReadFieldText(result, "Platform", platform));  // twice: still the first row
    EXPECT_EQ(platform, "Intel LGA1700");
    EXPECT_EQ(sort, "1");

    EXPECT_TRUE(MoveNext(result));
    ASSERT_TRUE(ReadFieldText(result, "sort", sort));
    ASSERT_TRUE(ReadFieldText(result, "Platform", platform));
    EXPECT_EQ(platform, "AMD AM5");
    EXPECT_EQ(sort, "2");

    // On two rows, the second MoveNext still returns true even though there is no third row; the
    // reads below show which row that leaves readable.
    EXPECT_TRUE(MoveNext(result));  // leaves the last row
    platform.clear();
    EXPECT_TRUE(ReadFieldText(result, "Platform", platform));
    EXPECT_EQ(platform, "AMD AM5");
    EXPECT_FALSE(MoveNext(result));  // reading put the cursor back after the last row
    EXPECT_TRUE(ReadFieldText(result, "Platform", platform));
    EXPECT_EQ(platform, "AMD AM5");

    EXPECT_TRUE(MoveFirst(result));
    EXPECT_TRUE(ReadFieldText(result, "Platform", platform));
    EXPECT_EQ(platform, "Intel LGA1700");
}

// A statement that matches nothing still gives a real, non-null result: MoveFirst succeeds on zero
// rows, and only the reads and MoveNext fail.
TEST_F(DatabaseCommandsTest, AStatementWithoutRowsGivesAnEmptyResult) {
    ASSERT_TRUE(ExecuteStatement(connection_, "select * from zov_brand_b where sort='none'"));
    DbResult result = StoreResult(connection_);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(MoveFirst(result));
    EXPECT_EQ(ResultRowCount(result), 0u);
    std::string target = kPrevious;
    EXPECT_FALSE(ReadFieldText(result, "brand", target));
    EXPECT_EQ(target, kPrevious);
    EXPECT_FALSE(MoveNext(result));
}

// The calling order every worker follows: the rows in the statement's order,
// the target keeping its text from row to row.
TEST_F(DatabaseCommandsTest, TheWorkersCallingOrderReadsEveryRowInOrder) {
    // The order by sort fixes the order, and 双平台 appears twice because two platform rows share
    // that name.
    EXPECT_EQ(ReadColumn(connection_, "select * from zov_Platform_b order by sort", "Platform"),
              (std::vector<std::string>{"Intel LGA1700", "AMD AM5", "AMD AM4", "Intel LGA1200",
                                        "双平台", "双平台", "无产品平台"}));
    // A NULL Brief and an empty Brief both come back as empty text, so the list keeps one entry
    // per row.
    EXPECT_EQ(ReadColumn(connection_, "select * from zov_Platform_b order by sort", "Brief"),
              (std::vector<std::string>{"英特尔第12至14代酷睿处理器，支持DDR4/DDR5内存",
                                        "AMD锐龙7000/9000系列处理器，仅支持DDR5内存", "", "",
                                        "重名平台之一", "重名平台之二", "这个平台没有任何产品"}));
    // A column the result lacks leaves the texts as they were: empty.
    EXPECT_EQ(ReadColumn(connection_, "select * from zov_Platform_b order by sort", "platform"),
              std::vector<std::string>(7, ""));
}

// Whole lists are read in one pass; every cell must be what the cursor walk
// with ReadFieldText reads, missing columns, NULLs and zero bytes included.
TEST_F(DatabaseCommandsTest, ReadingTheRemainingRowsAgreesWithTheCursorWalk) {
    struct Case {
        const char* statement;
        std::vector<std::string_view> columns;
        // The cursor walk below is the reference: for each row from the skipped count on, every
        // requested column is read into a fresh target.
        int skipped;  // rows passed over with MoveNext before reading
    };
    // The cases cover a missing column, a start part-way through, a duplicated name, a NULL next
    // to a zero byte, zero rows, and zero columns, which still expects one empty row per result
    // row.
    const Case cases[] = {
        {"select * from zov_Platform_b order by sort", {"Platform", "Brief", "platform"}, 0},
        {"select * from zov_Platform_b order by sort", {"Brief", "Platform"}, 3},
        {"select model, repair as model, jg from zov_access_b order by tp", {"jg", "model"}, 0},
        {"select concat('ab', char(0), 'cd') as v, null as w", {"w", "v"}, 0},
        {"select * from zov_brand_b where sort='none'", {"brand"}, 0},
        {"select * from zov_Platform_b order by sort", {}, 0},
    };
    for (const Case& c : cases) {
        DbResult walked = Query(c.statement);
        std::vector<std::vector<std::string>> expected;
        for (int row = 0; static_cast<std::uint64_t>(row) < ResultRowCount(walked); ++row) {
            if (row >= c.skipped) {
                // emplace_back with a count gives that many empty strings, so a column the result
                // lacks stays empty, as it does in the one-pass read.
                std::vector<std::string>& texts = expected.emplace_back(c.columns.size());
                for (std::size_t i = 0; i < c.columns.size(); ++i) {
                    // The return value is ignored on purpose: a failed read leaves the fresh empty
                    // text in place.
                    ReadFieldText(walked, c.columns[i], texts[i]);
                }
            }
            // MoveNext runs on every row, the skipped ones included, so the walk visits the rows
            // in the same order as the one-pass read.
            MoveNext(walked);
        }
        FreeResult(walked);

        // The statement is run again to get a second, independent result, so the one-pass read
        // starts from its own cursor on the first row.
        DbResult result = Query(c.statement);
        for (int row = 0; row < c.skipped; ++row) MoveNext(result);
        EXPECT_EQ(ReadRemainingRows(result, c.columns), expected) << c.statement;
        // After the one-pass read the cursor must be past the end, so a further MoveNext fails
        // just as it does after a full walk.
        EXPECT_FALSE(MoveNext(result)) << "the cursor ends after the last row: " << c.statement;
        FreeResult(result);
    }
    DbResult none;
    const std::vector<std::string_view> columns = {"brand"};
    // A null result gives an empty list rather than an error.
    EXPECT_TRUE(ReadRemainingRows(none, columns).empty());
}

TEST_F(DatabaseCommandsTest, AFailedStatementGivesNoResultAndTheConnectionGoesOn) {
    const char* failing[] = {
        "selec * from zov_Platform_b",        // syntax error
        "select * from zov_no_such_table",    // unknown table
        "select nosuch from zov_Platform_b",  // unknown column
        "select 1; select 2",                 // one statement per call
    };
    for (const char* statement : failing) {
        EXPECT_FALSE(ExecuteStatement(connection_, statement)) << statement;
        DbResult result = StoreResult(connection_);
        // A failed statement leaves no result, and a null result counts zero rows.
        EXPECT_EQ(result, nullptr) << statement;
        EXPECT_EQ(ResultRowCount(result), 0u) << statement;
        // The next statement on the same connection works.
        EXPECT_EQ(ReadColumn(connection_, "select count(*) as n from zov_brand_b", "n"),
                  std::vector<std::string>{"27"})
            << "after " << statement;
    }
}

TEST_F(DatabaseCommandsTest, AStatementWithoutAResultSetStoresNone) {
    // SET succeeds but produces no result set, so a null from StoreResult does not by itself mean
    // the statement failed.
    EXPECT_TRUE(ExecuteStatement(connection_, "set @quotexa_test = 1"));
    EXPECT_EQ(StoreResult(connection_), nullptr);
}

TEST_F(DatabaseCommandsTest, TheSelectOnlyAccountCannotWrite) {
    const char* writes[] = {
        "insert into zov_brand_b (brand, sort, paixu) values ('新品牌', 'xk', 9)",
        "update zov_access_b set jg = 1",
        "delete from zov_access_b",
        "truncate table zov_brand_b",
        "create table zov_k.zov_new_b (a int)",
        "drop table zov_Platform_b",
        "alter table zov_brand_b add column x int",
        "create database zov_other",
    };
    // The account has only SELECT rights, so the server refuses each of these, whatever its kind.
    for (const char* statement : writes) {
        EXPECT_FALSE(ExecuteStatement(connection_, statement)) << statement;
    }
    // The sum would move if any write had gone through: an insert raises the brand count, while an
    // update of jg to 1, a delete, a truncate or a drop lowers one of the terms.
    EXPECT_EQ(ReadColumn(connection_,
                         "select (select count(*) from zov_brand_b) + (select count(*) from "
                         "zov_access_b where jg <> 1) + (select count(*) from zov_Platform_b) as n",
                         "n"),
              std::vector<std::string>{"77"});
}

// The tables keep their texts in GBK; the connection speaks utf8mb4, so the
// server converts and the program sees UTF-8 only.
TEST_F(DatabaseCommandsTest, TheConnectionSpeaksUtf8mb4WhileTheCatalogueStoresGbk) {
    // These are the session's client, connection and result character sets, which the connection
    // sets.
    EXPECT_EQ(ReadColumn(connection_,
                         "select concat(@@character_set_client, ' ', "
                         "@@character_set_connection, ' ', @@character_set_results) as c",
                         "c"),
              std::vector<std::string>{"utf8mb4 utf8mb4 utf8mb4"});
    // DISTINCT over every text column of zov_k leaves a single character set.
    EXPECT_EQ(ReadColumn(connection_,
                         "select distinct character_set_name from information_schema.columns "
                         "where table_schema='zov_k' and character_set_name is not null",
                         "character_set_name"),
              std::vector<std::string>{"gbk"});
    // The bytes stored for 华硕 are its GBK bytes.
    EXPECT_EQ(ReadColumn(connection_,
                         "select hex(brand) as h from zov_brand_b where paixu=1 and "
                         "sort='zb'",
                         "h"),
              std::vector<std::string>{"BBAACBB6"});
}

// Eleven loaders start at once, each with its own connection.
TEST_F(DatabaseCommandsTest, WorkersOpenUseAndCloseConnectionsAtTheSameTime) {
    constexpr int kWorkers = 11;
    std::vector<std::vector<std::string>> platforms(kWorkers);
    // vector<char> rather than vector<bool>, so each thread writes its own byte; elements of a
    // vector<bool> share packed bits, and concurrent writes to them would race.
    std::vector<char> connected(kWorkers, 0);
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i) {
        // i is captured by value so each thread keeps its own index; the vectors are captured by
        // reference, and each thread writes only its own element.
        workers.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round) {
                DbConnection connection = OpenTestCatalogue(server());
                // Each round overwrites the flag and the list, so after the join they hold the
                // fifth round's outcome.
                connected[static_cast<std::size_t>(i)] = connection != nullptr;
                // With a null connection, ReadColumn returns an empty list, so a failed login also
                // shows up in the size check below.
                platforms[static_cast<std::size_t>(i)] = ReadColumn(
                    connection, "select * from zov_Platform_b order by sort", "Platform");
                CloseConnection(connection);
            }
        });
    }
    // All threads are joined before the vectors are read, so no check runs while a worker is still
    // writing.
    for (std::thread& worker : workers) worker.join();
    for (int i = 0; i < kWorkers; ++i) {
        EXPECT_TRUE(connected[static_cast<std::size_t>(i)]) << "worker " << i;
        // Each worker must have read all seven platform rows.
        EXPECT_EQ(platforms[static_cast<std::size_t>(i)].size(), 7u) << "worker " << i;
    }
}

}  // namespace
}  // namespace quotexa
