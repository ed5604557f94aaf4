// Reading a catalogue host list: servers in order, each with its own port or
// the settings page's.
#include "db/host_list.h"

#include <gtest/gtest.h>

namespace quotexa {
namespace {

struct HostListCase {
    const char* address;
    std::vector<CatalogueHost> hosts;
};

TEST(HostList, ServersInOrderWithTheirPortsOrTheDefault) {
    const HostListCase cases[] = {
        {"127.0.0.7:3306,127.0.0.8:3306", {{"127.0.0.7", 3306}, {"127.0.0.8", 3306}}},
        {"db1,db2:3307", {{"db1", 4000}, {"db2", 3307}}},
        {" db1 , ,db2 ,", {{"db1", 4000}, {"db2", 4000}}},
        {"[::1]:3310,[fe80::1]", {{"::1", 3310}, {"fe80::1", 4000}}},
        // A port that is no number stays part of the name, which then fails
        // to resolve as the typo would.
        {"db1:33o6,db2", {{"db1:33o6", 4000}, {"db2", 4000}}},
        {"db1:99999999999,db2", {{"db1:99999999999", 4000}, {"db2", 4000}}},
        {",", {}},
    };
    for (const HostListCase& c : cases) {
        EXPECT_EQ(ParseHostList(c.address, 4000), c.hosts) << c.address;
    }
    EXPECT_TRUE(IsHostList("a,b"));
    EXPECT_FALSE(IsHostList("catalogue.example.com"));
}

}  // namespace
}  // namespace quotexa
