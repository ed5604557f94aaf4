// The back end each contract executable runs on, for typed test suites. One
// back end per executable: the Qt one needs a QApplication made before any
// test (gui_main.cpp), and the core tests build without Qt, the thread
// sanitizer's build among them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#ifdef QUOTEXA_CONTRACT_QT
#include "contract/qt_backend.h"
#else
#include "contract/headless_backend.h"
#endif

namespace quotexa::contract {

#ifdef QUOTEXA_CONTRACT_QT
using Backends = ::testing::Types<QtBackend>;
#else
using Backends = ::testing::Types<HeadlessBackend>;
#endif

struct BackendNames {
    template <typename Backend>
    static std::string GetName(int) {
        return std::string(Backend::kName);
    }
};

}  // namespace quotexa::contract
