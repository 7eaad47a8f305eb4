#pragma once
// The project check run by compile: settings the panel can not honour, one line each, and
// the small tests it shares with other commands (user level, font, linked-record count).
#include "app/project/projectdoc.h"
#include "objects/objkind.h"

#include <functional>
#include <string>
#include <vector>

namespace kes {

class PageData;

// The words the lines use for object kinds: the current captions of the main window's
// static text (TbStTxt), message display (TbMsg), lamp (TbLighter), button (MmBtn) and
// value entry (MmInputVal) commands.
struct CheckNames {
    std::string StTxt = "Static Text";
    std::string Msg = "Message Display";
    std::string Lighter = "Multi-State Bitmap";
    std::string Btn = "Button";
    std::string InputVal = "Numeric Input";
};

// The words a check wrote its lines with, in the language in force then: the page word
// (message 46), the system keys' finding (message 108) and the kinds' names. A line is read
// back with them, whatever language is in force when it is read.
struct CheckWords {
    std::string PageWord;
    std::string SystemWord;
    CheckNames Names;
};

struct CheckResult {
    std::vector<std::string> Lines; // in the order found, bytes of the ANSI code page
    int Errors = 0;                 // findings that fail the check
    CheckWords Words;
    bool Passed() const { return Errors == 0; }
};

// The kinds the check names with name (none, one, or several whose words are alike).
std::vector<ObjKind> KindsNamed(const CheckNames& names, const std::string& name);

// Checks the system function keys and page change conditions and every stored page. screenDpi is the screen's
// horizontal pixels per inch (a project drawn at another gives an uncounted line);
// fontExists answers whether a font face is installed.
CheckResult CheckProject(const ProjectDoc& doc, const CheckNames& names, int screenDpi,
                         const std::function<bool(const std::string&)>& fontExists);

// Device-linked records in use: the system page jumps, buzzer and lamp, clock write,
// power-on macro and address-map references that have an address, and of the current page
// (when given) its jumps, page-number write, buzzer and lamp, and every object. Commands
// refuse a new such record when this is above kMaxLinkedRecords.
int CountLinkedRecords(const ProjectState& s, const PageData* currentPage);
constexpr int kMaxLinkedRecords = 68;

} // namespace kes
