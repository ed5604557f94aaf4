// The demo catalogue as its SQL file states it: the platforms and the
// products of the INSERT rows of demo/catalogue.sql, read without a server.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quotexa::test {

struct CatalogueProduct {
    std::string sort;  // the category code: zb, cpu, nc, xk, dy, jx, srq, ...
    std::optional<int> platformId;
    std::string model;
    // The flag columns; NULL reads as "", as the program reads it.
    std::string zbjx;
    std::string xkjk;
    std::string cpujx;
};

struct DemoCatalogue {
    std::map<int, std::string> platforms;  // Platform_ID -> Platform
    std::vector<CatalogueProduct> products;
};

// Reads the file; an empty catalogue when it cannot be read.
DemoCatalogue ReadDemoCatalogue(const std::string& path);

}  // namespace quotexa::test
