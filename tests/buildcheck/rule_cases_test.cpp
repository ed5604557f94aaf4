// The five rules of the build check on real model texts (the demo catalogue's
// and the makers' own), one table of cases per rule, with the shipped rules
// file; then the promise that a part without a word the rules know never
// gives 问题 or 注意, and the verdict line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "buildcheck/build_check.h"

namespace quotexa {
namespace {

using CC = ComponentCategory;
using Level = std::optional<FindingLevel>;
// kNothing means a case expects no finding at all between its two categories; each other constant
// names the single level expected.
constexpr Level kNothing = std::nullopt;
constexpr Level kProblem = FindingLevel::Problem;
constexpr Level kCaveat = FindingLevel::Caveat;
constexpr Level kUnknown = FindingLevel::Unknown;

// One case: the platform text given to CheckBuild, the quote rows, and the ordered category pair
// whose finding is checked.
struct RuleCase {
    const char* what;
    const char* platform;
    std::vector<QuoteRow> rows;
    CC first;
    CC second;
    Level level;  // the finding between first and second; nothing: none
};

// Names each case in gtest output by its description.
void PrintTo(const RuleCase& rule, std::ostream* out) {
    *out << rule.what;
}

// The load runs once per test program. The EXPECT runs on every call, so each test reports a
// failed load.
const BuildRules& ShippedRules() {
    static const BuildRulesLoad load = LoadBuildRules(QUOTEXA_RULES_FILE);
    EXPECT_TRUE(load.rules) << load.message;
    // When the load failed, default rules let the cases still run and each show its own mismatch.
    static const BuildRules rules = load.rules ? *load.rules : BuildRules{};
    return rules;
}

class RuleCases : public testing::TestWithParam<RuleCase> {};

// Only findings for exactly (first, second), in that order, are looked at. With kNothing none may
// exist. Otherwise exactly one must exist, at the expected level, and its text must contain the
// model of every row in either category.
TEST_P(RuleCases, GiveTheirFindingNamingBothParts) {
    const RuleCase& rule = GetParam();
    const BuildCheckResult result = CheckBuild(ShippedRules(), rule.rows, rule.platform);
    std::vector<const Finding*> between;
    for (const Finding& finding : result.findings) {
        if (finding.first == rule.first && finding.second == rule.second)
            between.push_back(&finding);
    }
    if (!rule.level) {
        // gtest evaluates a streamed message only when the expectation fails, so front() is
        // reached only when a finding exists.
        EXPECT_TRUE(between.empty()) << between.front()->text;
        return;
    }
    ASSERT_EQ(between.size(), 1u);
    EXPECT_EQ(between.front()->level, *rule.level) << between.front()->text;
    for (const QuoteRow& row : rule.rows) {
        if (row.category == rule.first || row.category == rule.second) {
            EXPECT_NE(between.front()->text.find(row.model), std::string::npos)
                << between.front()->text << " does not name " << row.model;
        }
    }
}

// Builds quote rows in the order the check takes them: model, then two flag columns. A board gets
// flags named integrated and connector, connector defaulting to "a"; a CPU gets a graphics flag;
// other parts get empty flags.
QuoteRow Board(const char* model, const char* integrated = "", const char* connector = "a") {
    return {CC::Motherboard, model, integrated, connector};
}
QuoteRow Cpu(const char* model, const char* graphics = "") {
    return {CC::Cpu, model, graphics, ""};
}
QuoteRow Memory(const char* model) {
    return {CC::Memory, model, "", ""};
}
QuoteRow Card(const char* model) {
    return {CC::GraphicsCard, model, "", ""};
}
QuoteRow Supply(const char* model) {
    return {CC::PowerSupply, model, "", ""};
}
QuoteRow Case(const char* model) {
    return {CC::Case, model, "", ""};
}
QuoteRow Cooler(const char* model) {
    return {CC::Cooler, model, "", ""};
}

// Memory rules. On AM4 and AM5 the platform alone fixes the generation, so a wrong module is a 问题;
// on LGA1700 the board's name must say D4, /D4 or DDR4, or the answer is 未知. A series number such
// as D35 must not read as D5. A laptop or SO-DIMM module is a 问题, but only 未知 on a thin mini-ITX
// board. A module without a generation, no platform, or a board name against its platform gives
// 未知. Without a board there is no finding.
INSTANTIATE_TEST_SUITE_P(
    Memory, RuleCases,
    testing::Values(
        RuleCase{"DDR5 on an AM4 board",
                 "AMD AM4",
                 {Board("B550M AORUS ELITE"), Memory("FURY Beast DDR5 6000 16G")},
                 CC::Memory,
                 CC::Motherboard,
                 kProblem},
        RuleCase{"DDR4 on an AM5 board",
                 "AMD AM5",
                 {Board("TUF GAMING B650-PLUS WIFI"), Memory("FURY Beast DDR4 3200 16G")},
                 CC::Memory,
                 CC::Motherboard,
                 kProblem},
        RuleCase{"DDR5 on an AM5 board",
                 "AMD AM5",
                 {Board("TUF GAMING B650-PLUS WIFI"), Memory("幻锋戟 DDR5 6000 32G(16G×2)")},
                 CC::Memory,
                 CC::Motherboard,
                 kNothing},
        RuleCase{"an LGA1700 board whose name does not say",
                 "Intel LGA1700",
                 {Board("B760M AORUS ELITE"), Memory("FURY Beast DDR5 6000 16G")},
                 CC::Memory,
                 CC::Motherboard,
                 kUnknown},
        RuleCase{"an LGA1700 board named D4 with DDR5",
                 "Intel LGA1700",
                 {Board("TUF GAMING B760M-PLUS WIFI D4"), Memory("幻锋戟 DDR5 6000 32G(16G×2)")},
                 CC::Memory,
                 CC::Motherboard,
                 kProblem},
        RuleCase{"an LGA1700 board named /D4 with DDR5",
                 "Intel LGA1700",
                 {Board("B760M Pro RS/D4"), Memory("FURY Beast DDR5 6000 16G")},
                 CC::Memory,
                 CC::Motherboard,
                 kProblem},
        RuleCase{"an LGA1700 board named DDR4 with DDR4",
                 "Intel LGA1700",
                 {Board("B760M DS3H DDR4"), Memory("FURY Beast DDR4 3200 8G")},
                 CC::Memory,
                 CC::Motherboard,
                 kNothing},
        RuleCase{"D35 is a series, not D5",
                 "AMD AM5",
                 {Board("B650M Pro RS"), Memory("XPG 威龙 D35 DDR4 3200 16G")},
                 CC::Memory,
                 CC::Motherboard,
                 kProblem},
        RuleCase{"a laptop module of the right generation",
                 "AMD AM4",
                 {Board("B550M AORUS ELITE"), Memory("DDR4 3200 8G 笔记本内存")},
                 CC::Memory,
                 CC::Motherboard,
                 kProblem},
        RuleCase{"an SO-DIMM module",
                 "AMD AM5",
                 {Board("B650M AORUS ELITE"), Memory("FURY Impact DDR5 5600 16G SO-DIMM")},
                 CC::Memory,
                 CC::Motherboard,
                 kProblem},
        RuleCase{"a laptop module on a thin mini-ITX board",
                 "Intel LGA1700",
                 {Board("H610TM-ITX"), Memory("DDR4 3200 8G 笔记本内存")},
                 CC::Memory,
                 CC::Motherboard,
                 kUnknown},
        RuleCase{"a module that does not say its generation",
                 "AMD AM5",
                 {Board("B650M AORUS ELITE"), Memory("FURY Beast 16G")},
                 CC::Memory,
                 CC::Motherboard,
                 kUnknown},
        RuleCase{"no platform picked",
                 "",
                 {Board("B650M AORUS ELITE"), Memory("FURY Beast DDR4 3200 8G")},
                 CC::Memory,
                 CC::Motherboard,
                 kUnknown},
        RuleCase{"a board whose name contradicts its platform",
                 "AMD AM5",
                 {Board("B650M DDR4"), Memory("FURY Beast DDR4 3200 8G")},
                 CC::Memory,
                 CC::Motherboard,
                 kUnknown},
        RuleCase{"no board in the quote",
                 "AMD AM5",
                 {Memory("FURY Beast DDR4 3200 8G")},
                 CC::Memory,
                 CC::Motherboard,
                 kNothing}));

// Display rules between CPU and card. A CPU whose name shows no graphics (F, KF, or an AM4 part
// without G) and no card is a 问题, and a card removes it. A name and flag that disagree, a flag
// other than "a" or "A", an unknown platform, or a number that says nothing give 未知. Between board
// and CPU, a board output flag of "" or "?" gives 未知, and flags are compared without case.
INSTANTIATE_TEST_SUITE_P(
    Display, RuleCases,
    testing::Values(RuleCase{"an F CPU and no card",
                             "Intel LGA1700",
                             {Cpu("酷睿 i5-12400F 盒装")},
                             CC::Cpu,
                             CC::GraphicsCard,
                             kProblem},
                    RuleCase{"an F CPU with a card",
                             "Intel LGA1700",
                             {Cpu("酷睿 i5-12400F 盒装"), Card("DUAL GeForce RTX 4060 O8G")},
                             CC::Cpu,
                             CC::GraphicsCard,
                             kNothing},
                    RuleCase{"a KF CPU of LGA1851 and no card",
                             "Intel LGA1851",
                             {Cpu("酷睿Ultra 5 245KF 散片")},
                             CC::Cpu,
                             CC::GraphicsCard,
                             kProblem},
                    RuleCase{"an AM4 CPU without G and no card",
                             "AMD AM4",
                             {Cpu("锐龙5 5600 盒装")},
                             CC::Cpu,
                             CC::GraphicsCard,
                             kProblem},
                    RuleCase{"an AM4 G CPU on a board with outputs",
                             "AMD AM4",
                             {Cpu("锐龙5 5600G 盒装", "a"), Board("PRIME A520M-A", "a", "a")},
                             CC::Cpu,
                             CC::GraphicsCard,
                             kNothing},
                    RuleCase{"an AM5 X3D CPU has graphics",
                             "AMD AM5",
                             {Cpu("锐龙7 7800X3D 盒装", "a"), Board("B650M AORUS ELITE", "", "a")},
                             CC::Motherboard,
                             CC::Cpu,
                             kNothing},
                    // An empty flag is also a cell nobody filled in: every
                    // such board of the demo catalogue has outputs.
                    RuleCase{"graphics on a board the catalogue leaves without an output flag",
                             "AMD AM5",
                             {Cpu("锐龙5 7600 盒装", "a"), Board("X670E Steel Legend", "", "")},
                             CC::Motherboard,
                             CC::Cpu,
                             kUnknown},
                    RuleCase{"a board flag nobody can read",
                             "AMD AM5",
                             {Cpu("锐龙5 7600 盒装", "a"), Board("X670E Steel Legend", "", "?")},
                             CC::Motherboard,
                             CC::Cpu,
                             kUnknown},
                    RuleCase{"flags in capitals",
                             "Intel LGA1700",
                             {Cpu("酷睿 i3-13100 盒装", "A"), Board("PRIME H610M-A", "A", "")},
                             CC::Motherboard,
                             CC::Cpu,
                             kNothing},
                    RuleCase{"name without graphics, flag with",
                             "Intel LGA1700",
                             {Cpu("酷睿 i5-12400F 盒装", "a")},
                             CC::Cpu,
                             CC::GraphicsCard,
                             kUnknown},
                    RuleCase{"name with graphics, flag without",
                             "AMD AM5",
                             {Cpu("锐龙5 8600G 盒装", "")},
                             CC::Cpu,
                             CC::GraphicsCard,
                             kUnknown},
                    RuleCase{"an unclear CPU flag",
                             "Intel LGA1700",
                             {Cpu("酷睿 i5-12400F 盒装", "n")},
                             CC::Cpu,
                             CC::GraphicsCard,
                             kUnknown},
                    RuleCase{"a platform the rules do not know",
                             "Intel LGA1200",
                             {Cpu("酷睿 i5-11400F 盒装")},
                             CC::Cpu,
                             CC::GraphicsCard,
                             kUnknown},
                    RuleCase{"a CPU whose number says nothing",
                             "Intel LGA1700",
                             {Cpu("酷睿 i5 盒装")},
                             CC::Cpu,
                             CC::GraphicsCard,
                             kUnknown}));

// Cooler rules, judged from the packing word. A boxed KF, a tray (散片) CPU and a boxed 5700X get
// 注意. A boxed non-K and a boxed 5600X get no finding. A boxed 7500F or a name with no packing word
// gives 未知. A cooler row in the quote removes the finding.
INSTANTIATE_TEST_SUITE_P(
    Cooler, RuleCases,
    testing::Values(
        RuleCase{"a boxed KF",
                 "Intel LGA1700",
                 {Cpu("酷睿 i5-14600KF 盒装")},
                 CC::Cpu,
                 CC::Cooler,
                 kCaveat},
        RuleCase{"a boxed non-K",
                 "Intel LGA1700",
                 {Cpu("酷睿 i5-12400 盒装", "a")},
                 CC::Cpu,
                 CC::Cooler,
                 kNothing},
        RuleCase{
            "a tray CPU", "AMD AM5", {Cpu("锐龙5 7600 散片", "a")}, CC::Cpu, CC::Cooler, kCaveat},
        RuleCase{"a boxed AM4 5700X",
                 "AMD AM4",
                 {Cpu("锐龙7 5700X 盒装")},
                 CC::Cpu,
                 CC::Cooler,
                 kCaveat},
        RuleCase{"a boxed AM4 5600X has its Wraith",
                 "AMD AM4",
                 {Cpu("锐龙5 5600X 盒装")},
                 CC::Cpu,
                 CC::Cooler,
                 kNothing},
        RuleCase{
            "a boxed 7500F", "AMD AM5", {Cpu("锐龙5 7500F 盒装")}, CC::Cpu, CC::Cooler, kUnknown},
        RuleCase{"no word for the packing",
                 "Intel LGA1700",
                 {Cpu("酷睿 i5-12400")},
                 CC::Cpu,
                 CC::Cooler,
                 kUnknown},
        RuleCase{"a cooler in the quote",
                 "AMD AM5",
                 {Cpu("锐龙7 9800X3D 盒装", "a"), Cooler("AK620 双塔风冷")},
                 CC::Cpu,
                 CC::Cooler,
                 kNothing}));

// Power rules, with the same draw, headroom and maker's-advice steps as the demo truth. A figure
// with W counts whether or not 额定 precedes it, and 额定 wins over a peak beside it; a peak alone or
// bare digits (750 in GX-750) give 未知. Card names match whole, so a 4070 Ti SUPER is not a 4070,
// and a 3050 without its memory size is 未知. Without a card the finding is supply–CPU. An unlisted
// card or CPU is 未知, and without a CPU there is no supply–card finding.
INSTANTIATE_TEST_SUITE_P(
    Power, RuleCases,
    testing::Values(
        RuleCase{"500 W for a 14900K and a 4080 SUPER",
                 "Intel LGA1700",
                 {Cpu("酷睿 i9-14900K 盒装", "a"), Card("ROG STRIX GeForce RTX 4080 SUPER O16G"),
                  Supply("冷静王钻石版 额定500W")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kProblem},
        RuleCase{"650 W for them: above the draw, below the headroom",
                 "Intel LGA1700",
                 {Cpu("酷睿 i9-14900K 盒装", "a"), Card("ROG STRIX GeForce RTX 4080 SUPER O16G"),
                  Supply("G6 额定650W 金牌")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kCaveat},
        RuleCase{"850 W for them",
                 "Intel LGA1700",
                 {Cpu("酷睿 i9-14900K 盒装", "a"), Card("ROG STRIX GeForce RTX 4080 SUPER O16G"),
                  Supply("MVP K850 金牌全模组 850W")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kNothing},
        RuleCase{"a 4070 Ti SUPER is no 4070",
                 "Intel LGA1700",
                 {Cpu("酷睿 i7-14700K 盒装", "a"), Card("VENTUS 3X GeForce RTX 4070 Ti SUPER 16G"),
                  Supply("大师 额定600W")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kProblem},
        RuleCase{"below the card maker's advice only",
                 "AMD AM5",
                 {Cpu("锐龙5 7600 盒装", "a"), Card("Radeon RX 7800 XT 16G 超白金"),
                  Supply("MVP K650 金牌全模组 650W")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kCaveat},
        RuleCase{"the rated figure beside the peak",
                 "Intel LGA1700",
                 {Cpu("酷睿 i5-13400F 盒装"), Card("魔鹰 GeForce RTX 4070 SUPER 12G"),
                  Supply("HOPE-6000DS 额定500W 峰值600W")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kCaveat},
        RuleCase{"only a peak figure",
                 "Intel LGA1700",
                 {Cpu("酷睿 i5-13400F 盒装"), Card("魔鹰 GeForce RTX 4070 SUPER 12G"),
                  Supply("GP600G 黑金版 峰值600W")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kUnknown},
        RuleCase{"bare digits",
                 "Intel LGA1700",
                 {Cpu("酷睿 i5-13400F 盒装"), Card("魔鹰 GeForce RTX 4070 SUPER 12G"),
                  Supply("FOCUS GX-750 金牌全模组")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kUnknown},
        RuleCase{"no card: the CPU alone",
                 "Intel LGA1700",
                 {Cpu("酷睿 i3-12100F 盒装"), Supply("HOPE-5500ZK 额定450W")},
                 CC::PowerSupply,
                 CC::Cpu,
                 kNothing},
        RuleCase{
            "an RTX 3050 6G and 300 W: below 1.3 x the draw",
            "AMD AM4",
            {Cpu("锐龙5 5600 盒装"), Card("GeForce RTX 3050 6G 毁灭者"), Supply("航嘉 额定300W")},
            CC::PowerSupply,
            CC::GraphicsCard,
            kCaveat},
        RuleCase{"an RTX 3050 6G and 450 W",
                 "AMD AM4",
                 {Cpu("锐龙5 5600 盒装"), Card("GeForce RTX 3050 6G 毁灭者"),
                  Supply("HOPE-5500ZK 额定450W")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kNothing},
        RuleCase{"an RTX 3050 whose memory is not named",
                 "AMD AM4",
                 {Cpu("锐龙5 5600 盒装"), Card("GeForce RTX 3050 毁灭者"), Supply("航嘉 额定300W")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kUnknown},
        RuleCase{"a card the rules do not know",
                 "Intel LGA1700",
                 {Cpu("酷睿 i5-13400F 盒装"), Card("GeForce RTX 5090 32G"),
                  Supply("MVP K850 金牌全模组 850W")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kUnknown},
        RuleCase{"a CPU the power table does not list",
                 "Intel LGA1700",
                 {Cpu("酷睿 i3-12300 盒装", "a"), Supply("MVP K850 金牌全模组 850W")},
                 CC::PowerSupply,
                 CC::Cpu,
                 kUnknown},
        RuleCase{"no CPU in the quote",
                 "Intel LGA1700",
                 {Card("魔鹰 GeForce RTX 4070 SUPER 12G"), Supply("冷静王钻石版 额定500W")},
                 CC::PowerSupply,
                 CC::GraphicsCard,
                 kNothing}));

// Case rules compare the sizes named by the case and by the board. An ITX case with a micro-ATX
// board is a 问题, and matching sizes give nothing. A board with no stated size, a board named both
// M and ITX, or a case with no stated size gives 未知.
INSTANTIATE_TEST_SUITE_P(
    Case, RuleCases,
    testing::Values(RuleCase{"an ITX case and a micro-ATX board",
                             "AMD AM5",
                             {Case("C6 ITX"), Board("B650M AORUS ELITE")},
                             CC::Case,
                             CC::Motherboard,
                             kProblem},
                    RuleCase{"an ITX case and an ITX board",
                             "AMD AM5",
                             {Case("C6 ITX"), Board("B650I AORUS ULTRA")},
                             CC::Case,
                             CC::Motherboard,
                             kNothing},
                    RuleCase{"a micro-ATX case and a micro-ATX board",
                             "AMD AM5",
                             {Case("A3-mATX"), Board("B650M AORUS ELITE")},
                             CC::Case,
                             CC::Motherboard,
                             kNothing},
                    RuleCase{"a micro-ATX case and a board of no stated size",
                             "AMD AM5",
                             {Case("A3-mATX"), Board("TUF GAMING B650-PLUS WIFI")},
                             CC::Case,
                             CC::Motherboard,
                             kUnknown},
                    RuleCase{"an ITX case and a board named both ways",
                             "Intel LGA1700",
                             {Case("C6 ITX"), Board("B760M-ITX/D4 WiFi")},
                             CC::Case,
                             CC::Motherboard,
                             kUnknown},
                    RuleCase{"a case of no stated size",
                             "AMD AM5",
                             {Case("MasterBox TD500 Mesh V2"), Board("B650M AORUS ELITE")},
                             CC::Case,
                             CC::Motherboard,
                             kUnknown}));

// A text of no word the rules know, in the place of each part of a full real
// quote: every finding about that part is 未知 (or there is none). The board
// is tried on a platform that takes two memory generations: on AM5 the
// platform's name alone says DDR5, whatever the board is called.
TEST(UnrecognisedParts, NeverGiveAProblemOrACaveat) {
    // The hard-disk row is never replaced, so every variant keeps a part no rule judges.
    const std::vector<QuoteRow> quote = {Board("B650M AORUS ELITE", "a", "a"),
                                         Cpu("锐龙7 7800X3D 散片", "a"),
                                         Memory("FURY Beast DDR4 3200 8G"),
                                         Card("ROG STRIX GeForce RTX 4080 SUPER O16G"),
                                         Supply("冷静王钻石版 额定500W"),
                                         Case("C6 ITX"),
                                         {CC::HardDisk, "990 PRO 2TB NVMe固态", "", ""}};
    // Each pass replaces one category's model with a text of no known word.
    for (const CC category :
         {CC::Motherboard, CC::Cpu, CC::Memory, CC::GraphicsCard, CC::PowerSupply, CC::Case}) {
        std::vector<QuoteRow> rows = quote;
        for (QuoteRow& row : rows) {
            if (row.category == category) row.model = "星辰 旗舰款 Pro";
        }
        const BuildCheckResult result = CheckBuild(
            ShippedRules(), rows, category == CC::Motherboard ? "Intel LGA1700" : "AMD AM5");
        for (const Finding& finding : result.findings) {
            // Findings that do not touch the replaced part may keep any level, such as the case
            // against the board when the CPU is replaced.
            if (finding.first != category && finding.second != category) continue;
            EXPECT_EQ(finding.level, FindingLevel::Unknown) << finding.text;
        }
    }
    // The same quote as it is has a finding of each kind, so the loop above
    // looked at rules that speak.
    const BuildCheckResult whole = CheckBuild(ShippedRules(), quote, "AMD AM5");
    // When there are 问题 the verdict counts only those, so this quote's 注意 do not show in the text.
    EXPECT_EQ(VerdictOf(&whole).text, "3 项问题");
}

TEST(Verdict, CountsProblemsBeforeCaveatsAndSaysWhenNothingWasChecked) {
    const BuildRules& rules = ShippedRules();
    const std::vector<QuoteRow> empty;
    // A quote of only a monitor gets no finding from any rule and reads 未检查, the same as an empty
    // quote.
    const std::vector<QuoteRow> onlyMonitor = {{CC::Monitor, "U2424H 23.8英寸 IPS 120Hz", "", ""}};
    const std::vector<QuoteRow> passed = {Board("B650M AORUS ELITE", "", "a"),
                                          Cpu("锐龙5 7600 盒装", "a"),
                                          Memory("FURY Beast DDR5 6000 16G")};
    // The only finding here is 未知, since the module gives no generation, yet the verdict is 通过.
    const std::vector<QuoteRow> unknownOnly = {Board("B650M AORUS ELITE", "", "a"),
                                               Memory("FURY Beast 16G")};
    // Expected to give two 注意 and no 问题.
    const std::vector<QuoteRow> twoCaveats = {Cpu("锐龙7 7800X3D 散片", "a"),
                                              Card("Radeon RX 7800 XT 16G 超白金"),
                                              Supply("MVP K650 金牌全模组 650W")};
    // Expected to give one 问题 and at least one 注意; the text names only the 问题.
    const std::vector<QuoteRow> problemAndCaveat = {Cpu("锐龙5 7500F 散片"),
                                                    Supply("MVP K650 金牌全模组 650W")};
    struct {
        const std::vector<QuoteRow>* rows;
        VerdictLevel level;
        const char* text;
    } const cases[] = {{&empty, VerdictLevel::NotChecked, "未检查"},
                       {&onlyMonitor, VerdictLevel::NotChecked, "未检查"},
                       {&passed, VerdictLevel::Passed, "通过"},
                       {&unknownOnly, VerdictLevel::Passed, "通过"},
                       {&twoCaveats, VerdictLevel::Caveats, "2 项注意"},
                       {&problemAndCaveat, VerdictLevel::Problems, "1 项问题"}};
    // Every verdict case runs on the AM5 platform.
    for (const auto& c : cases) {
        const BuildCheckResult result = CheckBuild(rules, *c.rows, "AMD AM5");
        const Verdict verdict = VerdictOf(&result);
        EXPECT_EQ(verdict.level, c.level) << c.text;
        EXPECT_EQ(verdict.text, c.text);
    }
    // A null result also reads 未检查.
    EXPECT_EQ(VerdictOf(nullptr).text, "未检查");
}

}  // namespace
}  // namespace quotexa
