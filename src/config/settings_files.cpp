#include "config/settings_files.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "db/host_list.h"
#include "quote/sheet_amounts.h"

// The parser is used header-only and without exceptions, as the build
// check's rules are read: a broken file is an ordinary outcome here.
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

namespace quotexa {

namespace {

constexpr std::int32_t kDefaultCataloguePort = 3306;
constexpr std::size_t kMaxPemBytes = 1024 * 1024;

// What a key's value must be, when it is not ("must be off, preferred or
// required"; the reader puts the key before it); empty when it was taken.
using Fault = std::string;

std::optional<std::string> Text(const toml::node& node) {
    if (!node.is_string()) return std::nullopt;
    return node.value<std::string>();
}

bool HasControlCharacter(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    }
    return false;
}

bool PortNumber(std::string_view text, std::int32_t& port) {
    if (text.empty() || text.size() > 5) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return error == std::errc() && end == text.data() + text.size() && port >= 1 && port <= 65535;
}

// "host", "host:port", "[v6]", "[v6]:port" or a bare IPv6 address: what the
// catalogue's host list and the web host take.
bool IsHostAndPort(std::string_view entry) {
    if (entry.empty()) return false;
    for (const char c : entry) {
        if (c == ',' || c == '/' || c == '@' || c == '?' || c == '#' ||
            static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    std::int32_t port = 0;
    if (entry.front() == '[') {
        const std::size_t close = entry.find(']');
        if (close == std::string_view::npos || close < 2) return false;
        const std::string_view rest = entry.substr(close + 1);
        return rest.empty() || (rest.front() == ':' && PortNumber(rest.substr(1), port));
    }
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos) return entry.find(']') == std::string_view::npos;
    if (entry.rfind(':') != colon) return true;  // an IPv6 address without a port
    return colon > 0 && PortNumber(entry.substr(colon + 1), port);
}

Fault TakeHosts(const toml::node& node, ProgramSettings& settings) {
    const Fault fault = "must be a list of one or more \"host\" or \"host:port\"";
    const toml::array* list = node.as_array();
    if (list == nullptr || list->empty()) return fault;
    std::vector<std::string> entries;
    for (const toml::node& item : *list) {
        const std::optional<std::string> entry = Text(item);
        if (!entry) return fault;
        if (!IsHostAndPort(*entry)) return fault + " (\"" + *entry + "\" is neither)";
        entries.push_back(*entry);
    }
    Vendor& vendor = settings.vendor;
    vendor.cataloguePort = kDefaultCataloguePort;
    if (entries.size() == 1) {
        // One server: its name in the settings page's address, its port in the port box.
        const CatalogueHost host = ParseHostList(entries.front(), kDefaultCataloguePort).front();
        vendor.catalogueHost = host.host;
        vendor.cataloguePort = host.port;
        return {};
    }
    vendor.catalogueHost.clear();
    for (const std::string& entry : entries) {
        if (!vendor.catalogueHost.empty()) vendor.catalogueHost += ',';
        vendor.catalogueHost += entry;
    }
    return {};
}

Fault TakeTls(const toml::node& node, ProgramSettings& settings) {
    const std::optional<std::string> text = Text(node);
    const std::optional<CatalogueTls> tls = text ? CatalogueTlsFromText(*text) : std::nullopt;
    if (!tls) return "must be off, preferred or required";
    settings.catalogueTls = *tls;
    return {};
}

// A PEM file of certificates, read whole: a CA file that cannot be used is
// said at start, not at the first connection.
template <std::filesystem::path ProgramSettings::*field>
Fault TakeCaFile(const toml::node& node, ProgramSettings& settings) {
    const std::optional<std::string> text = Text(node);
    if (!text) return "must be the absolute path of a PEM file, or \"\"";
    if (text->empty()) {
        (settings.*field).clear();
        return {};
    }
    const std::filesystem::path file(*text);
    if (!file.is_absolute()) return "must be an absolute path";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return *text + " is no file";
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(text->c_str(), "rb"),
                                                             &std::fclose);
    if (!in) return *text + " cannot be read (" + std::strerror(errno) + ")";
    std::string pem;
    std::array<char, 8192> buffer{};
    std::size_t got = 0;
    while (pem.size() < kMaxPemBytes &&
           (got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
        pem.append(buffer.data(), got);
    }
    if (std::ferror(in.get()) != 0) return *text + " cannot be read";
    if (pem.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        return *text + " holds no PEM certificate";
    }
    settings.*field = file;
    return {};
}

Fault TakeWebScheme(const toml::node& node, ProgramSettings& settings) {
    const std::optional<std::string> text = Text(node);
    if (!text || (*text != "http" && *text != "https")) return "must be http or https";
    settings.vendor.webScheme = *text;
    return {};
}

Fault TakeWebHost(const toml::node& node, ProgramSettings& settings) {
    const std::optional<std::string> text = Text(node);
    if (!text || !IsHostAndPort(*text)) {
        return "must be \"host\" or \"host:port\", without a scheme or path";
    }
    settings.vendor.webHost = *text;
    return {};
}

Fault TakeCounterId(const toml::node& node, ProgramSettings& settings) {
    const std::optional<std::string> text = Text(node);
    if (!text || text->empty() || text->size() > kCounterIdMaxLength ||
        SanitiseCounterId(*text).size() != text->size()) {
        return "must be 1 to " + std::to_string(kCounterIdMaxLength) + " letters or digits";
    }
    settings.counterId = *text;
    return {};
}

Fault TakeQuoteStore(const toml::node& node, ProgramSettings& settings) {
    const std::optional<std::string> text = Text(node);
    const Fault fault =
        "must be \"sqlite\", \"sqlite:/absolute/file.sqlite\" or "
        "\"mariadb://account:password@host:port/database\"";
    if (!text) return fault;
    if (const std::string why = QuoteStoreSettingFault(*text); !why.empty()) {
        return fault + " (" + why + ")";
    }
    settings.quoteStore = *text;
    return {};
}

Fault TakeValidDays(const toml::node& node, ProgramSettings& settings) {
    const std::optional<std::int64_t> days =
        node.is_integer() ? node.value<std::int64_t>() : std::nullopt;
    if (!days || *days < 0 || *days > kMaxValidDays) {
        return "must be a whole number of days from 0 to " + std::to_string(kMaxValidDays);
    }
    settings.quoteValidDays = static_cast<int>(*days);
    return {};
}

Fault TakeTaxRates(const toml::node& node, ProgramSettings& settings) {
    const Fault fault = "must be a list of per cents above 0 and up to 100";
    const toml::array* list = node.as_array();
    if (list == nullptr) return fault;
    std::vector<int> rates;
    for (const toml::node& item : *list) {
        if (!item.is_number()) return fault;
        const double percent = item.value<double>().value_or(0.0);
        const long basisPoints = std::lround(percent * 100);
        if (!(percent > 0) || basisPoints < 1 || basisPoints > kMaxTaxBasisPoints) return fault;
        rates.push_back(static_cast<int>(basisPoints));
    }
    settings.taxRates = std::move(rates);
    return {};
}

Fault TakeRulesFile(const toml::node& node, ProgramSettings& settings) {
    const std::optional<std::string> text = Text(node);
    if (!text || !std::filesystem::path(*text).is_absolute()) {
        return "must be the absolute path of a rules file";
    }
    settings.buildCheckRules = std::filesystem::path(*text);
    return {};
}

// The letterhead's lines: one line each, so no control characters.
template <std::string Vendor::*field>
Fault TakeLetterheadLine(const toml::node& node, ProgramSettings& settings) {
    const std::optional<std::string> text = Text(node);
    if (!text || HasControlCharacter(*text)) return "must be one line of text";
    settings.vendor.*field = *text;
    return {};
}

struct KnownKey {
    std::string_view table;
    std::string_view key;
    Fault (*take)(const toml::node&, ProgramSettings&);
};

constexpr KnownKey kKnownKeys[] = {
    {"catalogue", "hosts", &TakeHosts},
    {"catalogue", "tls", &TakeTls},
    {"catalogue", "ca_file", &TakeCaFile<&ProgramSettings::catalogueCaFile>},
    {"web", "scheme", &TakeWebScheme},
    {"web", "host", &TakeWebHost},
    {"web", "ca_file", &TakeCaFile<&ProgramSettings::webCaFile>},
    {"counter", "id", &TakeCounterId},
    {"quotes", "store", &TakeQuoteStore},
    {"quotes", "validity_days", &TakeValidDays},
    {"sheet", "tax_rates", &TakeTaxRates},
    {"build_check", "rules", &TakeRulesFile},
    {"letterhead", "company", &TakeLetterheadLine<&Vendor::companyName>},
    {"letterhead", "telephone", &TakeLetterheadLine<&Vendor::telephone>},
    {"letterhead", "fax", &TakeLetterheadLine<&Vendor::fax>},
    {"letterhead", "address", &TakeLetterheadLine<&Vendor::postalAddress>},
    {"letterhead", "web_address", &TakeLetterheadLine<&Vendor::letterheadWebAddress>},
};

bool IsKnownTable(std::string_view table) {
    for (const KnownKey& known : kKnownKeys) {
        if (known.table == table) return true;
    }
    return false;
}

const KnownKey* FindKey(std::string_view table, std::string_view key) {
    for (const KnownKey& known : kKnownKeys) {
        if (known.table == table && known.key == key) return &known;
    }
    return nullptr;
}

class FileReader {
public:
    FileReader(std::string_view fileName, ProgramSettings& settings)
        : fileName_(fileName), settings_(settings) {}

    // Hands the messages to the settings in the order of their lines: the
    // parser keeps a table's keys sorted by name, not as the file has them.
    void Finish() {
        std::stable_sort(said_.begin(), said_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [line, message] : said_) settings_.messages.push_back(std::move(message));
        said_.clear();
    }

    void Say(std::uint32_t line, std::string_view what) {
        std::string message = fileName_;
        if (line > 0) message += ":" + std::to_string(line);
        message += ": ";
        message += what;
        said_.emplace_back(line, std::move(message));
    }

    void ReadRoot(const toml::table& root) {
        for (const auto& [key, node] : root) {
            const std::uint32_t line = LineOf(key, node);
            if (!IsKnownTable(key.str())) {
                Say(line, "unknown key " + std::string(key.str()) + ", ignored");
                continue;
            }
            const toml::table* table = node.as_table();
            if (table == nullptr) {
                Say(line,
                    std::string(key.str()) + " must be a table ([" + std::string(key.str()) + "])");
                continue;
            }
            ReadTable(key.str(), *table);
        }
    }

private:
    static std::uint32_t LineOf(const toml::key& key, const toml::node& node) {
        return node.source().begin.line > 0 ? node.source().begin.line : key.source().begin.line;
    }

    void ReadTable(std::string_view tableName, const toml::table& table) {
        for (const auto& [key, node] : table) {
            const std::string path = std::string(tableName) + "." + std::string(key.str());
            const KnownKey* known = FindKey(tableName, key.str());
            if (known == nullptr) {
                Say(key.source().begin.line, "unknown key " + path + ", ignored");
                continue;
            }
            if (const Fault fault = known->take(node, settings_); !fault.empty()) {
                Say(LineOf(key, node), path + " " + fault);
            }
        }
    }

    std::string fileName_;
    ProgramSettings& settings_;
    std::vector<std::pair<std::uint32_t, std::string>> said_;
};

std::optional<std::string> Variable(const EnvironmentLookup& environment, std::string_view name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::filesystem::path> SettingsFiles(const EnvironmentLookup& environment) {
    std::vector<std::filesystem::path> files;
    files.emplace_back(Variable(environment, kMachineSettingsVariable)
                           .value_or(std::string(kMachineSettingsFile)));
    // The XDG base directory rules: a relative XDG_CONFIG_HOME is ignored.
    if (const std::optional<std::string> config = Variable(environment, "XDG_CONFIG_HOME");
        config && config->front() == '/') {
        files.push_back(std::filesystem::path(*config) / "quotexa" / "quotexa.conf");
    } else if (const std::optional<std::string> home = Variable(environment, "HOME")) {
        files.push_back(std::filesystem::path(*home) / ".config" / "quotexa" / "quotexa.conf");
    }
    return files;
}

void ApplySettingsText(std::string_view text, std::string_view fileName,
                       ProgramSettings& settings) {
    FileReader reader(fileName, settings);
    toml::parse_result parsed = toml::parse(text, fileName);
    if (!parsed) {
        const toml::parse_error& error = parsed.error();
        reader.Say(error.source().begin.line, "not TOML (" + std::string(error.description()) +
                                                  "); nothing of this file is used");
    } else {
        reader.ReadRoot(parsed.table());
    }
    reader.Finish();
}

void ApplySettingsFile(const std::filesystem::path& file, ProgramSettings& settings) {
    const std::string name = file.string();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (error || status.type() != std::filesystem::file_type::regular) {
        settings.messages.push_back(name + ": is no file that can be read, not used");
        return;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(name.c_str(), "rb"),
                                                             &std::fclose);
    if (!in) {
        settings.messages.push_back(name + ": cannot be read (" + std::strerror(errno) +
                                    "), not used");
        return;
    }
    std::string text;
    std::array<char, 8192> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
        text.append(buffer.data(), got);
    }
    if (std::ferror(in.get()) != 0) {
        settings.messages.push_back(name + ": cannot be read, not used");
        return;
    }
    ApplySettingsText(text, name, settings);
}

ProgramSettings LoadProgramSettings(const EnvironmentLookup& environment) {
    ProgramSettings settings;
    for (const std::filesystem::path& file : SettingsFiles(environment)) {
        ApplySettingsFile(file, settings);
    }
    return settings;
}

EnvironmentLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv is safe here: the program never changes its environment.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

QuoteResult<QuoteStoreSettings> QuoteStoreSettingsOf(const ProgramSettings& settings,
                                                     const EnvironmentLookup& environment,
                                                     std::string_view hostName) {
    return QuoteStoreSettingsFrom(
        [&](std::string_view name) -> std::optional<std::string> {
            if (std::optional<std::string> value = Variable(environment, name)) return value;
            if (name == kQuoteStoreVariable) return settings.quoteStore;
            if (name == kCounterIdVariable) return settings.counterId;
            if (name == kQuoteValidDaysVariable && settings.quoteValidDays) {
                return std::to_string(*settings.quoteValidDays);
            }
            return environment(name);
        },
        hostName);
}

QuoteResult<QuoteStoreSettings> QuoteStoreSettingsOfThisProcess(const ProgramSettings& settings) {
    char hostName[HOST_NAME_MAX + 1] = {};
    if (::gethostname(hostName, sizeof hostName - 1) != 0) hostName[0] = '\0';
    return QuoteStoreSettingsOf(settings, ProcessEnvironment(), hostName);
}

}  // namespace quotexa
