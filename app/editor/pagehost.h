#pragma once
// What a page window needs of the window around it: the project, the panel model, the main
// window's menus, tool bars and view switches, and the main window's answers to what happens on the page
// (tools, zoom marks, status bar). The main window is the host in the running program
// (app/shell); a test hosts page windows without it, taking the defaults below: no commands,
// no tools, nothing shown.
#include "app/dialogs/dialogcontext.h"
#include "app/editor/kindtools.h"
#include "app/ui/viewstate.h"
#include "platform/gdi.h"

#include <QFont>
#include <QString>

class QWidget;
class TDlgProp;
class TImagePage;
class TLxObj;

namespace kes {

class CommandPanel;
class DocOps;
class FormRunner;
class LxTypeCore;
class PageData;
class PageEditor;
class ProjectDoc;
class ProjectState;
class Prompt;

class PageHost {
public:
    virtual ~PageHost() = default;

    // The project, to read: it changes through Ops() alone.
    virtual const ProjectDoc& Doc() = 0;
    // What changes the project, and whom that is told (the page editor listens).
    virtual DocOps& Ops() = 0;
    // The main window's view switches (inspector shown, grid dots) and edit mode, to read.
    virtual const ViewState& View() = 0;
    // The edit mode changes (kes::SetEditMode: the window's parts hear of it); page windows
    // switch the mode when they are activated.
    virtual void SetEditMode(Editing mode) = 0;
    // The panel model (panel size, address codec); null while there is none.
    virtual LxTypeCore* Model() const = 0;
    // What the page windows, and the dialogs and windows they open, ask the user through.
    virtual Prompt& Ask() = 0;
    // The main window's menu items, tool buttons and tool bar widgets.
    virtual CommandPanel& Commands();
    // The page and system dialogs the page's commands open by class name; by default none, so
    // those commands can not be chosen.
    virtual const FormRunner& Forms() const;
    // The window that owns the page's dialogs; null: none.
    virtual QWidget* Window() { return nullptr; }
    // The font new texts take.
    virtual QFont MainFont() const { return QFont(QStringLiteral("Times New Roman"), 9); }
    // The clipboard formats of selected objects and of a whole page.
    virtual QString ClipFmtObjects() const { return QStringLiteral("CF_MYFORMAT"); }
    virtual QString ClipFmtPage() const { return QStringLiteral("CF_ALLPAGEFORMAT"); }
    // What a settings dialog opened on the page may touch (an object's double click): the
    // project and its operations, the model, the page, the picture folder.
    virtual DialogContext DialogContextFor(PageData* page) = 0;
    // The picture folder every picture choice shares (the main window's, kept in Lxe.ini);
    // null: none kept.
    virtual std::string* PictureFolder() { return nullptr; }
    // A transfer runs: the pages take no input.
    virtual bool LinkBusy() const { return false; }
    // The start-up screen window, which takes over from a page when it is activated; null: none.
    virtual QWidget* StartScreenWindow() const { return nullptr; }
    // The page editor whose current page the start-up screen takes over from; null: none.
    virtual PageEditor* PageEd() const { return nullptr; }
    // The start-up screen's editor while it is open (the screen editor's); null: none.
    virtual TImagePage* StartScreenEditor() const { return nullptr; }
    // The object inspector, which follows the page's selection; null while there is none.
    virtual TDlgProp* Inspector() const { return nullptr; }

    // ---- The main window's drawing tools
    // The pointer chosen (tbPointToClick): its button pressed alone and the drawing tool of the
    // editor at work put down, one operation whoever chooses it.
    virtual void PointerTool() {}
    virtual void EnableObjToolBar(bool) {}
    virtual void SetObjEditTools(bool) {}
    virtual void ShowToolsForObj(const TLxObj*) {}
    // The pen of new figures: width 1..3, pattern psSolid or psDot; the command state shows it.
    virtual int LineWidth() const { return 1; }
    virtual TPenStyle LinePattern() const { return psSolid; }
    virtual void TakeLineStyle(int /*width*/, TPenStyle /*pattern*/) {}
    // What the text tools work on; the command state shows it.
    virtual TextOrPicture ChosenTextOrPicture() const { return TextOrPicture::None; }
    virtual void TakeTextOrPicture(TextOrPicture) {}

    // ---- What the main window shows of the page
    virtual void ShowZoomState(int) {}
    virtual void SetStatusText(int /*panel*/, const QString&) {}
    virtual void SaveLayout() {}
    // The layout of page editing (tool bars, tool windows) before the first page window opens.
    virtual void LoadLayout() {}
    // The page menu's hide switch and page-number write, which the page popup shares.
    virtual void HideClick() {}
    virtual void PageNumWriteClick() {}
};

} // namespace kes
