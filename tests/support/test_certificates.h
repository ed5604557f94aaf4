// Certificates made at test time, for the servers of the tests and the
// benchmarks that speak TLS: nothing secret is kept in the repository, and
// every run has an authority no one else trusts.
#pragma once

#include <filesystem>

namespace quotexa::test_support {

// Makes, with openssl, in the folder (created if need be): ca.pem, an
// authority of its own (key ca-key.pem); cert.pem and key.pem, a certificate
// for 127.0.0.1 signed by it, valid for 30 days. False when openssl failed.
bool MakeTestCertificates(const std::filesystem::path& folder);

}  // namespace quotexa::test_support
