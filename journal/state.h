#pragma once

// Everything of the journal that the undo snapshot keeps. Immutable once made; the parts that
// rarely change are shared between states.

#include "journal/ledger.h"
#include "journal/shadows.h"

#include <cstddef>
#include <memory>

namespace journal {

struct State {
    std::shared_ptr<const Shadows> shadows = Shadows::Empty();
    std::shared_ptr<const Computed> computed = Computed::Zero();
    Ledger ledger;
    std::size_t entries = 0;  // the entries in force
};

}  // namespace journal
