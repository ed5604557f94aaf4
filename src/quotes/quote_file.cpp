#include "quotes/quote_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

namespace quotexa {

namespace {

using Json = nlohmann::json;

StoreError BadFile(std::string_view why) {
    return {StoreProblem::BadFile, "不是可以导入的报价单文件：" + std::string(why), ""};
}

// Reads the members of a JSON object; the first missing or mistyped one is
// remembered as the reason the file is refused.
class Members {
public:
    Members(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

    std::string Text(const char* name) {
        const Json* value = Find(name);
        if (value == nullptr) return {};
        if (!value->is_string()) {
            Refuse(std::string(name) + " 应为文字");
            return {};
        }
        return value->get_ref<const std::string&>();
    }

    std::int64_t Integer(const char* name) {
        const Json* value = Find(name);
        if (value == nullptr) return 0;
        if (!value->is_number_integer()) {
            Refuse(std::string(name) + " 应为整数");
            return 0;
        }
        return value->get<std::int64_t>();
    }

    const Json* Array(const char* name) {
        const Json* value = Find(name);
        if (value != nullptr && !value->is_array()) {
            Refuse(std::string(name) + " 应为列表");
            return nullptr;
        }
        return value;
    }

    void Refuse(std::string why) {
        if (!refused_) refused_ = where_ + why;
    }

    const std::optional<std::string>& refused() const { return refused_; }

private:
    const Json* Find(const char* name) {
        const auto found = object_.find(name);
        if (found == object_.end()) {
            Refuse("缺少 " + std::string(name));
            return nullptr;
        }
        return &*found;
    }

    const Json& object_;
    std::string where_;
    std::optional<std::string> refused_;
};

}  // namespace

std::string QuoteFileText(const SavedQuote& quote) {
    Json rows = Json::array();
    for (const SavedQuoteRow& row : quote.rows) {
        rows.push_back({{"category", row.category},
                        {"brand", row.brand},
                        {"model", row.model},
                        {"channelPrice", row.channelPrice},
                        {"warranty", row.warranty},
                        {"quantity", row.quantity},
                        {"retailPrice", row.retailPrice}});
    }
    const Json file = {{"format", std::string(kQuoteFileFormat)},
                       {"version", kQuoteFileVersion},
                       {"number", quote.number},
                       {"revision", quote.revision},
                       {"savedAt", quote.savedAt},
                       {"counterId", quote.counterId},
                       {"status", std::string(StatusName(quote.status))},
                       {"validUntil", quote.validUntil},
                       {"customerName", quote.customerName},
                       {"phone", quote.phone},
                       {"note", quote.note},
                       {"platform", quote.platform},
                       {"terms",
                        {{"taxBasisPoints", quote.terms.taxBasisPoints},
                         {"rounding", std::string(RoundingName(quote.terms.rounding))}}},
                       {"rows", std::move(rows)},
                       {"channelTotal", quote.channelTotal},
                       {"retailTotal", quote.retailTotal},
                       {"channelCapitals", quote.channelCapitals},
                       {"retailCapitals", quote.retailCapitals}};
    // Texts are UTF-8 everywhere inside the program; a stray byte that is not
    // becomes U+FFFD rather than stop the export.
    return file.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

QuoteResult<SavedQuote> QuoteFromFileText(std::string_view text) {
    const Json file = Json::parse(text.begin(), text.end(), nullptr, false);
    if (file.is_discarded()) return QuoteFailure<SavedQuote>(BadFile("内容不是完整的 JSON"));
    if (!file.is_object()) return QuoteFailure<SavedQuote>(BadFile("内容不是一张报价单"));

    Members members(file, "");
    if (members.Text("format") != kQuoteFileFormat || members.refused()) {
        return QuoteFailure<SavedQuote>(BadFile("不是 Quotexa 的报价单"));
    }
    const std::int64_t version = members.Integer("version");
    if (version > kQuoteFileVersion) {
        return QuoteFailure<SavedQuote>(BadFile("由较新版本的程序导出，本程序读不了"));
    }
    if (version < 1) members.Refuse("version 无效");

    SavedQuote quote;
    quote.number = members.Text("number");
    const std::int64_t revision = members.Integer("revision");
    quote.savedAt = members.Integer("savedAt");
    quote.counterId = members.Text("counterId");
    const std::string status = members.Text("status");
    quote.validUntil = members.Text("validUntil");
    quote.customerName = members.Text("customerName");
    quote.phone = members.Text("phone");
    quote.note = members.Text("note");
    quote.platform = members.Text("platform");
    quote.channelTotal = members.Text("channelTotal");
    quote.retailTotal = members.Text("retailTotal");
    quote.channelCapitals = members.Text("channelCapitals");
    quote.retailCapitals = members.Text("retailCapitals");
    // The sheet's terms came later than the first files: a file without
    // them had the default sheet.
    if (const auto terms = file.find("terms"); terms != file.end() && !members.refused()) {
        if (!terms->is_object()) {
            members.Refuse("terms 应为对象");
        } else {
            Members term(*terms, "terms：");
            const std::int64_t taxBasisPoints = term.Integer("taxBasisPoints");
            const std::string rounding = term.Text("rounding");
            if (term.refused()) {
                members.Refuse(*term.refused());
            } else if (taxBasisPoints < 0 || taxBasisPoints > kMaxTaxBasisPoints) {
                members.Refuse("税率无效");
            } else if (const auto known = RoundingFromName(rounding)) {
                quote.terms = {static_cast<int>(taxBasisPoints), *known};
            } else {
                members.Refuse("抹零方式 " + rounding + " 无效");
            }
        }
    }
    if (const Json* rows = members.Array("rows")) {
        for (std::size_t i = 0; i < rows->size() && !members.refused(); ++i) {
            const Json& entry = (*rows)[i];
            const std::string where = "第 " + std::to_string(i + 1) + " 行";
            if (!entry.is_object()) {
                members.Refuse(where + "不是一行报价");
                break;
            }
            Members row(entry, where + "：");
            quote.rows.push_back({row.Text("category"), row.Text("brand"), row.Text("model"),
                                  row.Text("channelPrice"), row.Text("warranty"),
                                  row.Text("quantity"), row.Text("retailPrice")});
            if (row.refused()) members.Refuse(*row.refused());
        }
    }
    if (members.refused()) return QuoteFailure<SavedQuote>(BadFile(*members.refused()));

    const std::optional<QuoteStatus> known = StatusFromName(status);
    if (!known) return QuoteFailure<SavedQuote>(BadFile("状态 " + status + " 无效"));
    quote.status = *known;
    if (!ParseQuoteNumber(quote.number)) {
        return QuoteFailure<SavedQuote>(BadFile("编号 " + quote.number + " 无效"));
    }
    if (revision < 0 || revision > 1000000) {
        return QuoteFailure<SavedQuote>(BadFile("修订号无效"));
    }
    quote.revision = static_cast<int>(revision);
    return QuoteSuccess(std::move(quote));
}

QuoteResult<SavedQuote> ReadQuoteFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return QuoteFailure<SavedQuote>(
            {StoreProblem::BadFile,
             "读不出报价单文件 " + file.string() + "：" + std::strerror(errno), ""});
    }
    std::string text;
    text.resize(kQuoteFileMaxBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        return QuoteFailure<SavedQuote>(
            {StoreProblem::BadFile, "读不出报价单文件 " + file.string(), ""});
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kQuoteFileMaxBytes) {
        return QuoteFailure<SavedQuote>(BadFile("文件过大"));
    }
    return QuoteFromFileText(text);
}

}  // namespace quotexa
