// The catalogue over TLS, on real servers with certificates made for the run
// (scripts/catalogue_server --tls) and a proxy of the test's own that records
// every byte on the path: what each mode carries, what a listener can read,
// and that a server whose certificate does not verify gets no statement.
#include <gtest/gtest.h>
#include <mysql.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "db/catalogue_test_server.h"
#include "db/database_commands.h"
#include "support/fault_proxy.h"
#include "support/private_catalogue_server.h"
#include "support/test_certificates.h"

namespace quotexa {
namespace {

using test_support::CatalogueServerTest;
using test_support::FaultProxy;
using test_support::PrivateCatalogueServer;
using test_support::ReadColumn;

// A model and its price, and the account's log-in name: none of them may
// cross the network in clear once the link is encrypted.
constexpr std::string_view kStatement =
    "SELECT CONCAT(model, ' ', jg) AS line FROM zov_access_b WHERE sort = 'zb' ORDER BY model";
constexpr std::string_view kModel = "PRIME B760M-A D4";
constexpr std::string_view kPrice = "899.00";

class CatalogueTlsTest : public CatalogueServerTest {
protected:
    void SetUp() override {
        CatalogueServerTest::SetUp();
        ASSERT_FALSE(server().tlsAuthority.empty()) << "the run's server speaks TLS";
    }
    DbConnection Open(int port, TlsMode mode, const std::string& authority) const {
        return OpenConnection(server().host, server().account, server().password, "zov_k", port,
                              ConnectionTls{mode, authority});
    }
};

TEST_F(CatalogueTlsTest, EachModeCarriesTheCatalogueAndOnlyOffCarriesItInClear) {
    struct Case {
        TlsMode mode;
        bool withAuthority;
        bool encrypted;
    };
    for (const Case& item :
         {Case{TlsMode::Off, false, false}, Case{TlsMode::Preferred, false, true},
          Case{TlsMode::Required, true, true}}) {
        SCOPED_TRACE(static_cast<int>(item.mode));
        FaultProxy recorder(server().host, server().port);
        DbConnection connection =
            Open(recorder.Port(), item.mode, item.withAuthority ? server().tlsAuthority : "");
        ASSERT_NE(connection, nullptr);
        EXPECT_EQ(mysql_get_ssl_cipher(connection.get()) != nullptr, item.encrypted);
        const std::vector<std::string> lines = ReadColumn(connection, kStatement, "line");
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        EXPECT_NE(all.find(std::string(kModel) + " " + std::string(kPrice)), std::string::npos);
        CloseConnection(connection);
        const std::string passed = recorder.Passed();
        for (const std::string_view secret : {kModel, kPrice, std::string_view(server().account)}) {
            EXPECT_EQ(passed.find(secret) != std::string::npos, !item.encrypted) << secret;
        }
    }
}

TEST_F(CatalogueTlsTest, ACertificateThatDoesNotVerifyGetsNoStatement) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quotexa-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // An authority that signed nothing the servers present.
    ASSERT_TRUE(test_support::MakeTestCertificates(folder)) << "openssl made an authority";
    const std::string stranger = (folder / "ca.pem").string();
    PrivateCatalogueServer expired({"catalogue.sql"}, 0, "--tls=expired");
    ASSERT_NE(expired.Port(), 0);

    struct Case {
        const char* what;
        int port;
        std::string authority;
    };
    const std::vector<Case> cases = {
        // As a server in the middle presents: signed by someone else.
        {"signed by an authority the counter does not trust", server().port, stranger},
        {"no authority given and the system's store does not know it", server().port, ""},
        {"expired", expired.Port(), expired.TlsAuthority()},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        FaultProxy recorder(server().host, item.port);
        DbConnection connection = Open(recorder.Port(), TlsMode::Required, item.authority);
        EXPECT_EQ(connection, nullptr);
        // The log-in never left: no account name and no statement on the path.
        EXPECT_EQ(recorder.Passed().find(server().account), std::string::npos);
        // Preferred does not verify: the same server is reached, encrypted.
        DbConnection preferred = Open(item.port, TlsMode::Preferred, "");
        EXPECT_NE(preferred, nullptr);
        CloseConnection(preferred);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(CatalogueTlsTest, RequiredRefusesAServerWithoutTlsWherePreferredGoesOnInClear) {
    PrivateCatalogueServer plain({"catalogue.sql"});
    ASSERT_NE(plain.Port(), 0);
    FaultProxy recorder(server().host, plain.Port());
    EXPECT_EQ(Open(recorder.Port(), TlsMode::Required, server().tlsAuthority), nullptr);
    EXPECT_EQ(recorder.Passed().find(server().account), std::string::npos);
    DbConnection preferred = Open(plain.Port(), TlsMode::Preferred, "");
    ASSERT_NE(preferred, nullptr);
    EXPECT_EQ(mysql_get_ssl_cipher(preferred.get()), nullptr);
    EXPECT_FALSE(ReadColumn(preferred, kStatement, "line").empty());
    CloseConnection(preferred);
}

}  // namespace
}  // namespace quotexa
