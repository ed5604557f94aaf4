// Picking a brand refills the category's product list from the catalogue on a
// worker thread; the brand list stays disabled until the list shows the
// answer to its latest request.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "db/connection_settings.h"
#include "logic/list_filling.h"
#include "logic/list_requests.h"
#include "model/category_table.h"
#include "model/control_model.h"

namespace quotexa {

struct Program;

// CurrentItemChanged of the category's brand list (window-system thread).
void PickBrand(Program& program, ComponentCategory category);

// What a product load works from: the request it answers, the brand (if the
// category has a brand list), the platform (motherboard and CPU) and the
// catalogue's settings.
struct ProductLoad {
    ListRequests::Ticket request = 0;
    std::string brand;
    std::string platform;
    ConnectionSettings settings;
};

// Starts a request for the category's product list and reads what its load
// works from, on the window thread as the load starts rather than by its
// worker: each read from a worker waits for the window thread, which is then
// busy repainting the disabled brand list; and the brand list stays disabled
// until the load ends, so the worker would read the same.
ProductLoad StartProductLoad(Program& program, ComponentCategory category);

// Lands a load's rows in the product list in one window-thread step, if they
// still answer the list's latest request; otherwise they are dropped whole
// and nothing changes. Landing enables the brand list again (no load for the
// list is then in flight) and runs `alsoOnLanding` in the same step. True
// when the rows landed.
bool FillProductList(Program& program, ComponentCategory category, ListRequests::Ticket request,
                     ListRows rows, const std::function<void()>& alsoOnLanding = {});

// The worker PickBrand starts: it only talks to the catalogue, then hands its
// rows to FillProductList. A load overtaken by a later request for the list
// (a search, a platform pick) changes nothing.
void LoadProducts(Program& program, ComponentCategory category, ProductLoad load);

}  // namespace quotexa
