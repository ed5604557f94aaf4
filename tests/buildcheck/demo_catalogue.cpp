/*
 * Reads the catalogue's SQL dump as text, without a database. Each "INSERT INTO" line sets the
 * current table, and each following line that starts with "  (" is split into values by ReadTuple.
 * Four-value rows of zov_Platform_b fill the id-to-name map. Ten-value rows of zov_access_b become
 * products keeping the category, platform id, model and three flag columns. Rows of other tables
 * or widths are skipped.
 */
#include "demo_catalogue.h"

#include <fstream>
#include <string_view>

namespace quotexa::test {

namespace {

// One value of a row: a quoted text ('' stands for a quote), NULL, or a
// number; nothing when the row ends.
struct Value {
    bool null = false;
    std::string text;
};

// Scans from the first '(' and returns one Value per comma-separated field; a line with no '('
// gives none. A quoted text ends only at a lone quote, so it may hold commas and ')'. For example,
// ('a''b', NULL, 3) gives "a'b", a null, and "3".
std::vector<Value> ReadTuple(std::string_view line) {
    std::vector<Value> values;
    std::size_t at = line.find('(');
    if (at == std::string_view::npos) return values;
    ++at;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        Value value;
        if (at < line.size() && line[at] == '\'') {
            ++at;
            while (at < line.size()) {
                if (line[at] == '\'' && at + 1 < line.size() && line[at + 1] == '\'') {
                    value.text += '\'';
                    at += 2;
                } else if (line[at] == '\'') {
                    ++at;
                    break;
                } else {
                    value.text += line[at++];
                }
            }
        } else {
            // An unquoted value runs to the next ',' or ')'. If neither follows, end is npos,
            // substr takes the rest of the line, and the at >= size check below ends the loop.
            const std::size_t end = line.find_first_of(",)", at);
            value.text = std::string(line.substr(at, end - at));
            value.null = value.text == "NULL";
            if (value.null) value.text.clear();
            at = end;
        }
        values.push_back(std::move(value));
        while (at < line.size() && line[at] == ' ') ++at;
        if (at >= line.size() || line[at] == ')') break;
        ++at;  // the comma
    }
    return values;
}

}  // namespace

DemoCatalogue ReadDemoCatalogue(const std::string& path) {
    DemoCatalogue catalogue;
    std::ifstream in(path);
    std::string table;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("INSERT INTO ")) {
            // The table name is the word after the 12 characters of "INSERT INTO ", up to the next
            // space.
            table = line.substr(12, line.find(' ', 12) - 12);
            continue;
        }
        if (!line.starts_with("  (")) continue;
        const std::vector<Value> values = ReadTuple(line);
        if (table == "zov_Platform_b" && values.size() == 4) {
            // stoi throws on an id that is not a number, failing whichever test reads the
            // catalogue.
            catalogue.platforms[std::stoi(values[0].text)] = values[1].text;
        } else if (table == "zov_access_b" && values.size() == 10) {
            CatalogueProduct product;
            product.sort = values[0].text;
            if (!values[2].null) product.platformId = std::stoi(values[2].text);
            product.model = values[4].text;
            product.zbjx = values[7].text;
            product.xkjk = values[8].text;
            product.cpujx = values[9].text;
            catalogue.products.push_back(std::move(product));
        }
    }
    return catalogue;
}

}  // namespace quotexa::test
