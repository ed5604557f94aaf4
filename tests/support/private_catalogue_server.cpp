/*
 * Starts, loads and stops a catalogue server of a test's own by running the
 * scripts/catalogue_server script through the shell, with the Python and the source and build
 * folders fixed at build time. Each server has a state folder of its own; the start command fills
 * it, and the port, the TLS authority path and later loads all go through files in or beside it.
 */
#include "support/private_catalogue_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace quotexa::test_support {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string ScriptCommand(const std::string& arguments) {
    return std::string(QUOTEXA_TEST_PYTHON3) + " " +
           Quoted(std::filesystem::path(QUOTEXA_SOURCE_DIR) / "scripts/catalogue_server") + " " +
           arguments;
}

}  // namespace

// Binding to port 0 lets the kernel choose a free loopback port, which getsockname reads back; the
// socket is closed before returning, so the port is only free at that moment, not held. Returns 0
// when the bind or the lookup fails.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

PrivateCatalogueServer::PrivateCatalogueServer(const std::vector<std::string>& fixtureFiles,
                                               int port, const std::string& moreOptions) {
    // The process id and a random number keep apart the folders of test programs that run in
    // parallel and of several servers in one program.
    std::random_device random;
    stateDir_ =
        std::filesystem::temp_directory_path() /
        ("quotexa-catalogue-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::string arguments =
        "start --state-dir " + Quoted(stateDir_) + " --template-dir " +
        Quoted(std::filesystem::path(QUOTEXA_BINARY_DIR) / "catalogue_server_template") +
        " --port " + std::to_string(port) + " --owner-pid " + std::to_string(::getpid());
    for (const std::string& file : fixtureFiles) {
        arguments +=
            " --sql " + Quoted(std::filesystem::path(QUOTEXA_SOURCE_DIR) / "tests/fixtures" / file);
    }
    if (!moreOptions.empty()) arguments += " " + moreOptions;
    // A failed start leaves port_ at 0, which is how callers tell; otherwise the port is read from
    // the folder's port file, which also covers a requested port of 0.
    if (std::system((ScriptCommand(arguments) + " >/dev/null").c_str()) != 0) return;
    std::ifstream portFile(stateDir_ / "port");
    portFile >> port_;
}

PrivateCatalogueServer::~PrivateCatalogueServer() {
    Kill();
}

void PrivateCatalogueServer::Kill() {
    // The script's stop kills the server outright and removes its data.
    std::system(
        (ScriptCommand("stop --state-dir " + Quoted(stateDir_)) + " >/dev/null 2>&1").c_str());
}

bool PrivateCatalogueServer::Load(const std::string& sql) const {
    // The SQL goes through a file beside the state folder, not inside it, and the file is removed
    // whatever the script's exit status.
    const std::filesystem::path file = stateDir_.string() + ".extra.sql";
    std::ofstream(file) << sql;
    const int status =
        std::system((ScriptCommand("load --state-dir " + Quoted(stateDir_) + " " + Quoted(file)) +
                     " >/dev/null")
                        .c_str());
    std::filesystem::remove(file);
    return status == 0;
}

std::string PrivateCatalogueServer::TlsAuthority() const {
    std::ifstream file(stateDir_ / "tls_ca");
    std::string path;
    std::getline(file, path);
    return path;
}

}  // namespace quotexa::test_support
