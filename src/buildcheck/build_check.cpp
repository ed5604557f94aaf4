/*
 * Checks a quote's parts against BuildRules in pairs: memory with board, display output without a
 * graphics card, a CPU without a cooler, power supply against load, and case with board. Quote
 * indexes the rows by category and parses each model's words once, on first use. Checker runs the
 * five checks in a fixed order; each check adds findings that carry a level and two categories,
 * and it marks the result judged whenever both its parts are present, even if it finds nothing.
 * VerdictOf reduces a result to a level and a counted label, with problems outranking caveats.
 */
#include "buildcheck/build_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "buildcheck/part_reading.h"

namespace quotexa {

namespace {

using CC = ComponentCategory;

// These names are handed out unchanged by NeverChecked and appear in no check here.
constexpr std::array<std::string_view, 4> kNeverChecked = {"显卡长度", "散热器高度与水冷排位置",
                                                           "M.2 插槽与 SATA 共用", "BIOS 版本"};

// A part is named as its page is titled.
std::string_view PartName(CC category) {
    return Info(category).pageTitle;
}

// Out-of-range values fall through the switch and give an empty name.
std::string_view SizeName(FormFactor size) {
    switch (size) {
        case FormFactor::Itx:
            return "ITX";
        case FormFactor::MicroAtx:
            return "mATX";
        case FormFactor::Atx:
            return "ATX";
        case FormFactor::ExtendedAtx:
            return "E-ATX";
    }
    return "";
}

// The separator goes only between items, so {"a","b"} with " / " gives "a / b" and an empty list
// gives "".
std::string Join(const std::vector<std::string>& items, std::string_view between) {
    std::string joined;
    for (const std::string& item : items) {
        if (!joined.empty()) joined += between;
        joined += item;
    }
    return joined;
}

// The quote's parts by category, with their words read once.
class Quote {
public:
    // Only the first row of each category with a non-empty model counts; later duplicates and
    // unknown categories are skipped. Pointers into `rows` are kept, so the rows must outlive the
    // Quote.
    explicit Quote(std::span<const QuoteRow> rows) {
        for (const QuoteRow& row : rows) {
            const std::size_t index = RowIndex(row.category);
            if (index >= kCategoryCount || row.model.empty() || rows_[index] != nullptr) continue;
            rows_[index] = &row;
        }
    }

    bool Has(CC category) const { return rows_[RowIndex(category)] != nullptr; }
    // Requires Has(category); otherwise this dereferences a null pointer.
    const QuoteRow& Row(CC category) const { return *rows_[RowIndex(category)]; }

    // The cache is mutable so that const checks can fill it; a category's model is parsed at most
    // once.
    const ModelWords& Words(CC category) const {
        std::optional<ModelWords>& words = words_[RowIndex(category)];
        if (!words) words.emplace(Row(category).model);
        return *words;
    }

    // "主板“PRIME H610M-A”"
    std::string Name(CC category) const {
        return std::string(PartName(category)) + "“" + std::string(Row(category).model) + "”";
    }

private:
    std::array<const QuoteRow*, kCategoryCount> rows_{};
    mutable std::array<std::optional<ModelWords>, kCategoryCount> words_;
};

class Checker {
public:
    // platform_ is null when PlatformOf finds no rule for the name, and every check treats that as
    // an unknown platform.
    Checker(const BuildRules& rules, const Quote& quote, std::string_view platformName)
        : rules_(rules),
          quote_(quote),
          platformName_(platformName),
          platform_(PlatformOf(rules, platformName)) {}

    // Findings appear in this order. result_ is moved out, so Run is meant to be called once.
    BuildCheckResult Run() {
        CheckMemory();
        CheckDisplay();
        CheckCooler();
        CheckPower();
        CheckCase();
        return std::move(result_);
    }

private:
    void Say(FindingLevel level, CC first, CC second, std::string text) {
        result_.findings.push_back({level, first, second, std::move(text)});
    }

    // An empty name and an unrecognised name get different explanations in the messages.
    std::string PlatformText() const {
        return platformName_.empty() ? std::string("还没有选平台")
                                     : "不认识平台“" + std::string(platformName_) + "”";
    }

    std::optional<CpuModel> Cpu() const {
        if (platform_ == nullptr) return std::nullopt;
        return CpuModelOf(*platform_, quote_.Words(CC::Cpu));
    }

    // Looks up the CPU's model number in the platform's table; a CPU missing from the table gives
    // nothing.
    std::optional<int> CpuWatts() const {
        const std::optional<CpuModel> model = Cpu();
        if (!model) return std::nullopt;
        const auto found = platform_->cpuWatts.find(model->number);
        if (found == platform_->cpuWatts.end()) return std::nullopt;
        return found->second;
    }

    void CheckMemory() {
        if (!quote_.Has(CC::Memory) || !quote_.Has(CC::Motherboard)) return;
        // Set before any verdict, so an Unknown finding still counts as judged.
        result_.judgedAnything = true;
        const std::string memory = quote_.Name(CC::Memory);
        const std::string board = quote_.Name(CC::Motherboard);
        const ModelWords& memoryWords = quote_.Words(CC::Memory);
        const ModelWords& boardWords = quote_.Words(CC::Motherboard);
        // Laptop memory is handled alone: the check states the fit and returns without looking at
        // generations.
        if (HasAnyPhrase(memoryWords, rules_.laptopMemoryWords)) {
            // Thin mini-ITX and some small boards do take laptop modules.
            const bool mayTakeThem = HasAnyPhrase(boardWords, rules_.soDimmBoardWords) ||
                                     BoardFormFactorOf(rules_, boardWords) == FormFactor::Itx;
            if (mayTakeThem) {
                Say(FindingLevel::Unknown, CC::Memory, CC::Motherboard,
                    memory + "是笔记本内存，看不出" + board + "是否用笔记本内存条。");
            } else {
                Say(FindingLevel::Problem, CC::Memory, CC::Motherboard,
                    memory + "是笔记本内存，台式机" + board + "插不上。");
            }
            return;
        }
        const std::optional<std::string> generation = MemoryGenerationOf(rules_, memoryWords);
        if (!generation) {
            Say(FindingLevel::Unknown, CC::Memory, CC::Motherboard,
                memory + "的型号没写明内存代数，无法判断能否用在" + board + "上。");
            return;
        }
        // The board's generation is settled next. With no platform, the board text must name it;
        // with a platform, a named generation must be one the platform lists; with a silent board,
        // a single platform generation is taken, so a platform listing only DDR5 makes the board
        // DDR5; several generations leave it Unknown.
        std::optional<std::string> boardGeneration = MemoryGenerationOf(rules_, boardWords);
        if (platform_ == nullptr) {
            if (!boardGeneration) {
                Say(FindingLevel::Unknown, CC::Memory, CC::Motherboard,
                    board + "的型号没写明内存代数，" + PlatformText() + "，无法判断" + memory +
                        "能否用。");
                return;
            }
        } else if (boardGeneration) {
            if (std::find(platform_->memory.begin(), platform_->memory.end(), *boardGeneration) ==
                platform_->memory.end()) {
                Say(FindingLevel::Unknown, CC::Memory, CC::Motherboard,
                    board + "写的是 " + *boardGeneration + "，与平台不符，无法判断" + memory +
                        "能否用。");
                return;
            }
        } else if (platform_->memory.size() == 1) {
            boardGeneration = platform_->memory.front();
        } else {
            Say(FindingLevel::Unknown, CC::Memory, CC::Motherboard,
                board + "的型号没写明用 " + Join(platform_->memory, " 还是 ") + "，无法判断" +
                    memory + "能否用。");
            return;
        }
        // Matching generations add no finding.
        if (*generation != *boardGeneration) {
            Say(FindingLevel::Problem, CC::Memory, CC::Motherboard,
                memory + "是 " + *generation + "，" + board + "只能用 " + *boardGeneration +
                    " 内存。");
        }
    }

    // Runs only when a CPU is quoted without a graphics card; a card settles the display question.
    void CheckDisplay() {
        if (!quote_.Has(CC::Cpu) || quote_.Has(CC::GraphicsCard)) return;
        result_.judgedAnything = true;
        const std::string cpu = quote_.Name(CC::Cpu);
        if (platform_ == nullptr || !platform_->graphicsFromCpu) {
            Say(FindingLevel::Unknown, CC::Cpu, CC::GraphicsCard,
                "报价里没有显卡，" + PlatformText() + "，无法判断" + cpu + "能否出图。");
            return;
        }
        const std::optional<CpuModel> model = Cpu();
        // Two sources must agree: the rules' reading of the CPU name and the catalogue's first
        // flag on the CPU row. Either unclear, or the two disagreeing, gives Unknown.
        const Tristate byName = model ? CpuHasGraphics(*platform_, *model) : Tristate::Unknown;
        const FlagState byFlag = ReadFlag(quote_.Row(CC::Cpu).firstFlag);
        if (byName == Tristate::Unknown || byFlag == FlagState::Unclear) {
            Say(FindingLevel::Unknown, CC::Cpu, CC::GraphicsCard,
                "报价里没有显卡，看不出" + cpu + "有没有核显。");
            return;
        }
        if ((byName == Tristate::Yes) != (byFlag == FlagState::Set)) {
            Say(FindingLevel::Unknown, CC::Cpu, CC::GraphicsCard,
                "报价里没有显卡，" + cpu + "的型号与目录的核显标记不一致，无法判断能否出图。");
            return;
        }
        // Both sources saying "no integrated graphics" is the only case that yields a Problem
        // here.
        if (byName == Tristate::No) {
            Say(FindingLevel::Problem, CC::Cpu, CC::GraphicsCard,
                cpu + "没有核显，报价里又没有显卡，装好后没有画面。");
            return;
        }
        // With integrated graphics confirmed, a board flagged in either of its two flags is enough
        // to pass; a missing board ends the check silently.
        if (!quote_.Has(CC::Motherboard)) return;
        const FlagState integrated = ReadFlag(quote_.Row(CC::Motherboard).firstFlag);
        const FlagState connector = ReadFlag(quote_.Row(CC::Motherboard).secondFlag);
        if (integrated == FlagState::Set || connector == FlagState::Set) return;
        const std::string board = quote_.Name(CC::Motherboard);
        if (integrated == FlagState::Unclear || connector == FlagState::Unclear) {
            Say(FindingLevel::Unknown, CC::Motherboard, CC::Cpu,
                "报价里没有显卡，看不出" + board + "有没有显示接口给" + cpu + "的核显用。");
            return;
        }
        // An empty flag is what the catalogue says of a board without a
        // display connector, and also what a cell nobody filled in looks
        // like: every such board of the demo catalogue has one. The texts
        // cannot tell, so the check says so instead of warning.
        Say(FindingLevel::Unknown, CC::Motherboard, CC::Cpu,
            "目录没有标明" + board + "有显示接口，" + cpu +
                "的核显可能无法出图：请核对主板接口，或加一块显卡。");
    }

    void CheckCooler() {
        if (!quote_.Has(CC::Cpu) || quote_.Has(CC::Cooler)) return;
        result_.judgedAnything = true;
        const std::string cpu = quote_.Name(CC::Cpu);
        const ModelWords& words = quote_.Words(CC::Cpu);
        // Tray words count only when no boxed words appear, so text carrying both is treated as
        // boxed.
        const bool tray =
            HasAnyPhrase(words, rules_.trayWords) && !HasAnyPhrase(words, rules_.boxedWords);
        const std::optional<CpuModel> model = Cpu();
        // A model exists only when platform_ is non-null, which keeps the dereference inside
        // CpuComesWithCooler's call guarded.
        const Tristate cooler = tray    ? Tristate::No
                                : model ? CpuComesWithCooler(rules_, *platform_, *model, words)
                                        : Tristate::Unknown;
        // No gives a Caveat, Unknown gives Unknown, and Yes adds nothing.
        if (cooler == Tristate::No) {
            Say(FindingLevel::Caveat, CC::Cpu, CC::Cooler,
                cpu + "不带散热器，报价里还没有散热器。");
        } else if (cooler == Tristate::Unknown) {
            Say(FindingLevel::Unknown, CC::Cpu, CC::Cooler,
                "看不出" + cpu + "是否自带散热器，报价里没有散热器。");
        }
    }

    void CheckPower() {
        if (!quote_.Has(CC::PowerSupply) || !quote_.Has(CC::Cpu)) return;
        result_.judgedAnything = true;
        const bool hasCard = quote_.Has(CC::GraphicsCard);
        // The finding's second category is the card when one is quoted, else the CPU.
        const CC second = hasCard ? CC::GraphicsCard : CC::Cpu;
        const std::string supply = quote_.Name(CC::PowerSupply);
        const std::string load = hasCard
                                     ? quote_.Name(CC::Cpu) + "和" + quote_.Name(CC::GraphicsCard)
                                     : quote_.Name(CC::Cpu);
        const std::optional<int> rated = RatedWattsOf(rules_, quote_.Words(CC::PowerSupply));
        if (!rated) {
            Say(FindingLevel::Unknown, CC::PowerSupply, second,
                supply + "的型号看不出额定功率，无法判断能否带动" + load + "。");
            return;
        }
        const std::optional<int> cpuWatts = CpuWatts();
        if (!cpuWatts) {
            Say(FindingLevel::Unknown, CC::PowerSupply, second,
                "规则里没有" + quote_.Name(CC::Cpu) + "的功耗，无法判断" + supply + "够不够。");
            return;
        }
        const CardRule* card = hasCard ? CardOf(rules_, quote_.Words(CC::GraphicsCard)) : nullptr;
        if (hasCard && card == nullptr) {
            Say(FindingLevel::Unknown, CC::PowerSupply, second,
                "规则里没有" + quote_.Name(CC::GraphicsCard) + "的功耗，无法判断" + supply +
                    "够不够。");
            return;
        }
        // For example, a 125 W CPU, a 200 W card, a 50 W allowance and headroom of 1.3 give an
        // estimate of 375 and ceil(487.5) = 488, raised to the card's 650 if that is its
        // recommendation. A 350 W supply is then a Problem, a 550 W one a Caveat, and 650 W
        // passes.
        const int estimate = *cpuWatts + (card ? card->watts : 0) + rules_.allowanceWatts;
        const int advised = std::max(static_cast<int>(std::ceil(rules_.headroom * estimate)),
                                     card ? card->recommendedPsu : 0);
        const std::string figures = "额定 " + std::to_string(*rated) + "W";
        if (*rated < estimate) {
            Say(FindingLevel::Problem, CC::PowerSupply, second,
                supply + figures + "，低于" + load + "的估计功耗 " + std::to_string(estimate) +
                    "W。");
        } else if (*rated < advised) {
            Say(FindingLevel::Caveat, CC::PowerSupply, second,
                supply + figures + "，带" + load + "余量不足（估计 " + std::to_string(estimate) +
                    "W，建议 " + std::to_string(advised) + "W 以上）。");
        }
    }

    void CheckCase() {
        if (!quote_.Has(CC::Case) || !quote_.Has(CC::Motherboard)) return;
        result_.judgedAnything = true;
        const std::string chassis = quote_.Name(CC::Case);
        const std::string board = quote_.Name(CC::Motherboard);
        const std::optional<FormFactor> caseSize = CaseFormFactorOf(rules_, quote_.Words(CC::Case));
        const std::optional<FormFactor> boardSize =
            BoardFormFactorOf(rules_, quote_.Words(CC::Motherboard));
        if (!caseSize) {
            Say(FindingLevel::Unknown, CC::Case, CC::Motherboard,
                chassis + "的型号看不出尺寸，无法判断能否装下" + board + "。");
            return;
        }
        if (!boardSize) {
            Say(FindingLevel::Unknown, CC::Case, CC::Motherboard,
                board + "的型号看不出板型，无法判断能否装进" + chassis + "。");
            return;
        }
        // The comparison relies on FormFactor's ordering running from the smallest size to the
        // largest; a board no larger than the case passes.
        if (*boardSize <= *caseSize) return;
        // An ATX case often takes an E-ATX board as well; only the small
        // cases are sure to refuse a larger board.
        if (*caseSize >= FormFactor::Atx) {
            // For example, an E-ATX board in an ATX case is Unknown, while an ATX board in an mATX
            // case falls through to a Problem.
            Say(FindingLevel::Unknown, CC::Case, CC::Motherboard,
                "看不出" + chassis + "能否装下 " + std::string(SizeName(*boardSize)) + " 的" +
                    board + "。");
            return;
        }
        Say(FindingLevel::Problem, CC::Case, CC::Motherboard,
            chassis + "是 " + std::string(SizeName(*caseSize)) + " 机箱，装不下 " +
                std::string(SizeName(*boardSize)) + " 的" + board + "。");
    }

    // References only: CheckBuild keeps the rules and the Quote alive for the Checker's whole run.
    const BuildRules& rules_;
    const Quote& quote_;
    std::string_view platformName_;
    const PlatformRule* platform_;
    BuildCheckResult result_;
};

}  // namespace

std::string_view LevelText(FindingLevel level) {
    switch (level) {
        case FindingLevel::Problem:
            return "问题";
        case FindingLevel::Caveat:
            return "注意";
        case FindingLevel::Unknown:
            return "未知";
    }
    return "";
}

// The Quote lives on the stack, so the result carries strings, not pointers into the quote.
BuildCheckResult CheckBuild(const BuildRules& rules, std::span<const QuoteRow> rows,
                            std::string_view platform) {
    const Quote quote(rows);
    return Checker(rules, quote, platform).Run();
}

std::span<const std::string_view> NeverChecked() {
    return kNeverChecked;
}

Verdict VerdictOf(const BuildCheckResult* result) {
    // Null and unjudged results both give NotChecked, which is kept apart from a pass.
    if (result == nullptr || !result->judgedAnything) return {VerdictLevel::NotChecked, "未检查"};
    const auto count = [result](FindingLevel level) {
        return std::count_if(result->findings.begin(), result->findings.end(),
                             [level](const Finding& finding) { return finding.level == level; });
    };
    // Unknown findings are never counted, so a result holding only Unknowns is Passed; for
    // example, two problems and three caveats give a problem count of 2.
    if (const auto problems = count(FindingLevel::Problem); problems > 0) {
        return {VerdictLevel::Problems, std::to_string(problems) + " 项问题"};
    }
    if (const auto caveats = count(FindingLevel::Caveat); caveats > 0) {
        return {VerdictLevel::Caveats, std::to_string(caveats) + " 项注意"};
    }
    return {VerdictLevel::Passed, "通过"};
}

}  // namespace quotexa
