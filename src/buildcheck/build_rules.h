// The build check's rules and power figures, read from a data file that ships
// with the program (data/build_check.toml; installed as
// share/quotexa/build_check.toml). A vendor can correct a figure or teach the
// check a new platform, card or CPU by replacing that file, without a new
// release. The file is read once; a missing or broken file gives a message
// naming the file, the line when there is one, and what is wrong, and turns
// off only the build check.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "buildcheck/model_words.h"

namespace quotexa {

// Board and case sizes, smallest first: a case takes boards up to its own size.
enum class FormFactor { Itx, MicroAtx, Atx, ExtendedAtx };

struct MemoryGenerationRule {
    std::string name;  // "DDR4"
    std::vector<Phrase> words;
};

// What a platform's name decides. CPU suffixes are the letters after the
// model number (the "KF" of 14600KF, the "X3D" of 7800X3D, "" for 12400); a
// cooler entry is either a suffix or a whole model number ("5700X").
struct PlatformRule {
    std::vector<Phrase> words;        // any of them in the platform's name
    std::vector<std::string> memory;  // generations its boards take
    bool graphicsFromCpu = false;     // boards show only what the CPU draws
    std::vector<std::string> withGraphics;
    std::vector<std::string> withoutGraphics;
    std::vector<std::string> boxedWithCooler;
    std::vector<std::string> soldWithoutCooler;
    std::map<std::string, int, std::less<>> cpuWatts;  // model number -> peak watts
};

struct CardRule {
    Phrase name;               // "RTX 4060 TI"
    std::vector<Phrase> also;  // words that must appear elsewhere as well ("6G")
    int watts = 0;             // board power
    int recommendedPsu = 0;    // the maker's recommended power supply, watts
};

struct FormFactorWords {
    FormFactor size;
    Phrase words;
};

struct BuildRules {
    std::vector<MemoryGenerationRule> memoryGenerations;
    std::vector<Phrase> laptopMemoryWords;
    std::vector<Phrase> soDimmBoardWords;  // boards that may take laptop modules
    std::vector<Phrase> boxedWords;        // "盒装"
    std::vector<Phrase> trayWords;         // "散片"
    std::vector<PlatformRule> platforms;
    std::vector<CardRule> cards;
    std::vector<std::string> cardModifiers;  // words that make another card ("TI", "SUPER")
    int allowanceWatts = 0;                  // the rest of the machine
    double headroom = 1.0;                   // a supply below this × the estimate is tight
    std::vector<Phrase> ratedWords;          // "额定"
    std::vector<Phrase> peakWords;           // "峰值"
    std::vector<FormFactorWords> formFactorWords;
    std::map<char, FormFactor> chipsetSuffixes;  // 'M' of B760M, 'I' of B650I
};

// The rules, or why there are none.
struct BuildRulesLoad {
    std::optional<BuildRules> rules;
    std::string message;  // empty when the rules were read
};

// Reads the rules from a file.
BuildRulesLoad LoadBuildRules(const std::filesystem::path& file);

// Reads the rules from the text of a file; `fileName` is only for messages.
BuildRulesLoad ParseBuildRules(std::string_view text, std::string_view fileName);

// Where the program finds its rules: share/quotexa/build_check.toml beside
// the bin folder of an installed program, or the source tree's data folder
// for a program run from the build tree it was built in.
std::filesystem::path BuildRulesFile(const std::filesystem::path& executable);

// The same for the running process (its /proc/self/exe).
std::filesystem::path BuildRulesFileOfThisProgram();

}  // namespace quotexa
