#include "support/test_certificates.h"

#include <cstdlib>
#include <string>

namespace quotexa::test_support {

bool MakeTestCertificates(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    // Chaining with && stops at the first failing step; the IP subjectAltName lets a client accept
    // the certificate for the address 127.0.0.1.
    const std::string command =
        "cd '" + folder.string() + "' && openssl req -x509" + key +
        " -keyout ca-key.pem -out ca.pem -days 30 -subj /CN=test-authority && openssl req" + key +
        " -keyout key.pem -out server.csr -subj /CN=127.0.0.1 &&" +
        " printf 'subjectAltName=IP:127.0.0.1\\n' > server.ext &&" +
        " openssl x509 -req -in server.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial" +
        " -out cert.pem -days 30 -extfile server.ext >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace quotexa::test_support
