#pragma once
// The main window's items as its command state makes them (TKhm::FormActivate): what each
// showed once the window was built, from which every state is made.
#include "app/ui/commandpanel.h"

#include <QObject>
#include <QPointer>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace kes {

struct CommandItems {
    std::vector<QPointer<QObject>> Items;
    std::vector<ItemState> Built;
    // The drawing tool's buttons: which is down is the user's choice, taken as it is.
    std::vector<bool> KeepsCheck;
    std::unordered_map<const QObject*, std::size_t> Index;
};

} // namespace kes
