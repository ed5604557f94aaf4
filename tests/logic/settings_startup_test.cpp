// Start-up with a settings file of the test's own: the catalogue's host and
// port come from the file, and a fault in it is in the status bar.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/settings_files.h"
#include "db/catalogue_test_server.h"
#include "support/fault_proxy.h"
#include "support/main_window_harness.h"

namespace quotexa::test_support {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using SettingsStartUpTest = CatalogueServerTest;

// The settings of a user whose config folder is `folder` (its
// quotexa/quotexa.conf), on a machine without a settings file.
ProgramSettings UserSettingsIn(const fs::path& folder) {
    return LoadProgramSettings([&folder](std::string_view name) -> std::optional<std::string> {
        if (name == kMachineSettingsVariable) return (folder / "no-machine.conf").string();
        if (name == "XDG_CONFIG_HOME") return folder.string();
        return std::nullopt;
    });
}

TEST_F(SettingsStartUpTest, TheFilesCatalogueFillsTheListsAndItsFaultIsInTheStatusBar) {
    const fs::path folder =
        fs::temp_directory_path() / ("quotexa-settings-start-" + std::to_string(::getpid()));
    fs::create_directories(folder / "quotexa");
    const fs::path file = folder / "quotexa" / "quotexa.conf";
    std::ofstream(file, std::ios::binary)
        << "[catalogue]\nhosts = [\"" << server().host << ":" << server().port << "\"]\n"
        << "tls = \"sometimes\"\n";
    const ProgramSettings settings = UserSettingsIn(folder);
    fs::remove_all(folder);

    MainWindowHarness harness(settings);
    harness.RunStartUp();
    ASSERT_TRUE(harness.driver().WaitForWorkers(30s)) << "the start-up loaders did not end";
    EXPECT_GT(harness.windows().GetItemCount(MainControl(main_window::kPlatformList)), 0);
    EXPECT_EQ(
        harness.driver().StatusText(MainControl(main_window::kStatusBar), main_window::kStatusPart),
        "设置文件有误：" + file.string() + ":3: catalogue.tls must be off, preferred or required");
    // The settings page's own status text stays the welcome, for the information window.
    EXPECT_EQ(harness.program().texts.statusBarText,
              harness.windows().GetText(MainControl(main_window::kStatusTextBox)));
}

// tls = "required" in the file: the eleven lists come over TLS verified
// against the file's authority, and nothing of the catalogue is readable on
// the path.
TEST_F(SettingsStartUpTest, TheFilesTlsCarriesEveryStartUpListEncrypted) {
    ASSERT_FALSE(server().tlsAuthority.empty()) << "the run's server speaks TLS";
    FaultProxy recorder(server().host, server().port);
    const fs::path folder =
        fs::temp_directory_path() / ("quotexa-settings-tls-" + std::to_string(::getpid()));
    fs::create_directories(folder / "quotexa");
    std::ofstream(folder / "quotexa" / "quotexa.conf", std::ios::binary)
        << "[catalogue]\nhosts = [\"" << server().host << ":" << recorder.Port() << "\"]\n"
        << "tls = \"required\"\nca_file = \"" << server().tlsAuthority << "\"\n";
    const ProgramSettings settings = UserSettingsIn(folder);
    fs::remove_all(folder);
    ASSERT_TRUE(settings.messages.empty()) << settings.messages.front();

    MainWindowHarness harness(settings);
    harness.RunStartUp();
    ASSERT_TRUE(harness.driver().WaitForWorkers(30s)) << "the start-up loaders did not end";
    const ControlRef platforms = MainControl(main_window::kPlatformList);
    ASSERT_GT(harness.windows().GetItemCount(platforms), 0);
    const std::string platform = harness.windows().GetItemText(platforms, 0, 0);
    const std::string passed = recorder.Passed();
    EXPECT_FALSE(passed.empty());
    EXPECT_EQ(passed.find(platform), std::string::npos) << platform << " crossed in clear";
    EXPECT_EQ(passed.find(server().account), std::string::npos);
}

}  // namespace
}  // namespace quotexa::test_support
