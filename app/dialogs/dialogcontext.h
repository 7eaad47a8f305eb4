#pragma once
// What a settings dialog may touch of the program: the project (read const, changed through
// its operations), the panel model with its device-address codec, the active page and a few
// states of the main window's menus and tool bars. The main window builds one per opening
// (MainDialogContext, app/shell); tests build one over a plain project document, a hand-made
// device table and a page without a window.
#include "app/project/docops.h"
#include "objects/objkind.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class TLxObj;

namespace kes {

class LxTypeCore;
class ObjDialogFinder;
class PageData;
class Prompt;

struct DialogContext {
    DialogContext(DocOps& ops, LxTypeCore& model, Prompt& ask) : State(ops.Doc()), Ops(ops), Model(model), Ask(ask) {}
    // The part every opener over a project fills in alike: page active (null: none), the
    // project's page count and the picture folder.
    DialogContext(DocOps& ops, LxTypeCore& model, Prompt& ask, PageData* page, std::string* bmpFolder)
        : DialogContext(ops, model, ask)
    {
        Page = page;
        PageCount = static_cast<int>(ops.Doc().PgDataList.size());
        BmpFolder = bmpFolder;
    }

    const ProjectState& State;
    // What a system dialog stores goes back through these (DocOps::SetSysFunKeys, ...).
    DocOps& Ops;
    LxTypeCore& Model;
    // What the dialog, and the dialogs it opens, ask the user through.
    Prompt& Ask;
    // The active page: its current object and its key flags; null when no page is active.
    PageData* Page = nullptr;
    // Pages of the project, the targets of a page change.
    int PageCount = 0;
    // The main menu's "redefine the Up and Down keys" item is ticked.
    bool UpDownKeysEnabled = false;
    // Caption of the main menu's button item as stored (accelerator marker included).
    QString BtnMenuCaption;
    // The main window's picture folder, shared by every picture choice; null: none kept.
    std::string* BmpFolder = nullptr;
    // Where the settings dialog of an object kind is found (a test's stand-ins); null: the kind
    // table (app/dialogs/objdialogs.h).
    const ObjDialogFinder* Dialogs = nullptr;

    // Hint of the tool button of an object kind (the caption of the kind's dialog).
    std::function<QString(ObjKind kind)> ToolHint;
    // Refits the main window's state and text tools, and its font box, to an object.
    std::function<void(TLxObj&)> ObjToolbarRefresh;
    std::function<void(TLxObj&)> ObjFontBoxRefresh;
    // The caption of a main menu item without its accelerator mark (the caption of the page
    // and system dialogs it opens).
    std::function<QString(const char* item)> MenuCaption;

    // An OK that stored something: the project is modified and needs compiling again. What
    // changed is told by the operation that stored it, or by the page window for what it holds
    // (an object, the page's own records).
    void MarkModified() { Ops.MarkEdited({}); }
    QString ToolHintOf(ObjKind kind) const { return ToolHint ? ToolHint(kind) : QString(); }
    QString MenuCaptionOf(const char* item) const { return MenuCaption ? MenuCaption(item) : QString(); }
};

} // namespace kes
