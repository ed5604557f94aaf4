/*
 * Runs HttpReadFile and PictureAddress against an HttpTestServer on this machine. The server
 * records every request it receives, so each test can check both the bytes that come back and the
 * exact request line and headers that were sent. Special server paths make the server redirect,
 * fail, cut a body short, stall or send a set number of pattern bytes. HttpFetchLimits sets the
 * time-outs, the body cap and the certificate authority. Separate tests use ports that refuse or
 * never complete a connection, proxy variables in the environment, several threads at once, and a
 * TLS server with certificates made for the test.
 */
#include "platform/http_read_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/http_test_server.h"
#include "support/test_certificates.h"

namespace quotexa {
namespace {

using test_support::HttpTestServer;
using test_support::NeverConnectingPort;
using test_support::RefusingPort;

// Short bounds for the tests that wait on a silent server.
HttpFetchLimits ShortLimits() {
    // Both time-outs are one second, so a silent server ends the fetch well inside the ten-second
    // bound the tests check. The 32 MiB cap is the same limit the one-argument fetch is shown to
    // keep.
    return HttpFetchLimits{.connectTimeout = std::chrono::milliseconds(1000),
                           .totalTimeout = std::chrono::milliseconds(1000),
                           .maxBodyBytes = 32 * 1024 * 1024};
}

class HttpReadFileTest : public ::testing::Test {
protected:
    // Each test gets its own server, so Requests() starts empty and the request counts below
    // include only that test's fetches.
    HttpTestServer server;
};

TEST_F(HttpReadFileTest, SendsAPlainHttp10GetThatBypassesCaches) {
    server.AddFile("tp/p4-2.4g.jpg", "picture bytes");

    // PictureAddress puts "/tp/" between the base and the name, so this fetches /tp/p4-2.4g.jpg.
    EXPECT_EQ(HttpReadFile(PictureAddress("http://" + server.HostAndPort(), "p4-2.4g.jpg")),
              "picture bytes");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.requestLine, "GET /tp/p4-2.4g.jpg HTTP/1.0");
    // The vector comparison checks the order of the headers as well as which ones are present. The
    // raw head is printed if it fails.
    EXPECT_EQ(request.HeaderNames(),
              (std::vector<std::string>{"Host", "User-Agent", "Accept", "Pragma", "Cache-Control"}))
        << request.head;
    EXPECT_EQ(request.Header("Host"), server.HostAndPort());
    EXPECT_EQ(request.Header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
    EXPECT_EQ(request.Header("Accept"), "*/*");
    EXPECT_EQ(request.Header("Pragma"), "no-cache");
    EXPECT_EQ(request.Header("Cache-Control"), "no-cache");
}

TEST_F(HttpReadFileTest, ReturnsBinaryBodiesWhole) {
    // Every byte value, NULs included, and more than one read's worth.
    const std::string picture = HttpTestServer::PatternBytes(300'000);
    server.AddFile("tp/big.bmp", picture);

    // 300 000 bytes take more than one read, so this checks that the reads are joined in order and
    // that NUL bytes do not end the body.
    EXPECT_EQ(HttpReadFile(server.Url("/tp/big.bmp")), picture);
}

TEST_F(HttpReadFileTest, PictureNamesAreAppendedUnescaped) {
    // The name is appended as the catalogue holds it; on the wire spaces and
    // bytes beyond ASCII travel as %xx, which the server decodes back, while a
    // "%" already in the name is left alone.
    server.AddFile("tp/ASUS P5Q+.jpg", "name with a space");
    server.AddFile("tp/华硕.jpg", "chinese name");
    server.AddFile("tp/a%2Bb.jpg", "percent name");

    EXPECT_EQ(PictureAddress("http://127.0.0.1:8080", "a.jpg"), "http://127.0.0.1:8080/tp/a.jpg");
    EXPECT_EQ(PictureAddress("http://127.0.0.1:8080", ""), "http://127.0.0.1:8080/tp/");
    EXPECT_EQ(PictureAddress("https://www.example.cn", "a.jpg"), "https://www.example.cn/tp/a.jpg");

    EXPECT_EQ(HttpReadFile(PictureAddress("http://" + server.HostAndPort(), "华硕.jpg")),
              "chinese name");
    // "%2B" is not decoded on our side: the server sees it and decodes it to "+",
    // a file that does not exist.
    EXPECT_EQ(HttpReadFile(PictureAddress("http://" + server.HostAndPort(), "a%2Bb.jpg")),
              "Not Found: /tp/a+b.jpg\n");

    EXPECT_EQ(HttpReadFile(PictureAddress("http://" + server.HostAndPort(), "ASUS P5Q+.jpg")),
              "name with a space");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].requestLine, "GET /tp/a%2Bb.jpg HTTP/1.0");
    // The space goes out as %20, while "+" and the existing "%2B" are sent as they are.
    EXPECT_EQ(requests[2].requestLine, "GET /tp/ASUS%20P5Q+.jpg HTTP/1.0");
}

TEST_F(HttpReadFileTest, FollowsUpToTenRedirects) {
    server.AddFile("tp/moved.jpg", "the moved picture");

    EXPECT_EQ(HttpReadFile(server.Url("/__redirect/1/tp/moved.jpg")), "the moved picture");
    EXPECT_EQ(HttpReadFile(server.Url("/__redirect/10/tp/moved.jpg")), "the moved picture");

    // Each hop is a request of its own, sent like the first.
    const auto requests = server.Requests();
    // The first fetch takes one hop plus the final request (2). The second takes ten hops plus the
    // final request (11), so 13 in all.
    ASSERT_EQ(requests.size(), 2u + 11u);
    EXPECT_EQ(requests[1].requestLine, "GET /tp/moved.jpg HTTP/1.0");
    EXPECT_EQ(requests.back().requestLine, "GET /tp/moved.jpg HTTP/1.0");
    EXPECT_EQ(requests.back().Header("User-Agent"),
              "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
    EXPECT_EQ(requests.back().Header("Pragma"), "no-cache");

    // An eleventh redirect is not followed.
    server.ClearRequests();
    EXPECT_NE(HttpReadFile(server.Url("/__redirect/11/tp/moved.jpg")), "the moved picture");
    // The original request and ten followed redirects make eleven. The eleventh redirect answer is
    // returned rather than followed.
    EXPECT_EQ(server.Requests().size(), 11u);
}

TEST_F(HttpReadFileTest, ReturnsTheBodyOfAnErrorAnswer) {
    server.AddFile("tp/present.jpg", "present");
    struct Case {
        const char* path;
        const char* body;
    };
    for (const Case& c :
         {Case{"/tp/missing.jpg", "Not Found: /tp/missing.jpg\n"},
          Case{"/tp/", "Forbidden: /tp/\n"}, Case{"/__status/500", "Status 500\n"}}) {
        // Each case returns the server's error text, not an empty string, whatever the status.
        EXPECT_EQ(HttpReadFile(server.Url(c.path)), c.body) << c.path;
    }
}

TEST_F(HttpReadFileTest, ABodyCutShortGivesTheBytesReceived) {
    // Only 3000 pattern bytes arrive, and those are what comes back. When none arrive, the result
    // is empty.
    EXPECT_EQ(HttpReadFile(server.Url("/__cut/100000/3000")), HttpTestServer::PatternBytes(3000));
    EXPECT_EQ(HttpReadFile(server.Url("/__cut/10/0")), "");
}

TEST_F(HttpReadFileTest, TheBodyIsCappedAtTheSizeLimit) {
    HttpFetchLimits limits;
    limits.maxBodyBytes = 4096;
    // The sizes sit around the 4096 cap. 0, 4095 and 4096 come back whole, while 4097 and 100 000
    // are cut to their first 4096 bytes.
    for (std::size_t size : {0u, 4095u, 4096u, 4097u, 100'000u}) {
        const std::string path = "/__bytes/" + std::to_string(size);
        EXPECT_EQ(HttpReadFile(server.Url(path), limits),
                  HttpTestServer::PatternBytes(std::min<std::size_t>(size, 4096)))
            << path;
    }
}

TEST_F(HttpReadFileTest, TheOneArgumentFetchKeepsAtMost32MiB) {
    constexpr std::size_t kLimit = 32 * 1024 * 1024;
    const std::string body = HttpReadFile(server.Url("/__bytes/" + std::to_string(kLimit + 5000)));
    EXPECT_EQ(body.size(), kLimit);
    // EXPECT_TRUE on == avoids printing two 32 MiB strings if the check fails.
    EXPECT_TRUE(body == HttpTestServer::PatternBytes(kLimit))
        << "the kept bytes are the first ones";
}

TEST_F(HttpReadFileTest, AStalledServerGivesTheBytesSoFarOnceTheTimeOutPasses) {
    struct Case {
        const char* path;
        std::size_t bytesBeforeStall;
    };
    // One path stalls before any byte and the other after 700. The result is whatever arrived
    // before the one-second time-out.
    for (const Case& c : {Case{"/__stall", 0}, Case{"/__stall/700", 700}}) {
        const auto start = std::chrono::steady_clock::now();
        const std::string body = HttpReadFile(server.Url(c.path), ShortLimits());
        const auto elapsed = std::chrono::steady_clock::now() - start;

        EXPECT_EQ(body, HttpTestServer::PatternBytes(c.bytesBeforeStall)) << c.path;
        EXPECT_LT(elapsed, std::chrono::seconds(10)) << c.path;
    }
}

TEST(HttpReadFileConnectTest, AConnectionThatNeverCompletesGivesUpAtTheConnectTimeOut) {
    // Only the connect time-out is short: the whole-fetch one would not end it.
    NeverConnectingPort port;
    HttpFetchLimits limits = ShortLimits();
    // With the whole-fetch limit at two minutes, only the one-second connect time-out can finish
    // this fetch inside ten seconds.
    limits.totalTimeout = std::chrono::minutes(2);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HttpReadFile(port.Url("/tp/a.jpg"), limits), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(HttpReadFileConnectTest, NoConnectionOrNoAddressGivesNoBytes) {
    RefusingPort refusing;
    // A NUL byte in the middle of an otherwise valid address.
    const std::string withNul = refusing.Url("/tp/a.jpg") + std::string(1, '\0') + "x";
    for (const std::string& url :
         {refusing.Url("/tp/a.jpg"), std::string(), std::string("tp/a b"), std::string("http://"),
          std::string("http://[::1/tp/a.jpg"), std::string("http://127.0.0.1:99999/tp/a.jpg"),
          std::string("gopher://127.0.0.1/tp/a.jpg"), withNul}) {
        // Each address fails differently: refused, empty, no scheme, no host, an unclosed bracket,
        // a port above 65535, an unsupported scheme, or an embedded NUL. Every one yields no
        // bytes.
        EXPECT_EQ(HttpReadFile(url), "") << url;
    }
}

// Sets the proxy variables libcurl reads for the length of a test.
class ProxyEnvironment {
public:
    // Stores each variable's earlier value, or the fact that it was unset, in kNames order before
    // overwriting it. The destructor relies on that order.
    explicit ProxyEnvironment(const std::string& proxy) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            saved_.emplace_back(old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name, proxy.c_str(), 1);
        }
    }
    // A variable that was unset before is removed again rather than left empty, so later tests see
    // the environment as it was.
    ~ProxyEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

private:
    // Both lower- and upper-case spellings are set, so whichever one is read points at the
    // refusing port.
    static constexpr const char* kNames[] = {"http_proxy",  "HTTP_PROXY", "https_proxy",
                                             "HTTPS_PROXY", "all_proxy",  "ALL_PROXY"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(HttpReadFileTest, ProxyVariablesAreIgnored) {
    RefusingPort deadProxy;
    // The proxy port refuses connections, so a fetch routed through it would return nothing
    // instead of the file.
    ProxyEnvironment proxy(deadProxy.Url(""));
    server.AddFile("tp/direct.jpg", "fetched directly");

    EXPECT_EQ(HttpReadFile(server.Url("/tp/direct.jpg")), "fetched directly");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // A request through a proxy would carry the whole address.
    EXPECT_EQ(requests[0].requestLine, "GET /tp/direct.jpg HTTP/1.0");
}

TEST_F(HttpReadFileTest, FetchesFromSeveralThreadsAtOnce) {
    constexpr int kThreads = 4;
    for (int i = 0; i < kThreads; ++i) {
        server.AddFile("tp/" + std::to_string(i) + ".jpg", "picture " + std::to_string(i));
    }
    std::vector<std::string> results(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // i is copied into each lambda and every thread writes only its own results slot, so the
        // vector needs no lock. join() makes the writes visible before the checks.
        threads.emplace_back(
            [&, i] { results[i] = HttpReadFile(server.Url("/tp/" + std::to_string(i) + ".jpg")); });
    }
    for (std::thread& thread : threads) thread.join();
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(results[i], "picture " + std::to_string(i));
}

// Pictures over https: fetched whole from a server whose certificate
// verifies, and nothing at all from one whose certificate or name does not.
TEST(HttpsReadFile, FetchesOnlyFromAServerWhoseCertificateVerifies) {
    // The process id in the folder name keeps concurrent test runs from sharing certificate files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quotexa-https-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(test_support::MakeTestCertificates(folder)) << "openssl made the certificates";
    // Given a certificate and key, the server answers over https, and server.Url() gives an https
    // address.
    test_support::HttpTestServer server(folder / "cert.pem", folder / "key.pem");
    const std::string picture = test_support::HttpTestServer::PatternBytes(70000);
    server.AddFile("tp/a.jpg", picture);

    HttpFetchLimits trusting;
    // caFile points at the authority that MakeTestCertificates wrote, so verification succeeds
    // only for this fetch's limits.
    trusting.caFile = (folder / "ca.pem").string();
    EXPECT_TRUE(HttpReadFile(server.Url("/tp/a.jpg"), trusting) == picture);
    // The system's store does not know the test's authority.
    EXPECT_TRUE(HttpReadFile(server.Url("/tp/a.jpg")).empty());
    // A later fetch resumes the TLS session of an earlier one.
    EXPECT_EQ(HttpReadFile(server.Url("/__tls_session"), trusting), "resumed\n");
    // The certificate names 127.0.0.1, not localhost.
    EXPECT_TRUE(
        HttpReadFile("https://localhost:" + std::to_string(server.Port()) + "/tp/a.jpg", trusting)
            .empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quotexa
