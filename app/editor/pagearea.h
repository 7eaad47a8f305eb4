#pragma once
// What the mouse tools and the arrangement alike need of the window they work on (each asks
// it through an interface of its own built on this one): its page area and whether it takes
// edits now.
#include "app/editor/editgeom.h"

namespace kes {

class PageArea {
public:
    // One panel pixel and the client area, screen pixels.
    virtual PanelStep Step() const = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // A transfer runs: the window takes no input.
    virtual bool LinkBusy() const = 0;
    // The window edits objects in the current edit mode.
    virtual bool EditsObjects() const = 0;

protected:
    ~PageArea() = default;
};

} // namespace kes
