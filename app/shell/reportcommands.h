#pragma once
// The main window's print and object table commands: each runs with a report context made
// when it is chosen, so the menu captions are those of the language in force.
#include "app/print/reportcontext.h"

#include <functional>

class QWidget;

namespace kes {

class CommandPanel;

// The captions of the menu items the reports print as titles and name the settings rows by.
void TakeMenuCaptions(ReportContext& ctx, const CommandPanel& items);

// The commands wired into items; each runs its window, owned by owner, with what context makes.
void InstallPrintCommands(CommandPanel& items, QWidget* owner, std::function<ReportContext()> context);

} // namespace kes
