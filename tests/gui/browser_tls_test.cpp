// The vendor's pages over https in the embedded browser: the engine verifies
// the site's certificate and name itself, so a page from a site whose
// certificate no trusted authority signed is never asked for (the request
// never reaches the site), while the same page over plain http is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QWebEngineView>
#include <filesystem>
#include <memory>
#include <string>

#include "gui/qt_main_window.h"
#include "qt/browser_box.h"
#include "support/http_test_server.h"
#include "support/test_certificates.h"

namespace quotexa::gui_test {
namespace {

// Shows a browser box at the address and waits for the engine to finish the
// load; the load's outcome, or nothing when it never finished.
std::optional<bool> LoadInBrowserBox(const std::string& address) {
    ControlDef def;
    def.kind = ControlKind::BrowserBox;
    def.name = "超文本浏览框1";
    def.rect = {0, 0, 400, 300};
    QWidget window;
    window.resize(400, 300);
    auto* box = new BrowserBox(def, &window);
    window.show();
    box->Navigate(address);
    if (!WaitUntil([&] { return box->View() != nullptr; }, 10s)) return std::nullopt;
    std::optional<bool> finished;
    QObject::connect(box->View(), &QWebEngineView::loadFinished,
                     [&finished](bool ok) { finished = ok; });
    if (!WaitUntil([&] { return finished.has_value(); }, 30s)) return std::nullopt;
    return finished;
}

TEST(BrowserOverHttps, APageFromASiteWhoseCertificateDoesNotVerifyIsNeverAskedFor) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quotexa-browser-tls-" + std::to_string(::getpid()));
    ASSERT_TRUE(test_support::MakeTestCertificates(folder));
    test_support::HttpTestServer secure(folder / "cert.pem", folder / "key.pem");
    test_support::HttpTestServer plain;
    for (const test_support::HttpTestServer* site : {&secure, &plain}) {
        site->AddFile("zov_tz.htm", "<html><body>最新通知</body></html>");
    }

    EXPECT_EQ(LoadInBrowserBox(plain.Url("/zov_tz.htm")), std::optional<bool>(true));
    EXPECT_FALSE(plain.Requests().empty()) << "the engine asks a site it can reach";

    EXPECT_EQ(LoadInBrowserBox(secure.Url("/zov_tz.htm")), std::optional<bool>(false));
    EXPECT_TRUE(secure.Requests().empty()) << "no request crossed an unverified link";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quotexa::gui_test
