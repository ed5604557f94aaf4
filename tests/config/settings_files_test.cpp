// The settings files read as the program reads them at start: a machine's
// file and a user's in a folder of the test's own (never the real /etc),
// the environment given as a table.
#include "config/settings_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace quotexa {
namespace {

namespace fs = std::filesystem;

using Environment = std::map<std::string, std::string, std::less<>>;
using Values = std::map<std::string, std::string>;

EnvironmentLookup LookupIn(const Environment& environment) {
    return [environment](std::string_view name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    };
}

std::string TlsText(CatalogueTls tls) {
    switch (tls) {
        case CatalogueTls::Off:
            return "off";
        case CatalogueTls::Preferred:
            return "preferred";
        case CatalogueTls::Required:
            return "required";
    }
    return "?";
}

// Every setting as the program will use it, by the key that sets it.
Values Described(const ProgramSettings& settings) {
    const Vendor& vendor = settings.vendor;
    std::string rates = "-";
    if (settings.taxRates) {
        rates.clear();
        for (const int rate : *settings.taxRates) {
            rates += (rates.empty() ? "" : ",") + std::to_string(rate);
        }
    }
    return {
        {"catalogue.hosts", vendor.catalogueHost + " port " + std::to_string(vendor.cataloguePort)},
        {"catalogue.tls", TlsText(settings.catalogueTls)},
        {"catalogue.ca_file", settings.catalogueCaFile.string()},
        {"web", vendor.WebSiteAddress()},
        {"web.ca_file", settings.webCaFile.string()},
        {"counter.id", settings.counterId.value_or("-")},
        {"quotes.store", settings.quoteStore.value_or("-")},
        {"quotes.validity_days",
         settings.quoteValidDays ? std::to_string(*settings.quoteValidDays) : "-"},
        {"sheet.tax_rates", rates},
        {"build_check.rules", settings.buildCheckRules ? settings.buildCheckRules->string() : "-"},
        {"letterhead.company", vendor.companyName},
        {"letterhead.telephone", vendor.telephone},
        {"letterhead.fax", vendor.fax},
        {"letterhead.address", vendor.postalAddress},
        {"letterhead.web_address", vendor.LetterheadWebAddress()},
    };
}

class SettingsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("quotexa-settings-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "config" / "quotexa");
        environment_ = {{kMachineSettingsVariable, Machine().string()},
                        {"XDG_CONFIG_HOME", (folder_ / "config").string()},
                        {"HOME", (folder_ / "home").string()}};
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Machine() const { return folder_ / "machine.conf"; }
    fs::path User() const { return folder_ / "config" / "quotexa" / "quotexa.conf"; }

    static void Write(const fs::path& file, std::string_view text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    // The files' paths in place of {machine}, {user} and {folder}.
    std::string Expanded(std::string text) const {
        for (const auto& [mark, value] : {std::pair{std::string("{machine}"), Machine().string()},
                                          std::pair{std::string("{user}"), User().string()},
                                          std::pair{std::string("{folder}"), folder_.string()}}) {
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;) {
                text.replace(at, mark.size(), value);
            }
        }
        return text;
    }

    ProgramSettings Load() const { return LoadProgramSettings(LookupIn(environment_)); }

    fs::path folder_;
    Environment environment_;
};

struct FilesCase {
    const char* name;
    const char* machine;  // nullptr: no such file
    const char* user;
    Values changed;  // what differs from the compiled-in settings
    // The messages in order; one ending in "..." need only begin so.
    std::vector<std::string> messages;
};

const FilesCase kFilesCases[] = {
    {"no files", nullptr, nullptr, {}, {}},
    {"every key in the machine's file",
     R"([catalogue]
hosts = ["db1.example.cn:3307", "db2.example.cn"]
tls = "required"
ca_file = "{folder}/ca.pem"
[web]
scheme = "https"
host = "www.example.cn"
[counter]
id = "c7"
[quotes]
store = "mariadb://shop:pa%40ss@q.example.cn:3306/quotes"
validity_days = 7
[sheet]
tax_rates = [3, 6.5, 13]
[build_check]
rules = "/srv/rules.toml"
[letterhead]
company = "Example Ltd"
telephone = "010-1"
fax = ""
address = "北京市海淀区 1 号"
web_address = "www.example.cn"
)",
     nullptr,
     {{"catalogue.hosts", "db1.example.cn:3307,db2.example.cn port 3306"},
      {"catalogue.tls", "required"},
      {"catalogue.ca_file", "{folder}/ca.pem"},
      {"web", "https://www.example.cn"},
      {"counter.id", "c7"},
      {"quotes.store", "mariadb://shop:pa%40ss@q.example.cn:3306/quotes"},
      {"quotes.validity_days", "7"},
      {"sheet.tax_rates", "300,650,1300"},
      {"build_check.rules", "/srv/rules.toml"},
      {"letterhead.company", "Example Ltd"},
      {"letterhead.telephone", "010-1"},
      {"letterhead.fax", ""},
      {"letterhead.address", "北京市海淀区 1 号"},
      {"letterhead.web_address", "www.example.cn"}},
     {}},
    {"the user's file goes over the machine's key by key",
     "[catalogue]\nhosts = [\"db.example.cn\"]\ntls = \"required\"\n"
     "[letterhead]\ncompany = \"Machine Ltd\"\nfax = \"1\"\n",
     "letterhead.company = \"User Ltd\"\ncatalogue.hosts = [\"[::1]:3310\"]\n",
     {{"catalogue.hosts", "::1 port 3310"},
      {"catalogue.tls", "required"},
      {"letterhead.company", "User Ltd"},
      {"letterhead.fax", "1"}},
     {}},
    {"a file that is no TOML is left out whole, the other still applies",
     "[letterhead]\ncompany = \"Machine Ltd\"\nfax = \"1\" x\n",
     "[letterhead]\ntelephone = \"2\"\n",
     {{"letterhead.telephone", "2"}},
     {"{machine}:3: not TOML (..."}},
    {"values of the wrong type are left out alone",
     "[catalogue]\nhosts = \"db.example.cn\"\n[quotes]\nvalidity_days = \"7\"\n"
     "[letterhead]\ncompany = 5\nfax = \"1\"\n",
     nullptr,
     {{"letterhead.fax", "1"}},
     {"{machine}:2: catalogue.hosts must be a list of one or more \"host\" or \"host:port\"",
      "{machine}:4: quotes.validity_days must be a whole number of days from 0 to 3650",
      "{machine}:6: letterhead.company must be one line of text"}},
    {"a bad value in the user's file leaves the machine's",
     "[catalogue]\ntls = \"required\"\n",
     "\n\n\n\n\n\n[catalogue]\ntls = \"always\"\n",
     {{"catalogue.tls", "required"}},
     {"{user}:8: catalogue.tls must be off, preferred or required"}},
    {"unknown keys are said and change nothing",
     "colour = \"red\"\n[catalogue]\nhost = \"db.example.cn\"\ntls = \"preferred\"\n"
     "[printer]\nname = \"x\"\n",
     nullptr,
     {{"catalogue.tls", "preferred"}},
     {"{machine}:1: unknown key colour, ignored",
      "{machine}:3: unknown key catalogue.host, ignored",
      "{machine}:5: unknown key printer, ignored"}},
    {"a known table that is no table",
     "catalogue = \"db.example.cn\"\n",
     nullptr,
     {},
     {"{machine}:1: catalogue must be a table ([catalogue])"}},
    {"web addresses and rates out of their range",
     "[web]\nscheme = \"ftp\"\nhost = \"http://www.example.cn\"\n"
     "[sheet]\ntax_rates = [13, 0]\n[counter]\nid = \"C-1\"\n"
     "[quotes]\nstore = \"sqlite:quotes.sqlite\"\nvalidity_days = 3651\n"
     "[letterhead]\naddress = \"line one\\nline two\"\n",
     nullptr,
     {},
     {"{machine}:2: web.scheme must be http or https",
      "{machine}:3: web.host must be \"host\" or \"host:port\", without a scheme or path",
      "{machine}:5: sheet.tax_rates must be a list of per cents above 0 and up to 100",
      "{machine}:7: counter.id must be 1 to 16 letters or digits",
      "{machine}:9: quotes.store must be \"sqlite\", \"sqlite:/absolute/file.sqlite\" or "
      "\"mariadb://account:password@host:port/database\" (SQLite 文件须写绝对路径)",
      "{machine}:10: quotes.validity_days must be a whole number of days from 0 to 3650",
      "{machine}:12: letterhead.address must be one line of text"}},
    {"an empty list of rates leaves only 不含税",
     "sheet.tax_rates = []\n",
     nullptr,
     {{"sheet.tax_rates", ""}},
     {}},
};

TEST_F(SettingsFilesTest, GoodAndBadFiles) {
    Write(folder_ / "ca.pem", "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
    const Values defaults = Described(ProgramSettings{});
    for (const FilesCase& test : kFilesCases) {
        SCOPED_TRACE(test.name);
        fs::remove(Machine());
        fs::remove(User());
        if (test.machine != nullptr) Write(Machine(), Expanded(test.machine));
        if (test.user != nullptr) Write(User(), Expanded(test.user));

        const ProgramSettings settings = Load();

        Values expected = defaults;
        for (const auto& [key, value] : test.changed) expected[key] = Expanded(value);
        EXPECT_EQ(Described(settings), expected);
        ASSERT_EQ(settings.messages.size(), test.messages.size())
            << ::testing::PrintToString(settings.messages);
        for (std::size_t at = 0; at < test.messages.size(); ++at) {
            std::string want = Expanded(test.messages[at]);
            if (want.ends_with("...")) {
                want.resize(want.size() - 3);
                EXPECT_TRUE(settings.messages[at].starts_with(want)) << settings.messages[at];
            } else {
                EXPECT_EQ(settings.messages[at], want);
            }
        }
    }
}

TEST_F(SettingsFilesTest, HostEntriesAndCaFilesAreCheckedOneByOne) {
    Write(folder_ / "not-pem.txt", "hello\n");
    struct Case {
        std::string line;
        std::string message;  // empty: taken
    };
    const std::string hostsFault =
        "catalogue.hosts must be a list of one or more \"host\" or \"host:port\"";
    const std::vector<Case> cases = {
        {R"(hosts = ["db.example.cn"])", ""},
        {R"(hosts = ["10.0.0.5:3307", "[fe80::1]:3306", "fe80::2"])", ""},
        {R"(hosts = [])", hostsFault},
        {R"(hosts = ["db:0"])", hostsFault + " (\"db:0\" is neither)"},
        {R"(hosts = ["db:65536"])", hostsFault + " (\"db:65536\" is neither)"},
        {R"(hosts = ["db:mysql"])", hostsFault + " (\"db:mysql\" is neither)"},
        {R"(hosts = ["mysql://db"])", hostsFault + " (\"mysql://db\" is neither)"},
        {R"(hosts = ["a,b"])", hostsFault + " (\"a,b\" is neither)"},
        {R"(hosts = ["db", 3306])", hostsFault},
        {R"(ca_file = "")", ""},
        {R"(ca_file = "ca.pem")", "catalogue.ca_file must be an absolute path"},
        {R"(ca_file = "{folder}/missing.pem")",
         "catalogue.ca_file {folder}/missing.pem is no file"},
        {R"(ca_file = "{folder}")", "catalogue.ca_file {folder} is no file"},
        {R"(ca_file = "{folder}/not-pem.txt")",
         "catalogue.ca_file {folder}/not-pem.txt holds no PEM certificate"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        ProgramSettings settings;
        ApplySettingsText("[catalogue]\n" + Expanded(test.line) + "\n", "f.conf", settings);
        if (test.message.empty()) {
            EXPECT_EQ(settings.messages, std::vector<std::string>{});
        } else {
            EXPECT_EQ(settings.messages,
                      std::vector<std::string>{"f.conf:2: " + Expanded(test.message)});
        }
    }
}

TEST_F(SettingsFilesTest, AFileThatCannotBeReadIsSaidAndLeftOut) {
    fs::create_directories(User());
    Write(Machine(), "letterhead.fax = \"1\"\n");
    const ProgramSettings settings = Load();
    EXPECT_EQ(settings.vendor.fax, "1");
    EXPECT_EQ(settings.messages, std::vector<std::string>{
                                     User().string() + ": is no file that can be read, not used"});
}

TEST_F(SettingsFilesTest, TheEnvironmentGoesOverBothFiles) {
    Write(Machine(),
          "counter.id = \"M1\"\nquotes.validity_days = 3\n"
          "quotes.store = \"mariadb://shop:pw@q.example.cn:3306/quotes\"\n");
    Write(User(), "counter.id = \"U1\"\n");
    const ProgramSettings settings = Load();
    ASSERT_EQ(settings.messages, std::vector<std::string>{});

    struct Case {
        Environment variables;
        std::string counterId;
        int validDays;
        QuoteStoreKind kind;
    };
    const std::vector<Case> cases = {
        {{}, "U1", 3, QuoteStoreKind::MariaDb},
        {{{"QUOTEXA_COUNTER_ID", "E1"},
          {"QUOTEXA_QUOTE_VALID_DAYS", "9"},
          {"QUOTEXA_QUOTE_STORE", "sqlite:/var/tmp/q.sqlite"}},
         "E1",
         9,
         QuoteStoreKind::Sqlite},
        // Set but empty is as unset: the files' values hold.
        {{{"QUOTEXA_COUNTER_ID", ""}, {"QUOTEXA_QUOTE_STORE", ""}},
         "U1",
         3,
         QuoteStoreKind::MariaDb},
    };
    for (const Case& test : cases) {
        Environment environment = environment_;
        environment.insert(test.variables.begin(), test.variables.end());
        const QuoteResult<QuoteStoreSettings> store =
            QuoteStoreSettingsOf(settings, LookupIn(environment), "host");
        ASSERT_TRUE(store.ok()) << store.error.message;
        EXPECT_EQ(store.value.counterId, test.counterId);
        EXPECT_EQ(store.value.validDays, test.validDays);
        EXPECT_EQ(store.value.kind, test.kind);
    }
    // No file and no variable: the host name's counter id and a file of the counter's own.
    const QuoteResult<QuoteStoreSettings> plain =
        QuoteStoreSettingsOf(ProgramSettings{}, LookupIn(environment_), "till3.shop");
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.value.counterId, "TILL3");
    EXPECT_EQ(plain.value.sqliteFile, folder_ / "home/.local/share/quotexa/quotes-TILL3.sqlite");
}

TEST(SettingsFiles, AreTheMachinesThenTheUsersByTheXdgRules) {
    struct Case {
        Environment environment;
        std::vector<fs::path> files;
    };
    const std::vector<Case> cases = {
        {{{"HOME", "/home/a"}},
         {"/etc/quotexa/quotexa.conf", "/home/a/.config/quotexa/quotexa.conf"}},
        {{{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "/cfg"}},
         {"/etc/quotexa/quotexa.conf", "/cfg/quotexa/quotexa.conf"}},
        // A relative XDG_CONFIG_HOME is ignored, as the rules say.
        {{{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "cfg"}},
         {"/etc/quotexa/quotexa.conf", "/home/a/.config/quotexa/quotexa.conf"}},
        {{}, {"/etc/quotexa/quotexa.conf"}},
        {{{kMachineSettingsVariable, "/tmp/m.conf"}, {"XDG_CONFIG_HOME", "/cfg"}},
         {"/tmp/m.conf", "/cfg/quotexa/quotexa.conf"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(SettingsFiles(LookupIn(test.environment)), test.files);
    }
}

// The file the package installs: as shipped it changes nothing and says
// nothing; with every key taken in, each shows the program's own default.
TEST(ShippedSettingsFile, NamesEveryKeyWithItsDefault) {
    std::ifstream in(QUOTEXA_SHIPPED_SETTINGS, std::ios::binary);
    ASSERT_TRUE(in) << QUOTEXA_SHIPPED_SETTINGS;
    std::stringstream shipped;
    shipped << in.rdbuf();

    ProgramSettings asShipped;
    ApplySettingsText(shipped.str(), "quotexa.conf", asShipped);
    EXPECT_EQ(asShipped.messages, std::vector<std::string>{});
    EXPECT_EQ(Described(asShipped), Described(ProgramSettings{}));

    const std::regex commentedKey(R"(^# ([a-z_]+ = .*)$)");
    std::string taken;
    std::istringstream lines(shipped.str());
    for (std::string line; std::getline(lines, line);) {
        taken +=
            std::regex_replace(line, commentedKey, "$1", std::regex_constants::format_first_only) +
            "\n";
    }
    ProgramSettings everyKey;
    ApplySettingsText(taken, "quotexa.conf", everyKey);
    EXPECT_EQ(everyKey.messages, std::vector<std::string>{});
    Values expected = Described(ProgramSettings{});
    expected["counter.id"] = "C1";  // the default is the host name's
    expected["quotes.store"] = "sqlite";
    expected["quotes.validity_days"] = "0";
    expected["sheet.tax_rates"] = "300,600,900,1300";
    expected["build_check.rules"] = "/usr/share/quotexa/build_check.toml";
    EXPECT_EQ(Described(everyKey), expected);
    // Every key the program knows is in the file.
    for (const auto& [key, value] : Described(everyKey)) {
        if (key == "web") continue;
        const std::string name = key.substr(key.find('.') + 1);
        EXPECT_NE(shipped.str().find("# " + name + " = "), std::string::npos) << key;
    }
    EXPECT_NE(shipped.str().find("# scheme = "), std::string::npos);
    EXPECT_NE(shipped.str().find("# host = "), std::string::npos);
}

}  // namespace
}  // namespace quotexa
