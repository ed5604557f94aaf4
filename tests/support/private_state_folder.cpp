// Every test program (and every program it starts) keeps what the program
// remembers between runs in a folder of its own, made when it starts and
// removed when it ends: a test that chooses the sheet's terms must not change
// what the next test, or the user's own program, starts with. Linked into
// every test by quotexa_test().
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateStateFolder {
public:
    PrivateStateFolder() {
        char pattern[] = "/tmp/quotexa-test-state-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        folder_ = pattern;
        ::setenv("XDG_STATE_HOME", folder_.c_str(), 1);
    }
    ~PrivateStateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PrivateStateFolder(const PrivateStateFolder&) = delete;
    PrivateStateFolder& operator=(const PrivateStateFolder&) = delete;

private:
    std::string folder_;
};

const PrivateStateFolder kStateFolder;

}  // namespace
