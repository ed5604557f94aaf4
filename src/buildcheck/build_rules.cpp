/*
 * Turns the TOML text of the build-check rules file into a BuildRules value, or into one message
 * saying why the check stays off. RulesReader walks the parsed tree for ReadRules and its Read
 * helpers. Each lookup records only the first fault; reading then goes on with zero or empty
 * values, and ParseBuildRules drops the whole result once any fault is recorded. [memory] must be
 * read before [[platform]], because platform memory names are checked against the generations
 * already stored. LoadBuildRules reads a file into text, and BuildRulesFile picks which file a
 * given program path uses.
 */
#include "buildcheck/build_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <system_error>
#include <utility>

// The parser is used header-only and without exceptions: a broken file is an
// ordinary outcome here, reported as a message, and the program links no
// further shared library for it.
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

namespace quotexa {

namespace {

// Only a file whose top-level format equals this number is read; any other value, a non-integer,
// or no format key at all is a fault.
constexpr std::int64_t kFormatVersion = 1;

// Opens every message these functions return: for a missing file, an unreadable file, text that is
// not TOML, or a broken rule.
const std::string_view kDisabled = "装机检查未启用：";

// Rules compare Latin letters as capitals, as model texts are read.
std::string Upper(std::string text) {
    // Only ASCII a–z change, so the bytes of UTF-8 Chinese text (all 0x80 and above) pass through
    // untouched: "ddr5 内存" becomes "DDR5 内存".
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Reads the tables of the file into BuildRules, keeping the first fault.
class RulesReader {
public:
    explicit RulesReader(std::string_view fileName) : fileName_(fileName) {}

    bool failed() const { return !fault_.empty(); }
    const std::string& fault() const { return fault_; }

    void Fail(const toml::node* where, std::string_view what) {
        if (failed()) return;
        fault_ = std::string(kDisabled) + fileName_;
        if (where != nullptr && where->source().begin.line > 0) {
            fault_ += " 第 " + std::to_string(where->source().begin.line) + " 行";
        }
        fault_ += "：";
        fault_ += what;
    }

    // Refuses keys the program does not know: a misspelt key would otherwise
    // leave its rule silently unused.
    void OnlyKeys(const toml::table& table, std::string_view tableName,
                  std::initializer_list<std::string_view> known) {
        // Stops at the first unknown key. The table name is left out of the message when it is
        // empty, as for the root table.
        for (const auto& [key, node] : table) {
            bool isKnown = false;
            for (std::string_view name : known) isKnown = isKnown || key.str() == name;
            if (!isKnown) {
                Fail(&node, std::string(tableName.empty() ? "" : std::string(tableName) + " 里") +
                                "有不认识的键 “" + std::string(key.str()) + "”");
                return;
            }
        }
    }

    const toml::table* Table(const toml::table& parent, std::string_view key,
                             std::string_view path) {
        // A missing key is reported by Required at the parent table's line, and a wrong type at
        // the value's own line. Both return null, which callers take as "skip this part".
        const toml::node* node = Required(parent, key, path);
        if (node == nullptr) return nullptr;
        if (!node->is_table()) {
            Fail(node, std::string(path) + " 应为表");
            return nullptr;
        }
        return node->as_table();
    }

    const toml::array* Array(const toml::table& parent, std::string_view key,
                             std::string_view path) {
        const toml::node* node = Required(parent, key, path);
        if (node == nullptr) return nullptr;
        if (!node->is_array()) {
            Fail(node, std::string(path) + " 应为列表");
            return nullptr;
        }
        return node->as_array();
    }

    // A list of texts, Latin letters in capitals.
    std::vector<std::string> Texts(const toml::table& parent, std::string_view key,
                                   std::string_view path, bool allowEmptyText) {
        std::vector<std::string> texts;
        // Every item must be a string. An empty one is a fault unless allowEmptyText is set, so
        // with_graphics-style lists may hold "" while memory and modifiers may not. The list
        // returned stops at the first bad item.
        const toml::array* array = Array(parent, key, path);
        if (array == nullptr) return texts;
        for (const toml::node& item : *array) {
            if (!item.is_string()) {
                Fail(&item, std::string(path) + " 应为文字列表");
                return texts;
            }
            if (item.as_string()->get().empty() && !allowEmptyText) {
                Fail(&item, std::string(path) + " 里有空文字");
                return texts;
            }
            texts.push_back(Upper(item.as_string()->get()));
        }
        return texts;
    }

    // PhraseOf decides the words. A string that yields none is a fault, but the empty phrase is
    // still returned to the caller.
    Phrase Words(const toml::node& node, std::string_view path) {
        if (!node.is_string()) {
            Fail(&node, std::string(path) + " 应为文字");
            return {};
        }
        Phrase phrase = PhraseOf(node.as_string()->get());
        if (phrase.empty()) Fail(&node, std::string(path) + " 里有不含任何词的文字");
        return phrase;
    }

    std::vector<Phrase> WordLists(const toml::table& parent, std::string_view key,
                                  std::string_view path) {
        std::vector<Phrase> phrases;
        const toml::array* array = Array(parent, key, path);
        if (array == nullptr) return phrases;
        // The phrase that failed is still pushed; it goes nowhere, because a failed reader's rules
        // are never returned.
        for (const toml::node& item : *array) {
            phrases.push_back(Words(item, path));
            if (failed()) break;
        }
        return phrases;
    }

    // A missing key, a non-integer or an out-of-range value records the fault and gives 0; both
    // bounds are inclusive.
    int Integer(const toml::table& parent, std::string_view key, std::string_view path, int low,
                int high) {
        const toml::node* node = Required(parent, key, path);
        if (node == nullptr) return 0;
        return IntegerOf(*node, path, low, high);
    }

    // Used directly for values whose keys are not fixed, such as cpu_watts entries. The range test
    // runs on the 64-bit value before narrowing, so a huge value fails instead of wrapping.
    int IntegerOf(const toml::node& node, std::string_view path, int low, int high) {
        if (!node.is_integer() || node.as_integer()->get() < low ||
            node.as_integer()->get() > high) {
            Fail(&node, std::string(path) + " 应为 " + std::to_string(low) + " 到 " +
                            std::to_string(high) + " 之间的整数");
            return 0;
        }
        return static_cast<int>(node.as_integer()->get());
    }

    double Number(const toml::table& parent, std::string_view key, std::string_view path,
                  double low, double high) {
        const toml::node* node = Required(parent, key, path);
        if (node == nullptr) return 0;
        double value = 0;
        // Integers are taken as numbers, so headroom = 2 reads as 2.0. Any other type becomes NaN,
        // which fails the range test below because every comparison with NaN is false.
        if (node->is_floating_point()) {
            value = node->as_floating_point()->get();
        } else if (node->is_integer()) {
            value = static_cast<double>(node->as_integer()->get());
        } else {
            value = std::nan("");
        }
        if (!(value >= low && value <= high)) {
            Fail(node,
                 std::string(path) + " 应为 " + Format(low) + " 到 " + Format(high) + " 之间的数");
            return 0;
        }
        return value;
    }

    bool Boolean(const toml::table& parent, std::string_view key, std::string_view path) {
        const toml::node* node = Required(parent, key, path);
        if (node == nullptr) return false;
        if (!node->is_boolean()) {
            Fail(node, std::string(path) + " 应为 true 或 false");
            return false;
        }
        return node->as_boolean()->get();
    }

private:
    const toml::node* Required(const toml::table& parent, std::string_view key,
                               std::string_view path) {
        const toml::node* node = parent.get(key);
        if (node == nullptr) Fail(&parent, "缺少 " + std::string(path));
        return node;
    }

    // %g keeps bounds short in messages: 1.0 and 3.0 print as "1" and "3".
    static std::string Format(double value) {
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "%g", value);
        return text.data();
    }

    // fileName_ names the file in messages; fault_ stays empty until the first Fail, and failed()
    // reports whether it is non-empty.
    std::string fileName_;
    std::string fault_;
};

void ReadMemory(RulesReader& reader, const toml::table& memory, BuildRules& rules) {
    // All three keys are required; a missing one is caught by Array through Required.
    reader.OnlyKeys(memory, "[memory]", {"generations", "laptop_words", "so_dimm_board_words"});
    const toml::array* generations = reader.Array(memory, "generations", "memory.generations");
    if (generations != nullptr) {
        // Each name is capitalized, so ReadPlatform's match against the capitalized
        // platform.memory texts ignores case in the file, e.g. "ddr4" in both places.
        for (const toml::node& item : *generations) {
            if (!item.is_table()) {
                reader.Fail(&item, "memory.generations 的每一项应为 { name = …, words = […] }");
                return;
            }
            const toml::table& generation = *item.as_table();
            reader.OnlyKeys(generation, "memory.generations", {"name", "words"});
            // name is read as one capitalized text, not split into words. A missing, non-string or
            // empty name is reported at the item's line.
            const toml::node* name = generation.get("name");
            if (name == nullptr || !name->is_string() || name->as_string()->get().empty()) {
                reader.Fail(&item, "memory.generations 的每一项应有 name 文字");
                return;
            }
            MemoryGenerationRule rule;
            rule.name = Upper(name->as_string()->get());
            rule.words = reader.WordLists(generation, "words", "memory.generations.words");
            rules.memoryGenerations.push_back(std::move(rule));
        }
    }
    rules.laptopMemoryWords = reader.WordLists(memory, "laptop_words", "memory.laptop_words");
    rules.soDimmBoardWords =
        reader.WordLists(memory, "so_dimm_board_words", "memory.so_dimm_board_words");
}

void ReadPlatform(RulesReader& reader, const toml::node& item, BuildRules& rules) {
    if (!item.is_table()) {
        reader.Fail(&item, "[[platform]] 应为表");
        return;
    }
    const toml::table& table = *item.as_table();
    reader.OnlyKeys(table, "[[platform]]",
                    {"words", "memory", "graphics_from_cpu", "with_graphics", "without_graphics",
                     "boxed_with_cooler", "sold_without_cooler", "cpu_watts"});
    PlatformRule platform;
    platform.words = reader.WordLists(table, "words", "platform.words");
    platform.memory = reader.Texts(table, "memory", "platform.memory", false);
    // Relies on [memory] having been read first. Each unknown name calls Fail at the memory array,
    // but only the first message is kept.
    for (const std::string& generation : platform.memory) {
        bool known = false;
        for (const MemoryGenerationRule& rule : rules.memoryGenerations) {
            known = known || rule.name == generation;
        }
        if (!known) {
            reader.Fail(table.get("memory"),
                        "platform.memory 里的 " + generation + " 不在 memory.generations 中");
        }
    }
    platform.graphicsFromCpu =
        reader.Boolean(table, "graphics_from_cpu", "platform.graphics_from_cpu");
    platform.withGraphics = reader.Texts(table, "with_graphics", "platform.with_graphics", true);
    platform.withoutGraphics =
        reader.Texts(table, "without_graphics", "platform.without_graphics", true);
    platform.boxedWithCooler =
        reader.Texts(table, "boxed_with_cooler", "platform.boxed_with_cooler", true);
    platform.soldWithoutCooler =
        reader.Texts(table, "sold_without_cooler", "platform.sold_without_cooler", true);
    // A missing cpu_watts table is a fault, but an empty one is accepted. Keys become capitalized
    // model texts, and each value must be an integer from 1 to 1000.
    if (const toml::table* watts = reader.Table(table, "cpu_watts", "platform.cpu_watts")) {
        for (const auto& [key, node] : *watts) {
            const std::string model = Upper(std::string(key.str()));
            platform.cpuWatts[model] =
                reader.IntegerOf(node, "platform.cpu_watts." + model, 1, 1000);
        }
    }
    rules.platforms.push_back(std::move(platform));
}

void ReadCard(RulesReader& reader, const toml::node& item, BuildRules& rules) {
    if (!item.is_table()) {
        reader.Fail(&item, "[[card]] 应为表");
        return;
    }
    const toml::table& table = *item.as_table();
    reader.OnlyKeys(table, "[[card]]", {"name", "also", "watts", "recommended_psu"});
    CardRule card;
    // name is required and checked as a phrase; also is the only optional key and keeps its
    // default when absent.
    if (const toml::node* name = table.get("name")) {
        card.name = reader.Words(*name, "card.name");
    } else {
        reader.Fail(&table, "缺少 card.name");
    }
    if (table.contains("also")) card.also = reader.WordLists(table, "also", "card.also");
    // recommended_psu may be 0, while watts must be at least 1.
    card.watts = reader.Integer(table, "watts", "card.watts", 1, 2000);
    card.recommendedPsu = reader.Integer(table, "recommended_psu", "card.recommended_psu", 0, 3000);
    rules.cards.push_back(std::move(card));
}

void ReadFormFactors(RulesReader& reader, const toml::table& table, BuildRules& rules) {
    reader.OnlyKeys(table, "[form_factor]", {"ITX", "mATX", "ATX", "E-ATX", "chipset_suffix"});
    // Maps each size key to its FormFactor. It is also used below to resolve chipset_suffix
    // values, which must spell one of these names exactly, case included: "matx" is refused.
    const std::pair<std::string_view, FormFactor> sizes[] = {{"ITX", FormFactor::Itx},
                                                             {"mATX", FormFactor::MicroAtx},
                                                             {"ATX", FormFactor::Atx},
                                                             {"E-ATX", FormFactor::ExtendedAtx}};
    for (const auto& [name, size] : sizes) {
        // All four size lists are required. Each phrase becomes its own formFactorWords entry,
        // appended in the order ITX, mATX, ATX, E-ATX and in file order within each.
        for (Phrase& words : reader.WordLists(table, name, "form_factor." + std::string(name))) {
            rules.formFactorWords.push_back({size, std::move(words)});
        }
    }
    const toml::table* suffixes =
        reader.Table(table, "chipset_suffix", "form_factor.chipset_suffix");
    if (suffixes == nullptr) return;
    // Example: B = "mATX" stores 'B' → FormFactor::MicroAtx. A key such as b or BB, or a value
    // such as "Micro", is a fault and stops reading the suffixes.
    for (const auto& [key, node] : *suffixes) {
        const std::string_view letter = key.str();
        const bool isLetter = letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z';
        const std::string_view size =
            node.is_string() ? std::string_view(node.as_string()->get()) : std::string_view{};
        const auto* found = std::find_if(std::begin(sizes), std::end(sizes),
                                         [size](const auto& entry) { return entry.first == size; });
        if (!isLetter || found == std::end(sizes)) {
            reader.Fail(&node,
                        "form_factor.chipset_suffix 应为 大写字母 = \"ITX\"、\"mATX\"、\"ATX\" 或 "
                        "\"E-ATX\"");
            return;
        }
        rules.chipsetSuffixes[letter[0]] = found->second;
    }
}

BuildRules ReadRules(RulesReader& reader, const toml::table& root) {
    BuildRules rules;
    // The root's keys are checked first, so an unknown top-level key is the fault reported even
    // when later parts are also broken.
    reader.OnlyKeys(
        root, "",
        {"format", "memory", "cpu", "platform", "power", "graphics", "card", "form_factor"});
    // A missing format passes a null node to Fail, so that message carries no line number.
    const toml::node* format = root.get("format");
    if (format == nullptr || !format->is_integer() ||
        format->as_integer()->get() != kFormatVersion) {
        reader.Fail(format, "format 应为 " + std::to_string(kFormatVersion) +
                                "（这个文件是为另一版程序写的）");
    }
    // Every table and array below is required. A missing one records a fault, yet the rest is
    // still read; only the first fault survives.
    if (const toml::table* memory = reader.Table(root, "memory", "[memory]")) {
        ReadMemory(reader, *memory, rules);
    }
    if (const toml::table* cpu = reader.Table(root, "cpu", "[cpu]")) {
        reader.OnlyKeys(*cpu, "[cpu]", {"boxed_words", "tray_words"});
        rules.boxedWords = reader.WordLists(*cpu, "boxed_words", "cpu.boxed_words");
        rules.trayWords = reader.WordLists(*cpu, "tray_words", "cpu.tray_words");
    }
    // [[platform]] and [[card]] are arrays of tables; each element is read in file order and
    // appended.
    if (const toml::array* platforms = reader.Array(root, "platform", "[[platform]]")) {
        for (const toml::node& item : *platforms) ReadPlatform(reader, item, rules);
    }
    if (const toml::table* power = reader.Table(root, "power", "[power]")) {
        reader.OnlyKeys(*power, "[power]",
                        {"allowance_watts", "headroom", "rated_words", "peak_words"});
        rules.allowanceWatts =
            reader.Integer(*power, "allowance_watts", "power.allowance_watts", 0, 1000);
        rules.headroom = reader.Number(*power, "headroom", "power.headroom", 1.0, 3.0);
        rules.ratedWords = reader.WordLists(*power, "rated_words", "power.rated_words");
        rules.peakWords = reader.WordLists(*power, "peak_words", "power.peak_words");
    }
    if (const toml::table* graphics = reader.Table(root, "graphics", "[graphics]")) {
        reader.OnlyKeys(*graphics, "[graphics]", {"modifiers"});
        rules.cardModifiers = reader.Texts(*graphics, "modifiers", "graphics.modifiers", false);
    }
    if (const toml::array* cards = reader.Array(root, "card", "[[card]]")) {
        for (const toml::node& item : *cards) ReadCard(reader, item, rules);
    }
    if (const toml::table* forms = reader.Table(root, "form_factor", "[form_factor]")) {
        ReadFormFactors(reader, *forms, rules);
    }
    return rules;
}

}  // namespace

BuildRulesLoad ParseBuildRules(std::string_view text, std::string_view fileName) {
    // With TOML_EXCEPTIONS 0, a syntax error comes back in the result instead of being thrown.
    toml::parse_result parsed = toml::parse(text, fileName);
    if (!parsed) {
        const toml::parse_error& error = parsed.error();
        std::string message = std::string(kDisabled) + std::string(fileName);
        // Line and column are shown only when the parser knows a line, e.g. "… 第 3 行第 7 列：不是正确的
        // TOML（…）".
        if (error.source().begin.line > 0) {
            message += " 第 " + std::to_string(error.source().begin.line) + " 行第 " +
                       std::to_string(error.source().begin.column) + " 列";
        }
        message += "：不是正确的 TOML（" + std::string(error.description()) + "）";
        return {std::nullopt, std::move(message)};
    }
    RulesReader reader(fileName);
    BuildRules rules = ReadRules(reader, parsed.table());
    // A load holds either rules with an empty message, or no rules with the message; partial rules
    // from a failed read are dropped here.
    if (reader.failed()) return {std::nullopt, reader.fault()};
    return {std::move(rules), {}};
}

BuildRulesLoad LoadBuildRules(const std::filesystem::path& file) {
    const std::string name = file.string();
    // The error_code overloads keep these calls from throwing; an exists check that errors counts
    // as not found.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return {std::nullopt, std::string(kDisabled) + "找不到规则文件 " + name};
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        return {std::nullopt, std::string(kDisabled) + name + " 不是文件"};
    }
    std::string text;
    // The FILE is closed on every return path. If fopen fails, in is null, the read loop never
    // runs, and the check below reports the file unreadable.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(name.c_str(), "rb"),
                                                             &std::fclose);
    std::array<char, 8192> buffer{};
    std::size_t got = 0;
    // Reads 8192-byte chunks until fread returns 0, which means either end of file or an error;
    // ferror below tells them apart.
    while (in && (got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
        text.append(buffer.data(), got);
    }
    if (!in || std::ferror(in.get()) != 0) {
        return {std::nullopt, std::string(kDisabled) + "读不出规则文件 " + name};
    }
    // The path as given is passed as the file name, so parse messages name it.
    return ParseBuildRules(text, name);
}

std::filesystem::path BuildRulesFile(const std::filesystem::path& executable) {
    const std::filesystem::path program = executable.lexically_normal();
    const std::filesystem::path buildTree =
        std::filesystem::path(QUOTEXA_BUILD_TREE).lexically_normal();
    // A program still in the build tree it was built in reads the source
    // tree's file, so an edit there shows at the next start without a build.
    const auto [treeEnd, programAt] =
        std::mismatch(buildTree.begin(), buildTree.end(), program.begin(), program.end());
    // mismatch compares path components, not characters. With build tree /work/build, program
    // /work/build/src/quotexa matches every component and has more, so the source data file is
    // used. /work/build2/quotexa differs at the last component, and /work/build itself has nothing
    // left, so both fall through.
    if (treeEnd == buildTree.end() && programAt != program.end()) {
        return std::filesystem::path(QUOTEXA_SOURCE_DATA) / "build_check.toml";
    }
    // Otherwise the file sits in share/quotexa beside the program's directory: /usr/bin/quotexa
    // gives /usr/share/quotexa/build_check.toml.
    return program.parent_path().parent_path() / "share" / "quotexa" / "build_check.toml";
}

std::filesystem::path BuildRulesFileOfThisProgram() {
    std::error_code error;
    // /proc/self/exe names the running executable on Linux; if it cannot be read, the program is
    // taken to be /usr/bin/quotexa.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return BuildRulesFile(error ? std::filesystem::path("/usr/bin/quotexa") : executable);
}

}  // namespace quotexa
