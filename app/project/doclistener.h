#pragma once
// What the project document tells the windows: each operation that changes it says what
// changed, and the parts of the window that show it (the command state, the page tree, the
// status bar, the inspector, the page windows' captions) listen and recompute, once a command.
// A listener only reads: hearing a change never changes the project, a page's objects, their
// outlines or their pictures; what a change must draw is drawn by the command that made it.
#include <cstdint>

namespace kes {

// What an operation changed (DocChange); an announcement carries every kind a command changed
// at once. The kinds are or'ed by friends of the set alone, so that no operator of ours hides
// another library's in our namespace.
class DocChanges {
public:
    enum class Kind : std::uint16_t {
        Pages = 1 << 0,       // a page added, removed or moved: the page list
        PageRecords = 1 << 1, // a page's objects or setting records
        Titles = 1 << 2,      // a page's title
        Models = 1 << 3,      // the panel model, the controller, the memory map
        Flags = 1 << 4,       // modified, compiled, opened
        EditMode = 1 << 5,    // what the edit commands work on (the view's)
        Language = 1 << 6,    // the language of the messages
        Settings = 1 << 7,    // a system record, the ports, a switch of the project
        // An object's settings changed where it stands (the inspector's rows): the page's
        // objects and selection stay as they are.
        ObjectSettings = 1 << 8,
        // What the user works on changed, not the project: the selection, the window at work,
        // what the clipboard offers (the view's). What shows it follows.
        Selection = 1 << 9,
        // A page's objects restacked (their z-order, as stored): their settings stay as they are.
        Order = 1 << 10,
    };
    constexpr DocChanges() = default;
    constexpr DocChanges(Kind c) : bits_(static_cast<std::uint16_t>(c)) {}
    constexpr bool Has(Kind c) const { return (bits_ & static_cast<std::uint16_t>(c)) != 0; }
    // Any of those of other.
    constexpr bool HasAny(DocChanges other) const { return (bits_ & other.bits_) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr DocChanges& operator|=(DocChanges other)
    {
        bits_ = static_cast<std::uint16_t>(bits_ | other.bits_);
        return *this;
    }
    friend constexpr DocChanges operator|(DocChanges a, DocChanges b) { return a |= b; }
    friend constexpr DocChanges operator|(Kind a, Kind b) { return DocChanges(a) | DocChanges(b); }
    friend constexpr DocChanges operator|(DocChanges a, Kind b) { return a |= b; }
    friend constexpr bool operator==(DocChanges, DocChanges) = default;

private:
    std::uint16_t bits_ = 0;
};
using DocChange = DocChanges::Kind;

// A part of the window that shows the document; registered with the document's operations
// (DocOps::Listen) by the part, for its life.
class DocListener {
public:
    virtual void DocChanged(DocChanges what) = 0;

protected:
    virtual ~DocListener() = default;
};

} // namespace kes
