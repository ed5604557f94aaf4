#include "quotes/quote_store_settings.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <vector>

#include "db/host_list.h"

namespace quotexa {

namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";
constexpr std::string_view kMariaDbPrefix = "mariadb://";

StoreError BadSetting(std::string_view variable, std::string_view why) {
    return {StoreProblem::BadSetting,
            "报价记录的设置 " + std::string(variable) + " 无效：" + std::string(why), ""};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes decoded; nothing for a broken escape.
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return decoded;
}

// mariadb://account:password@host[:port][,host[:port]...]/database; on
// failure the error's message is only why, for the caller to name its setting.
QuoteResult<QuoteServerAddress> ParseServerUrl(std::string_view url) {
    const auto bad = [](std::string_view why) {
        return QuoteFailure<QuoteServerAddress>({StoreProblem::BadSetting, std::string(why), ""});
    };
    url.remove_prefix(kMariaDbPrefix.size());
    // The password may hold '@' and '/' only as %40 and %2F, so the last '@'
    // ends the credentials and the first '/' after it starts the database.
    const std::size_t at = url.rfind('@');
    if (at == std::string_view::npos)
        return bad("缺少账号（mariadb://账号:密码@主机:端口/数据库）");
    const std::string_view credentials = url.substr(0, at);
    const std::string_view rest = url.substr(at + 1);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || slash + 1 >= rest.size()) return bad("缺少数据库名");
    const std::string_view hosts = rest.substr(0, slash);
    const std::size_t colon = credentials.find(':');
    const std::optional<std::string> account = PercentDecoded(credentials.substr(0, colon));
    const std::optional<std::string> password = PercentDecoded(
        colon == std::string_view::npos ? std::string_view() : credentials.substr(colon + 1));
    const std::optional<std::string> database = PercentDecoded(rest.substr(slash + 1));
    if (!account || !password || !database) return bad("% 转义不完整");
    if (account->empty()) return bad("缺少账号");
    if (hosts.empty()) return bad("缺少主机");

    QuoteServerAddress address{std::string(hosts), 0, *account, *password, *database};
    if (!IsHostList(hosts)) {
        // One host: its port, when given, goes to the client on its own.
        const std::vector<CatalogueHost> parsed = ParseHostList(hosts, 0);
        if (parsed.size() != 1) return bad("主机无效");
        address.serverAddress = parsed.front().host;
        address.port = parsed.front().port;
        if (address.serverAddress.empty() || address.port < 0 || address.port > 65535) {
            return bad("主机或端口无效");
        }
    }
    return QuoteSuccess(std::move(address));
}

std::optional<std::filesystem::path> DataFolder(const EnvironmentLookup& lookup) {
    // The XDG base directory rules: a relative XDG_DATA_HOME is ignored.
    if (const std::optional<std::string> data = lookup("XDG_DATA_HOME");
        data && !data->empty() && data->front() == '/') {
        return std::filesystem::path(*data);
    }
    if (const std::optional<std::string> home = lookup("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share";
    }
    return std::nullopt;
}

}  // namespace

std::string SanitiseCounterId(std::string_view text) {
    std::string id;
    for (char c : text) {
        if (id.size() == kCounterIdMaxLength) break;
        if (c >= 'a' && c <= 'z') {
            id.push_back(static_cast<char>(c - 'a' + 'A'));
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            id.push_back(c);
        }
    }
    return id;
}

std::string CounterIdFromHostName(std::string_view hostName) {
    std::string id = SanitiseCounterId(hostName.substr(0, hostName.find('.')));
    return id.empty() ? std::string(kFallbackCounterId) : id;
}

std::string QuoteStoreSettingFault(std::string_view store) {
    if (store.starts_with(kMariaDbPrefix)) return ParseServerUrl(store).error.message;
    if (store.starts_with(kSqlitePrefix) && store.size() > kSqlitePrefix.size()) {
        if (!std::filesystem::path(store.substr(kSqlitePrefix.size())).is_absolute()) {
            return "SQLite 文件须写绝对路径";
        }
        return {};
    }
    if (!store.empty() && store != "sqlite") return "应为 sqlite、sqlite:/文件 或 mariadb://…";
    return {};
}

QuoteResult<QuoteStoreSettings> QuoteStoreSettingsFrom(const EnvironmentLookup& lookup,
                                                       std::string_view hostName) {
    QuoteStoreSettings settings;

    settings.counterId = CounterIdFromHostName(hostName);
    if (const std::optional<std::string> counter = lookup(kCounterIdVariable);
        counter && !counter->empty()) {
        settings.counterId = SanitiseCounterId(*counter);
        if (settings.counterId.empty()) {
            return QuoteFailure<QuoteStoreSettings>(
                BadSetting(kCounterIdVariable, "柜台编号须含字母或数字"));
        }
    }

    if (const std::optional<std::string> days = lookup(kQuoteValidDaysVariable);
        days && !days->empty()) {
        int value = -1;
        const auto [end, error] = std::from_chars(days->data(), days->data() + days->size(), value);
        if (error != std::errc() || end != days->data() + days->size() || value < 0 ||
            value > kMaxValidDays) {
            return QuoteFailure<QuoteStoreSettings>(BadSetting(
                kQuoteValidDaysVariable, "有效天数须为 0 至 " + std::to_string(kMaxValidDays)));
        }
        settings.validDays = value;
    }

    const std::string store = lookup(kQuoteStoreVariable).value_or("");
    if (const std::string fault = QuoteStoreSettingFault(store); !fault.empty()) {
        return QuoteFailure<QuoteStoreSettings>(BadSetting(kQuoteStoreVariable, fault));
    }
    if (store.starts_with(kMariaDbPrefix)) {
        settings.kind = QuoteStoreKind::MariaDb;
        settings.server = std::move(ParseServerUrl(store).value);
        return QuoteSuccess(std::move(settings));
    }
    if (store.starts_with(kSqlitePrefix) && store.size() > kSqlitePrefix.size()) {
        settings.sqliteFile = store.substr(kSqlitePrefix.size());
        return QuoteSuccess(std::move(settings));
    }
    const std::optional<std::filesystem::path> folder = DataFolder(lookup);
    if (!folder) {
        return QuoteFailure<QuoteStoreSettings>(
            BadSetting("HOME", "找不到用户的数据文件夹（HOME 与 XDG_DATA_HOME 均未设置）"));
    }
    settings.sqliteFile = *folder / "quotexa" / ("quotes-" + settings.counterId + ".sqlite");
    return QuoteSuccess(std::move(settings));
}

QuoteResult<QuoteStoreSettings> QuoteStoreSettingsFromEnvironment() {
    char hostName[HOST_NAME_MAX + 1] = {};
    if (::gethostname(hostName, sizeof hostName - 1) != 0) hostName[0] = '\0';
    return QuoteStoreSettingsFrom(
        [](std::string_view name) -> std::optional<std::string> {
            // getenv is safe here: the program never changes its environment.
            const char* value = std::getenv(std::string(name).c_str());
            if (value == nullptr) return std::nullopt;
            return std::string(value);
        },
        hostName);
}

}  // namespace quotexa
