// The build check over every combination of the demo catalogue that a rule
// can judge, against the hand-labelled answers of demo_truth.txt: board ×
// memory, board × CPU (no card), CPU without a cooler, CPU × card (or none)
// × power supply. The check must never call a combination a 问题 that is not
// one; its precision and recall for 注意 and its coverage (the share of
// combinations it does not leave 未知) are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "buildcheck/build_check.h"
#include "demo_catalogue.h"

namespace quotexa {
namespace {

using CC = ComponentCategory;

// Ordered from most to least severe, so std::min over answers keeps the most severe; CheckAnswer
// relies on this order.
enum class Answer { Problem, Caveat, Unknown, Pass };

std::string_view AnswerText(Answer answer) {
    switch (answer) {
        case Answer::Problem:
            return "问题";
        case Answer::Caveat:
            return "注意";
        case Answer::Unknown:
            return "未知";
        case Answer::Pass:
            return "通过";
    }
    return "";
}

// Strips leading and trailing spaces only, not tabs; a text of nothing but spaces gives "".
std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// kind -> model -> fact -> value
struct Truth {
    // Truth-file rows keyed by kind, then model, then fact name. allowanceWatts stays -1 and
    // headroom stays 0 until a "standard" row is read.
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> parts;
    int allowanceWatts = -1;
    double headroom = 0;

    // Returns the facts of one labelled part, or null when the kind or the model has no row.
    const std::map<std::string, std::string>* Facts(const std::string& kind,
                                                    const std::string& model) const {
        const auto ofKind = parts.find(kind);
        if (ofKind == parts.end()) return nullptr;
        const auto found = ofKind->second.find(model);
        return found == ofKind->second.end() ? nullptr : &found->second;
    }
};

// Each line loses everything from '#' on and its outer spaces, then is split on '|'. The first
// field is the kind, the second the model, and every later field of the form key=value becomes a
// fact. For example, "psu | X | rated=500 # note" gives parts["psu"]["X"]["rated"] = "500".
Truth ReadTruth(const std::string& path) {
    Truth truth;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        std::vector<std::string> fields;
        for (std::size_t at = 0;;) {
            const std::size_t bar = line.find('|', at);
            // With no further '|', bar is npos and substr takes the rest of the line; the break
            // after the push keeps that last field.
            fields.push_back(Trim(line.substr(at, bar - at)));
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        std::map<std::string, std::string> facts;
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const std::size_t equals = fields[i].find('=');
            if (equals != std::string::npos) {
                facts[fields[i].substr(0, equals)] = fields[i].substr(equals + 1);
            }
        }
        // stoi and stod throw when the "standard" row lacks a fact, because operator[] then yields
        // "".
        if (fields[0] == "standard") {
            truth.allowanceWatts = std::stoi(facts["allowance_watts"]);
            truth.headroom = std::stod(facts["headroom"]);
        } else if (fields.size() >= 2) {
            truth.parts[fields[0]][fields[1]] = std::move(facts);
        }
    }
    return truth;
}

// The most severe finding between the given pairs of categories.
Answer CheckAnswer(const BuildCheckResult& result, std::initializer_list<std::pair<CC, CC>> pairs) {
    Answer answer = Answer::Pass;
    for (const Finding& finding : result.findings) {
        // Pairs are ordered, so a (Memory, Motherboard) finding does not match a (Motherboard,
        // Memory) pair.
        const bool counted = std::any_of(pairs.begin(), pairs.end(), [&finding](const auto& pair) {
            return finding.first == pair.first && finding.second == pair.second;
        });
        if (!counted) continue;
        // Any level other than Problem or Caveat counts as 未知. With no counted finding the answer
        // stays 通过; a Caveat and an Unknown together give Caveat.
        const Answer level = finding.level == FindingLevel::Problem  ? Answer::Problem
                             : finding.level == FindingLevel::Caveat ? Answer::Caveat
                                                                     : Answer::Unknown;
        answer = std::min(answer, level);
    }
    return answer;
}

// Counts one group's combinations by the pair (truth's answer, check's answer). It keeps up to ten
// false 问题 as examples for the failure message.
struct Tally {
    std::string name;
    std::map<std::pair<Answer, Answer>, int> counts;  // (truth, check) -> combinations
    std::vector<std::string> falseProblems;

    void Add(Answer truth, Answer check, const std::string& what) {
        ++counts[{truth, check}];
        if (check == Answer::Problem && truth != Answer::Problem && falseProblems.size() < 10) {
            falseProblems.push_back(what + ": truth " + std::string(AnswerText(truth)));
        }
    }
    // An empty truth or check matches every value: Count(nullopt, nullopt) is the group's total,
    // and Count(nullopt, Problem) is every 问题 the check gave.
    int Count(std::optional<Answer> truth, std::optional<Answer> check) const {
        int total = 0;
        for (const auto& [key, count] : counts) {
            if ((!truth || key.first == *truth) && (!check || key.second == *check)) total += count;
        }
        return total;
    }
    // False 问题 are those the check called 问题 where the truth says anything else.
    int FalseProblems() const {
        return Count(std::nullopt, Answer::Problem) - Count(Answer::Problem, Answer::Problem);
    }
    // Merges only the counts; the false-问题 examples stay with their own group.
    void Merge(const Tally& other) {
        for (const auto& [key, count] : other.counts) counts[key] += count;
    }
};

// Gives "-" for an empty whole instead of dividing by zero; 3 of 8 prints "37.5 %".
std::string Percent(int part, int whole) {
    if (whole == 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100.0 * part / whole);
    return text;
}

void Print(const Tally& tally) {
    const int all = tally.Count(std::nullopt, std::nullopt);
    const int caveats = tally.Count(std::nullopt, Answer::Caveat);
    const int caveatsOnUnknownTruth = tally.Count(Answer::Unknown, Answer::Caveat);
    const int rightCaveats = tally.Count(Answer::Caveat, Answer::Caveat);
    const int truthCaveats = tally.Count(Answer::Caveat, std::nullopt);
    const int truthProblems = tally.Count(Answer::Problem, std::nullopt);
    std::printf(
        "build check against the truth, %s: %d combinations; coverage %s (not 未知); 问题 %d, "
        "false %d, "
        "recall %s; 注意 %d, precision %s (%d where the truth is 未知 left out), recall %s\n",
        tally.name.c_str(), all,
        Percent(all - tally.Count(std::nullopt, Answer::Unknown), all).c_str(),
        tally.Count(std::nullopt, Answer::Problem), tally.FalseProblems(),
        Percent(tally.Count(Answer::Problem, Answer::Problem), truthProblems).c_str(), caveats,
        Percent(rightCaveats, caveats - caveatsOnUnknownTruth).c_str(), caveatsOnUnknownTruth,
        Percent(rightCaveats, truthCaveats).c_str());
}

class DemoTruth : public testing::Test {
protected:
    // Rules, catalogue and truth are read once for the whole suite and freed in TearDownTestSuite.
    // The tests read them only through these static pointers.
    static void SetUpTestSuite() {
        const BuildRulesLoad load = LoadBuildRules(QUOTEXA_RULES_FILE);
        ASSERT_TRUE(load.rules) << load.message;
        rules_ = new BuildRules(*load.rules);
        catalogue_ = new test::DemoCatalogue(test::ReadDemoCatalogue(QUOTEXA_DEMO_CATALOGUE));
        truth_ = new Truth(ReadTruth(QUOTEXA_DEMO_TRUTH));
    }
    static void TearDownTestSuite() {
        delete rules_;
        delete catalogue_;
        delete truth_;
    }

    // Pointers into the shared catalogue, in file order, valid until TearDownTestSuite.
    static std::vector<const test::CatalogueProduct*> Products(std::string_view sort) {
        std::vector<const test::CatalogueProduct*> found;
        for (const auto& product : catalogue_->products) {
            if (product.sort == sort) found.push_back(&product);
        }
        return found;
    }

    // The flags in the order of the category's extra list columns.
    static QuoteRow Row(CC category, const test::CatalogueProduct& product) {
        // A board passes its zbjx and xkjk flags, a CPU its cpujx flag and an empty second flag,
        // and any other category two empty flags.
        if (category == CC::Motherboard)
            return {category, product.model, product.zbjx, product.xkjk};
        if (category == CC::Cpu) return {category, product.model, product.cpujx, ""};
        return {category, product.model, "", ""};
    }

    static const std::map<std::string, std::string>& Facts(const std::string& kind,
                                                           const test::CatalogueProduct& product) {
        // The shared empty map stands in for an unlabelled part, so a caller's .at() throws
        // std::out_of_range rather than dereferencing null.
        static const std::map<std::string, std::string> none;
        const auto* facts = truth_->Facts(kind, product.model);
        return facts == nullptr ? none : *facts;
    }

    static BuildRules* rules_;
    static test::DemoCatalogue* catalogue_;
    static Truth* truth_;
};

BuildRules* DemoTruth::rules_ = nullptr;
test::DemoCatalogue* DemoTruth::catalogue_ = nullptr;
Truth* DemoTruth::truth_ = nullptr;

// The truth file speaks of exactly the demo catalogue's parts, so a changed
// catalogue cannot leave combinations unjudged or answers stale.
TEST_F(DemoTruth, LabelsEveryBoardMemoryCpuCardAndSupplyOfTheCatalogue) {
    // Maps the catalogue's category codes to the truth file's kinds.
    const std::map<std::string, std::string> kinds = {
        {"zb", "board"}, {"nc", "memory"}, {"cpu", "cpu"}, {"xk", "card"}, {"dy", "psu"}};
    ASSERT_EQ(catalogue_->platforms.size(), 4u);
    std::size_t labelled = 0;
    for (const auto& [sort, kind] : kinds) {
        const auto products = Products(sort);
        EXPECT_FALSE(products.empty()) << sort;
        for (const auto* product : products) {
            EXPECT_NE(truth_->Facts(kind, product->model), nullptr)
                << kind << " without an answer: " << product->model;
        }
        // operator[] adds an empty kind the truth lacks, so the size check fails instead of
        // crashing. Equal sizes plus a label for every product mean each kind's labels are exactly
        // the catalogue's models, as long as a kind's models are distinct.
        labelled += truth_->parts[kind].size();
        EXPECT_EQ(truth_->parts[kind].size(), products.size()) << kind;
    }
    // Only the sum, 257 labelled parts, is checked here.
    EXPECT_EQ(labelled, 112u + 30u + 58u + 35u + 22u);
    EXPECT_EQ(truth_->allowanceWatts, 75);
}

TEST_F(DemoTruth, NoCombinationIsCalledAProblemThatIsNone) {
    Tally memory{"board_x_memory", {}, {}};
    Tally display{"board_x_cpu", {}, {}};
    Tally cooler{"cpu_without_cooler", {}, {}};
    Tally power{"cpu_x_card_x_psu", {}, {}};

    // Every board needs a platform id that the platform map knows, or .at() throws.
    for (const auto* board : Products("zb")) {
        const std::string& platform = catalogue_->platforms.at(*board->platformId);
        const auto& boardFacts = Facts("board", *board);
        for (const auto* module : Products("nc")) {
            const auto& moduleFacts = Facts("memory", *module);
            Answer truth = Answer::Pass;
            // A laptop module is a 问题 on any board, and so is a generation the board is known not
            // to take. Otherwise any "?" makes the truth 未知. For example, board memory=DDR4 with
            // module generation=DDR5 is a 问题.
            const bool generationsDiffer = boardFacts.at("memory") != "?" &&
                                           boardFacts.at("memory") != moduleFacts.at("generation");
            if (moduleFacts.at("laptop") == "yes" || generationsDiffer) {
                truth = Answer::Problem;
            } else if (boardFacts.at("memory") == "?" || moduleFacts.at("laptop") == "?") {
                truth = Answer::Unknown;
            }
            const std::array rows = {Row(CC::Motherboard, *board), Row(CC::Memory, *module)};
            memory.Add(
                truth,
                CheckAnswer(CheckBuild(*rules_, rows, platform), {{CC::Memory, CC::Motherboard}}),
                board->model + " × " + module->model);
        }
        // CPUs are paired only with boards of their own platform. A CPU without graphics or a
        // board without display output is a 问题, and a board output of "?" is 未知. Findings of
        // either pair, CPU–card or board–CPU, count for this group.
        for (const auto* cpu : Products("cpu")) {
            if (cpu->platformId != board->platformId) continue;
            const auto& cpuFacts = Facts("cpu", *cpu);
            Answer truth = Answer::Pass;
            if (cpuFacts.at("graphics") == "no" || boardFacts.at("display") == "no") {
                truth = Answer::Problem;
            } else if (boardFacts.at("display") == "?") {
                truth = Answer::Unknown;
            }
            const std::array rows = {Row(CC::Motherboard, *board), Row(CC::Cpu, *cpu)};
            display.Add(truth,
                        CheckAnswer(CheckBuild(*rules_, rows, platform),
                                    {{CC::Cpu, CC::GraphicsCard}, {CC::Motherboard, CC::Cpu}}),
                        board->model + " × " + cpu->model);
        }
    }

    // A null pointer in the card list stands for a quote without a card; each use of `card` checks
    // it first.
    const auto* none = static_cast<const test::CatalogueProduct*>(nullptr);
    std::vector<const test::CatalogueProduct*> cards = Products("xk");
    cards.push_back(none);  // the quote without a card
    for (const auto* cpu : Products("cpu")) {
        const std::string& platform = catalogue_->platforms.at(*cpu->platformId);
        const auto& cpuFacts = Facts("cpu", *cpu);
        {
            // The cooler truth depends on the CPU alone: "no" is 注意, "yes" is 通过, anything else is
            // 未知. The quote holds only the CPU, so the check sees no cooler.
            const Answer truth = cpuFacts.at("cooler") == "no"    ? Answer::Caveat
                                 : cpuFacts.at("cooler") == "yes" ? Answer::Pass
                                                                  : Answer::Unknown;
            const std::array rows = {Row(CC::Cpu, *cpu)};
            cooler.Add(truth,
                       CheckAnswer(CheckBuild(*rules_, rows, platform), {{CC::Cpu, CC::Cooler}}),
                       cpu->model);
        }
        for (const auto* card : cards) {
            for (const auto* supply : Products("dy")) {
                const auto& supplyFacts = Facts("psu", *supply);
                // Draw is CPU watts plus card watts (0 without a card) plus the allowance. Below
                // the draw is a 问题, and below headroom × draw or the card maker's advised supply
                // is 注意. For example, 65 + 115 + 75 = 255 W: with headroom 1.3 a 300 W unit is
                // below 331.5 and gets 注意, while 450 W passes unless the card advises more.
                Answer truth = Answer::Unknown;
                if (supplyFacts.at("rated") != "?") {
                    const int rated = std::stoi(supplyFacts.at("rated"));
                    const int draw = std::stoi(cpuFacts.at("watts")) +
                                     (card ? std::stoi(Facts("card", *card).at("watts")) : 0) +
                                     truth_->allowanceWatts;
                    const int advised = card ? std::stoi(Facts("card", *card).at("psu")) : 0;
                    truth = rated < draw                                         ? Answer::Problem
                            : rated < truth_->headroom * draw || rated < advised ? Answer::Caveat
                                                                                 : Answer::Pass;
                }
                // The card row is added last, so the pairs that count are supply–CPU and
                // supply–card.
                std::vector<QuoteRow> rows = {Row(CC::Cpu, *cpu), Row(CC::PowerSupply, *supply)};
                if (card) rows.push_back(Row(CC::GraphicsCard, *card));
                power.Add(
                    truth,
                    CheckAnswer(CheckBuild(*rules_, rows, platform),
                                {{CC::PowerSupply, CC::Cpu}, {CC::PowerSupply, CC::GraphicsCard}}),
                    cpu->model + " × " + (card ? card->model : "no card") + " × " + supply->model);
            }
        }
    }

    // Each group is printed and merged into an overall tally. Each group must have zero false 问题,
    // and a failure lists up to ten examples.
    Tally all{"all", {}, {}};
    for (const Tally* tally : {&memory, &display, &cooler, &power}) {
        Print(*tally);
        all.Merge(*tally);
        EXPECT_EQ(tally->FalseProblems(), 0) << tally->name << ", for example:\n"
                                             << testing::PrintToString(tally->falseProblems);
    }
    Print(all);
    // Every board against every module gives 112 × 30; 1624 is the expected number of
    // same-platform board and CPU pairs.
    EXPECT_EQ(memory.Count(std::nullopt, std::nullopt), 112 * 30);
    EXPECT_EQ(display.Count(std::nullopt, std::nullopt), 1624);
}

}  // namespace
}  // namespace quotexa
