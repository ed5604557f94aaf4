// The settings files' values where the program uses them, on the headless
// window system: the letterhead in the saved price list's footer and on the
// customer's sheet, the hosts on the settings page, the sheet's tax rates
// under the environment's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "config/settings_files.h"
#include "logic/sheet_terms.h"
#include "platform/gbk.h"
#include "support/file_bytes.h"
#include "support/main_window_harness.h"

namespace quotexa {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUserFile = R"(
[catalogue]
hosts = ["db1.example.cn:3307"]
[web]
scheme = "https"
host = "www.example.cn"
[sheet]
tax_rates = [5, 17]
[letterhead]
company = "深圳市样例电脑有限公司"
telephone = "0755-1234"
fax = "0755-5678"
address = "深圳市福田区样例路 1 号"
)";

class SettingsWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears any folder left by an earlier run with the same process id, so the test reads
        // only the file written next.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "quotexa");
        // Binary mode writes the UTF-8 text byte for byte.
        std::ofstream(folder_ / "quotexa" / "quotexa.conf", std::ios::binary) << kUserFile;
        const fs::path folder = folder_;
        // The lookup stands in for the environment: the machine-wide settings name points at a
        // file that is never created, the user's config home is the temporary folder, and every
        // other variable reads as unset.
        settings_ =
            LoadProgramSettings([folder](std::string_view name) -> std::optional<std::string> {
                if (name == kMachineSettingsVariable) return (folder / "no-machine.conf").string();
                if (name == "XDG_CONFIG_HOME") return folder.string();
                return std::nullopt;
            });
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The process id keeps test processes that run at the same time from sharing a folder.
    const fs::path folder_ =
        fs::temp_directory_path() / ("quotexa-settings-wiring-" + std::to_string(::getpid()));
    ProgramSettings settings_;
};

TEST_F(SettingsWiringTest, TheLetterheadReachesThePriceListsFooterAndTheSheet) {
    // An empty message list means the file loaded without complaint; the later checks rely on
    // that.
    ASSERT_EQ(settings_.messages, std::vector<std::string>{});
    MainWindowHarness harness(settings_);
    HeadlessDriver& driver = harness.driver();
    harness.windows().SetText(MainControl("主板型号"), "PRIME B760M-A D4");
    driver.TypeText(MainControl("主板价格1"), "950");

    const fs::path list = folder_ / "list.txt";
    // The answer is queued before the click because the click opens the save dialog that consumes
    // it.
    driver.QueueSaveDialogAnswer(list.string());
    driver.Click(MainControl(main_window::kSaveRetailButton));
    // The footer joins the web scheme and host into one address and ends each line with CRLF.
    const std::string footer =
        "深圳市样例电脑有限公司\r\n电话:0755-1234\r\n传真:0755-5678\r\n"
        "https://www.example.cn\r\n地址:深圳市福田区样例路 1 号\r\n";
    // The saved list is GBK, so the footer is converted before the byte search.
    EXPECT_NE(test_support::ReadFileBytes(list).find(Utf8ToGbk(footer).value()), std::string::npos);

    driver.Click(MainControl(main_window::kPrintSheetButton));
    const std::optional<QuoteSheet> printed = driver.LastQuoteSheet();
    ASSERT_TRUE(printed.has_value());
    const QuoteSheet& sheet = *printed;
    EXPECT_EQ(sheet.company, "深圳市样例电脑有限公司");
    EXPECT_EQ(sheet.telephone, "0755-1234");
    EXPECT_EQ(sheet.fax, "0755-5678");
    EXPECT_EQ(sheet.webSite, "https://www.example.cn");
    EXPECT_EQ(sheet.postalAddress, "深圳市福田区样例路 1 号");

    // The settings page: the catalogue's server and port, the welcome's letterhead.
    const auto text = [&](std::string_view box) {
        return harness.windows().GetText(MainControl(box));
    };
    // The catalogue's first host, "db1.example.cn:3307", is split into the server box and the port
    // box.
    EXPECT_EQ(text(main_window::kServerAddressBox), "db1.example.cn");
    EXPECT_EQ(text(main_window::kServerPortBox), "3307");
    EXPECT_NE(text(main_window::kStatusTextBox)
                  .find("电话0755-1234 传真0755-5678 https://www.example.cn"),
              std::string::npos);
}

TEST_F(SettingsWiringTest, TaxRatesComeFromTheFileUnlessTheEnvironmentSetsThem) {
    MainWindowHarness harness(settings_);
    Program& program = harness.program();
    // The environment must not set rates here, or the file's rates would not be the ones read.
    ASSERT_EQ(std::getenv("QUOTEXA_TAX_RATES"), nullptr);
    harness.windows().RunOnWindowThread([&] { ReadTaxRates(program); });
    // Rates are held as hundredths of a per cent: 5 becomes 500 and 17 becomes 1700.
    EXPECT_EQ(program.sheetTerms.rates, (std::vector<int>{500, 1700}));

    ::setenv("QUOTEXA_TAX_RATES", "6", 1);
    harness.windows().RunOnWindowThread([&] { ReadTaxRates(program); });
    ::unsetenv("QUOTEXA_TAX_RATES");
    // The environment's single rate replaces both of the file's rates.
    EXPECT_EQ(program.sheetTerms.rates, (std::vector<int>{600}));
}

}  // namespace
}  // namespace quotexa
