#pragma once
// The windows of other subsystems that the main window makes on its own steps: its two tool
// windows (the page tree and the object inspector, made while they are switched on) and the key
// settings window of the keypad types. The main window makes its own (kes::MainShellWindows,
// app/shell/tkhm_hosts.h) unless it is handed others.
class QWidget;

namespace kes {

class ShellWindows {
public:
    virtual ~ShellWindows() = default;
    // A new window of the main window's; null when none can be made now.
    virtual QWidget* CreatePageTree() = 0;
    virtual QWidget* CreateObjInspector() = 0;
    virtual QWidget* CreateKeySetting() = 0;
};

} // namespace kes
