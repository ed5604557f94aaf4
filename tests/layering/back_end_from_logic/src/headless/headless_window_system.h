// A window system of its own, beside the logic.
#pragma once
