// The one routine that saves a file, in a real folder: where the bytes land
// for a new name, an existing file and symbolic links, the permissions the
// file ends with, what it refuses, and that nothing but the target is ever
// left behind. The failures of full, read-only and odd file systems are run
// through the program's saves (tests/logic/failed_saves_test.cpp).
#include "platform/save_file_whole.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace quotexa {
namespace {

namespace fs = std::filesystem;

class SaveFileWholeTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quotexa-save-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Path(const std::string& name) const { return folder_ / name; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    void Link(const std::string& name, const std::string& target) const {
        fs::create_symlink(target, Path(name));
    }
    // Every name below the folder, with what it is: a file's bytes, a
    // link's target.
    std::set<std::string> Contents() const {
        std::set<std::string> contents;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            const std::string name = entry.path().lexically_relative(folder_).string();
            if (entry.is_symlink()) {
                contents.insert(name + " -> " + fs::read_symlink(entry.path()).string());
            } else if (entry.is_regular_file()) {
                contents.insert(name + ": " + test_support::ReadFileBytes(entry.path()));
            } else {
                contents.insert(name + " (" +
                                std::to_string(static_cast<int>(entry.status().type())) + ")");
            }
        }
        return contents;
    }
    mode_t Mode(const std::string& name) const {
        struct stat status {};
        EXPECT_EQ(::stat(Path(name).c_str(), &status), 0);
        return status.st_mode & 07777;
    }

    fs::path folder_;
};

const std::string kNew = "%PDF-1.4 the new sheet %%EOF\n";

TEST_F(SaveFileWholeTest, TheBytesLandWholeWhereThePathLeadsAndNothingElseIsLeft) {
    struct Case {
        const char* what;
        std::function<void()> before;
        std::string saveTo;
        std::set<std::string> after;
    };
    const std::vector<Case> cases = {
        {"a new name", [] {}, "a.pdf", {"a.pdf: " + kNew}},
        {"a longer file of that name, replaced without a tail of its old bytes",
         [&] { Write("b.pdf", std::string(20000, 'o')); },
         "b.pdf",
         {"b.pdf: " + kNew}},
        {"a link to a file: the file gets the bytes, the link stays",
         [&] {
             Write("c-file.pdf", "old");
             Link("c.pdf", "c-file.pdf");
         },
         "c.pdf",
         {"c-file.pdf: " + kNew, "c.pdf -> c-file.pdf"}},
        {"a chain of links to a name not yet made, in a folder of its own",
         [&] {
             fs::create_directory(Path("d-folder"));
             Link("d.pdf", "d-hop");
             Link("d-hop", "d-folder/d-file.pdf");
         },
         "d.pdf",
         {"d-folder (2)", "d-folder/d-file.pdf: " + kNew, "d.pdf -> d-hop",
          "d-hop -> d-folder/d-file.pdf"}},
    };
    std::set<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        EXPECT_TRUE(SaveFileWhole(Path(c.saveTo).string(), kNew));
        expected.insert(c.after.begin(), c.after.end());
        EXPECT_EQ(Contents(), expected);
    }
    // An empty text is a file of no bytes.
    EXPECT_TRUE(SaveFileWhole(Path("a.pdf").string(), ""));
    EXPECT_EQ(test_support::ReadFileBytes(Path("a.pdf")), "");
}

TEST_F(SaveFileWholeTest, ANewFileHasTheUsersPermissionsAndAnExistingOneKeepsItsOwn) {
    const mode_t userMask = ::umask(027);
    Write("private.txt", "old");
    fs::permissions(Path("private.txt"), fs::perms(0600));
    // Wider than a new file of this user would be.
    Write("shared.txt", "old");
    fs::permissions(Path("shared.txt"), fs::perms(0664));
    const bool saved = SaveFileWhole(Path("new.txt").string(), kNew) &&
                       SaveFileWhole(Path("private.txt").string(), kNew) &&
                       SaveFileWhole(Path("shared.txt").string(), kNew);
    ::umask(userMask);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Mode("new.txt"), 0640u);
    EXPECT_EQ(Mode("private.txt"), 0600u);
    EXPECT_EQ(Mode("shared.txt"), 0664u);
}

// What is no regular file, even behind a link, is refused and left as it
// was (the logic's tests run the file systems that fail a save).
TEST_F(SaveFileWholeTest, RefusesWhatIsNoRegularFileAndChangesNothing) {
    Write("kept.pdf", "old");
    fs::create_directory(Path("folder.pdf"));
    ASSERT_EQ(::mkfifo(Path("pipe.pdf").c_str(), 0644), 0);
    Link("loop-a.pdf", "loop-b.pdf");
    Link("loop-b.pdf", "loop-a.pdf");
    Link("to-pipe.pdf", "pipe.pdf");
    Link("to-folder.pdf", "folder.pdf");
    const std::set<std::string> before = Contents();
    for (const std::string& path :
         {Path("folder.pdf").string(), Path("pipe.pdf").string(), Path("loop-a.pdf").string(),
          Path("to-pipe.pdf").string(), Path("to-folder.pdf").string(),
          Path("kept.pdf").string() + "/", std::string()}) {
        EXPECT_FALSE(SaveFileWhole(path, kNew)) << path;
        EXPECT_EQ(Contents(), before) << path;
    }
}

TEST_F(SaveFileWholeTest, AFileTheUserMayNotWriteIsNotReplacedBehindItsBack) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    Write("read-only.pdf", "old");
    fs::permissions(Path("read-only.pdf"), fs::perms(0444));
    EXPECT_FALSE(SaveFileWhole(Path("read-only.pdf").string(), kNew));
    EXPECT_EQ(Contents(), std::set<std::string>{"read-only.pdf: old"});
}

}  // namespace
}  // namespace quotexa
