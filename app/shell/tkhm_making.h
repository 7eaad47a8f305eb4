#pragma once
// The main window's items as its command state makes them (TKhm::FormActivate): what each
// showed once the window was built, from which every state is made.
#include "app/ui/commandpanel.h"

#include <QAction>
#include <QObject>
#include <QPointer>

#include <QWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kes {

// The mark of an item that has its handler (TKhm::Wire).
inline constexpr char kWiredProperty[] = "kesWired";

// Names are looked up on every item a command state sets: hashed as they are given, without
// a string made of each, from their length and their first and last eight letters (the names
// are short, and those that share a beginning end apart).
struct ItemNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const
    {
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        const std::size_t n = name.size();
        std::memcpy(&first, name.data(), std::min<std::size_t>(n, 8));
        if (n > 8)
            std::memcpy(&last, name.data() + n - 8, 8);
        return static_cast<std::size_t>((first * 0x9E3779B97F4A7C15ull) ^ (last * 0xC2B2AE3D27D4EB4Full) ^ n);
    }
};

struct CommandItems {
    std::vector<QPointer<QObject>> Items;
    // The same items as what they are: a menu item or tool button, or a tool (a box, a tool bar).
    std::vector<QAction*> Actions; // null for a tool
    std::vector<QWidget*> Tools;   // null for an item
    std::vector<bool> IsToolBar;
    // The class of the dialog each opens (SetCommandForm), empty for none.
    std::vector<std::string> Form;
    // Whether each has its handler (TKhm::Wire), kept as it is wired.
    std::vector<char> Wired;
    // Each item's place by its name and by itself.
    std::vector<std::string> Names;
    std::unordered_map<std::string, std::size_t, ItemNameHash, std::equal_to<>> ByName;
    std::unordered_map<const QObject*, std::size_t> ByItem;
    // The places of the names as the callers hold them (mostly the same few hundred literals,
    // every command state): a name's text is compared, its address only finds it faster.
    struct Seen {
        const char* name = nullptr;
        std::size_t at = 0;
    };
    mutable std::array<Seen, 1024> ByAddress;

    // The place of the item named name; Items.size() for none.
    std::size_t Find(const char* name) const;
    // The same, while the item lives and keeps that name (a caller may have renamed or
    // destroyed it since it was built).
    std::size_t FindLive(const char* name) const;
    std::vector<ItemState> Built;
    // The drawing tool's buttons: which is down is the user's choice, taken as it is.
    std::vector<bool> KeepsCheck;
    // A tool of a tool bar shows and hides through the bar's item that holds it.
    std::vector<QPointer<QAction>> Holder;
    // What each item was last given as its enabled state (a hidden item reads as disabled).
    std::vector<char> GivenEnabled;
    // The items that lie in a menu, outer menus' items first, and the place of the menu's own
    // item each lies in (Items.size() for none): an item inside a menu that is off is off.
    std::vector<std::size_t> InMenus;
    std::vector<std::size_t> MenuOf;
};

} // namespace kes
