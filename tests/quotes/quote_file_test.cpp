// Quote files: what is written reads back whole, and anything else is
// refused with a reason.
#include "quotes/quote_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace quotexa {
namespace {

SavedQuote FullQuote() {
    SavedQuote quote;
    quote.number = "QX-T1-20260101-0042";
    quote.revision = 3;
    quote.savedAt = 1767225600;
    quote.counterId = "T1";
    quote.status = QuoteStatus::Issued;
    quote.validUntil = "2026-01-08";
    quote.customerName = "张三 \"老客户\"";
    quote.phone = "138\\0013";
    quote.note = "第一行\n第二行 🖥\t";
    quote.platform = "AMD AM5";
    quote.terms = {650, SheetRounding::EndingInNine};
    quote.rows = {{"zb", "华硕", "TUF B650M", "1099.00", "三年", "1", "1199"},
                  {"cpu", "", "7600", "1299", "三年", "1", "1399"}};
    quote.channelTotal = "2398";
    quote.retailTotal = "2598";
    quote.channelCapitals = "贰仟叁佰玖拾捌元整";
    quote.retailCapitals = "贰仟伍佰玖拾捌元整";
    return quote;
}

TEST(QuoteFiles, ReadBackEveryFieldAsWritten) {
    const SavedQuote quote = FullQuote();
    const QuoteResult<SavedQuote> read = QuoteFromFileText(QuoteFileText(quote));
    ASSERT_TRUE(read.ok()) << read.error.message;
    EXPECT_EQ(read.value, quote);
}

TEST(QuoteFiles, AFileFromBeforeTheSheetTermsHasTheDefaultSheet) {
    nlohmann::json older = nlohmann::json::parse(QuoteFileText(FullQuote()));
    ASSERT_EQ(older.erase("terms"), 1u);
    const QuoteResult<SavedQuote> read = QuoteFromFileText(older.dump());
    ASSERT_TRUE(read.ok()) << read.error.message;
    EXPECT_EQ(read.value.terms, SheetTerms{});
}

TEST(QuoteFiles, AnythingElseIsRefusedWithItsReason) {
    const std::string good = QuoteFileText(FullQuote());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        std::string reason;  // a part of the message
    };
    const std::vector<Case> cases = {
        {"", "JSON"},
        {good.substr(0, good.size() / 2), "JSON"},
        {"[1, 2]", "不是一张报价单"},
        {"{\"format\": \"other\"}", "不是 Quotexa"},
        {"\xff\xfe{}", "JSON"},
        {replaced("\"version\": 1", "\"version\": 2"), "较新版本"},
        {replaced("\"customerName\"", "\"customer\""), "缺少 customerName"},
        {replaced("\"revision\": 3", "\"revision\": \"3\""), "revision 应为整数"},
        {replaced("\"status\": \"issued\"", "\"status\": \"sent\""), "状态 sent"},
        {replaced("QX-T1-20260101-0042", "QX-T1-0042"), "编号 QX-T1-0042"},
        {replaced("\"model\": \"7600\"", "\"model\": 7600"), "第 2 行：model 应为文字"},
        {replaced("\"rows\": [", "\"rows\": [3, "), "第 1 行不是一行报价"},
        {replaced("\"revision\": 3", "\"revision\": -1"), "修订号"},
        {replaced("\"rounding\": \"nine\"", "\"rounding\": \"five\""), "抹零方式 five"},
        {replaced("\"taxBasisPoints\": 650", "\"taxBasisPoints\": 20000"), "税率无效"},
        {replaced("\"taxBasisPoints\": 650", "\"taxBasisPoints\": \"6.5\""),
         "terms：taxBasisPoints 应为整数"},
    };
    for (const Case& item : cases) {
        const QuoteResult<SavedQuote> read = QuoteFromFileText(item.text);
        EXPECT_EQ(read.error.problem, StoreProblem::BadFile) << item.text;
        EXPECT_NE(read.error.message.find(item.reason), std::string::npos)
            << read.error.message << " for " << item.text.substr(0, 200);
    }
}

TEST(QuoteFiles, AreReadFromDiskWithinTheirSize) {
    char pattern[] = "/tmp/quotexa-quote-file-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const SavedQuote quote = FullQuote();
    std::ofstream(folder / "good.quote.json") << QuoteFileText(quote);
    std::ofstream(folder / "huge.quote.json") << std::string(kQuoteFileMaxBytes + 1, ' ');

    EXPECT_EQ(ReadQuoteFile(folder / "good.quote.json").value, quote);
    const QuoteResult<SavedQuote> huge = ReadQuoteFile(folder / "huge.quote.json");
    EXPECT_EQ(huge.error.problem, StoreProblem::BadFile);
    EXPECT_NE(huge.error.message.find("过大"), std::string::npos);
    const QuoteResult<SavedQuote> missing = ReadQuoteFile(folder / "missing.quote.json");
    EXPECT_EQ(missing.error.problem, StoreProblem::BadFile);
    EXPECT_NE(missing.error.message.find("missing.quote.json"), std::string::npos);
    const QuoteResult<SavedQuote> folderItself = ReadQuoteFile(folder);
    EXPECT_EQ(folderItself.error.problem, StoreProblem::BadFile);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quotexa
