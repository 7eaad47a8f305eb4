#pragma once
// The main window's tool commands that belong to no other subsystem: the controller address
// map, the caption-list writer and the items kept without behaviour.
#include <string>

class QWidget;

namespace kes {

class PageHost;
class Prompt;

// Connects the commands of this file: they act on the host's project, model, current page and
// inspector, and write the host's window's captions.
void InstallShellTools(PageHost& host);

// Tools > PLC Address Map.
void MmPLCSetClick(PageHost& host);
// The caption list of a form: "Lan/" + its name + ".CHT", ".CHS" or ".ENU" by its "Tag"
// (language) in the folder the program writes to (the user's when the program folder is
// read-only), one "key=text" line per caption key in the language's code page.
std::string CaptionListPath(const QWidget& form);
std::string CaptionListText(QWidget& form);
// Writes it; a failed write is reported through prompt.
bool WriteLanguageFiles(Prompt& prompt, QWidget& form);
// Status panels 3 and 4: the project's controller and panel model (nothing without a model).
void ShowModelStatus(PageHost& host);

} // namespace kes
