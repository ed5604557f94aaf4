// Includes the layer above it: the check must refuse this tree.
#pragma once

#include "high/top.h"
