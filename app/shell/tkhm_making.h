#pragma once
// The main window's items as its command state makes them (TKhm::FormActivate): what each
// showed once the window was built, from which every state is made.
#include "app/ui/commandpanel.h"

#include <QAction>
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
    // A tool of a tool bar shows and hides through the bar's item that holds it.
    std::vector<QPointer<QAction>> Holder;
    // What each item was last given as its enabled state (a hidden item reads as disabled).
    std::vector<char> GivenEnabled;
    std::unordered_map<const QObject*, std::size_t> Index;
};

} // namespace kes
