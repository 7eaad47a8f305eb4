#pragma once
// The main window a test started: tests start and end it here and reach it through Main(),
// as the program holds it in main(). For tests that link the shell.
#include "app/shell/startup.h"
#include "app/shell/tkhm.h"

#include <QPointer>

#include <functional>

namespace kes::test {

// The window the test started; it owns it. Null before a start and once the window is gone.
inline QPointer<TKhm>& StartedWindow()
{
    static QPointer<TKhm> window;
    return window;
}

inline TKhm* Main() { return StartedWindow().data(); }

// The project document the started window was handed, which the test owns as main() owns the
// program's: a test arranges a project in it directly, where the window reads it const and
// changes it through its operations. Null before the first start.
inline ProjectDoc*& StartedDoc()
{
    static ProjectDoc* doc = nullptr;
    return doc;
}
inline ProjectDoc& MainDoc() { return *StartedDoc(); }

// The started window's view switches changed as change does (the edit mode stays).
inline void SetView(const std::function<void(ViewState&)>& change)
{
    ViewState view = Main()->View();
    change(view);
    Main()->TakeViewSwitches(view);
}

// StartUp for a test: keeps the window for Main() and its document for MainDoc(); returns the
// splash while it is up.
inline QPointer<QWidget> StartMain(ProjectDoc& doc, const StartupOptions& options)
{
    StartedDoc() = &doc;
    Started started = StartUp(doc, options);
    StartedWindow() = started.window;
    return started.splash;
}

// ShutDown of the window the test started (nothing once it is gone).
inline void ShutDownMain() { ShutDown(Main()); }

} // namespace kes::test
