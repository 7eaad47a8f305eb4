/*
 * Opens, tracks and stores the start-up screen window and the user-menu screen windows for the
 * main window. The start-up screen window is made once by OpenStartScreen and held in first_ until
 * the editor is destroyed or Forget lets it go. User-menu windows are appended to menuWindows_,
 * and each one erases itself from that list when it is destroyed, through a connection whose
 * context is alive_. current_ follows the window last made or activated. Editor maps an edit mode
 * to one of these windows, and most commands go through it; edit commands act only in start-up
 * screen mode.
 */
#include "app/editor/screeneditor.h"

#include "app/editor/pagehost.h"
#include "app/editor/timagepage.h"
#include "app/project/docops.h"
#include "app/project/projectdoc.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kes {

namespace {

constexpr int kMsgStartScreenPartly = 942; // "The start-up screen reads only in part; ..."

// A window that shows only part of its record is checked first, so that it gives ReadInPart with
// no picture. Otherwise an empty object list gives Empty, and anything else gives Whole with the
// band picture.
ScreenEditor::ScreenPicture PictureOf(TImagePage& page)
{
    using Content = ScreenEditor::ScreenPicture::Content;
    if (page.ShowsPartOfRecord())
        return {Content::ReadInPart, {}};
    if (page.Data().ObjList.empty())
        return {Content::Empty, {}};
    return {Content::Whole, page.BandPicture()};
}

} // namespace

ScreenEditor::ScreenEditor(PageHost& host, QMdiArea* area) : host_(host), area_(area)
{
    if (area_) {
        // Only a screen window other than current_ is activated here; other widgets fail the cast
        // and are left alone. Because alive_ is the context, the connection ends with the editor.
        QObject::connect(area_, &QMdiArea::subWindowActivated, &alive_, [this](QMdiSubWindow* w) {
            if (auto* page = w ? dynamic_cast<TImagePage*>(w->widget()) : nullptr; page && current_ != page)
                page->FormActivate();
        });
    }
}

ScreenEditor::~ScreenEditor()
{
    // Menu windows are deleted first, while alive_ is still there, so their erase connections work
    // on a live list; after that the start-up window, which the editor owns, is deleted.
    CloseMenuScreens();
    delete first_;
}

void ScreenEditor::Forget(TImagePage* page)
{
    // The two checks are independent, because the start-up window can be both first_ and current_.
    if (first_ == page)
        first_ = nullptr;
    if (current_ == page)
        current_ = nullptr;
}

TImagePage* ScreenEditor::OpenStartScreen()
{
    const ProjectDoc& doc = host_.Doc();
    // The mode is set before Show, so Show compares the start-up window against StartScreen and
    // activates it only when it is not current.
    host_.SetEditMode(Editing::StartScreen);
    if (!first_) {
        first_ = new TImagePage(host_, -1, this);
        // Objects are decoded only when there is both a record and a panel model; otherwise the
        // window opens empty. A failed read keeps the window and tells the user.
        if (doc.StartScreenData && host_.Model()) {
            const Bytes& data = doc.StartScreenData->Data;
            const PgReadResult read = first_->PgDataToObj(data, 0, data.size(), doc.StartScreenInPart());
            if (!read.Ok())
                ShowError(host_.Ask(), Msg(kMsgStartScreenPartly) + PageReadProblems(read));
        }
    } else {
        // A window that opens again keeps its edited objects and only returns to the project's
        // default zoom.
        first_->PgSetZoom(doc.DefaultZoom);
    }
    Show(first_);
    return first_;
}

TImagePage* ScreenEditor::AddMenuScreen(int index, const QString& caption)
{
    const ProjectDoc& doc = host_.Doc();
    auto* page = new TImagePage(host_, index, this);
    page->setWindowTitle(caption);
    // An index outside ImagePgDataList, such as -1 or the list's size, gives a window without
    // objects. The window is made current but is neither shown nor activated.
    if (index >= 0 && index < static_cast<int>(doc.ImagePgDataList.size())) {
        const Bytes& data = doc.ImagePgDataList[static_cast<std::size_t>(index)]->Data;
        page->PgDataToObj(data, 0, data.size());
    }
    menuWindows_.push_back(page);
    QObject::connect(page, &QObject::destroyed, &alive_, [this, page] { std::erase(menuWindows_, page); });
    current_ = page;
    return page;
}

void ScreenEditor::TitleMenuScreens(const QString& name)
{
    // The list is in page order: a window's place is its screen's index.
    for (std::size_t i = 0; i < menuWindows_.size(); ++i)
        menuWindows_[i]->setWindowTitle(name + QStringLiteral("-") + QString::number(i));
}

void ScreenEditor::CloseMenuScreens()
{
    // Each window erases itself from the list as it goes: the list is not walked while it shrinks.
    const std::vector<QWidget*> menus = menuWindows_;
    for (QWidget* w : menus)
        delete w;
    menuWindows_.clear();
}

void ScreenEditor::Show(TImagePage* page)
{
    page->ShowInArea(area_);
    // A current window is activated again when the edit mode does not match its kind, for example
    // the start-up window while the mode is UserMenu.
    if (current_ != page ||
        host_.View().EditMode() != (page->IsStartScreen() ? Editing::StartScreen : Editing::UserMenu))
        page->FormActivate();
}

bool ScreenEditor::StoreStartScreen(StoreTelling telling)
{
    if (!first_)
        return true;
    // The caller's mode is restored after the save, and both switches go through the host.
    const Editing mode = host_.View().EditMode();
    host_.SetEditMode(Editing::StartScreen);
    // A negative PgDataSave result means the screen was not stored.
    const bool stored = first_->PgDataSave(telling) >= 0;
    host_.SetEditMode(mode);
    return stored;
}

bool ScreenEditor::StoreOpenScreens(StoreTelling telling)
{
    // Each is tried, so that every screen that can not be stored is named.
    bool stored = StoreStartScreen(telling);
    for (QWidget* w : menuWindows_)
        if (auto* page = dynamic_cast<TImagePage*>(w); page && page->PgDataSave(telling) < 0)
            stored = false;
    return stored;
}

ScreenEditor::ScreenPicture ScreenEditor::StartScreenPicture()
{
    // The open window is read first, so edits that are not yet stored are included.
    if (first_)
        return PictureOf(*first_);
    // Not being edited: the stored screen, drawn by a window that is never shown.
    const ProjectDoc& doc = host_.Doc();
    // With no model, no record or an empty record, no window is built at all.
    if (!host_.Model() || !doc.StartScreenData || doc.StartScreenData->Data.empty())
        return {ScreenPicture::Content::Empty, {}};
    // This window is not handed the editor, and it is destroyed on return.
    TImagePage page(host_, -1);
    page.PgDataToObj(doc.StartScreenData->Data, 0, doc.StartScreenData->Data.size(), doc.StartScreenInPart());
    return PictureOf(page);
}

ScreenEditor::ScreenPicture ScreenEditor::UserMenuPictures()
{
    // out starts as Empty. Every screen's picture is appended in list order, empty screens
    // included, and What becomes Whole as soon as one screen holds an object. For example, three
    // screens where only the second is empty give band1+band2+band3 with Whole. Any partly read
    // screen returns ReadInPart at once and drops what was gathered.
    ScreenPicture out{ScreenPicture::Content::Empty, {}};
    for (QWidget* w : menuWindows_)
        if (auto* page = dynamic_cast<TImagePage*>(w)) {
            if (page->ShowsPartOfRecord())
                return {ScreenPicture::Content::ReadInPart, {}};
            if (!page->Data().ObjList.empty())
                out.What = ScreenPicture::Content::Whole;
            const Bytes picture = page->BandPicture();
            out.Picture.insert(out.Picture.end(), picture.begin(), picture.end());
        }
    if (out.What != ScreenPicture::Content::Whole)
        out.Picture.clear();
    return out;
}

TImagePage* ScreenEditor::Editor(Editing editMode) const
{
    if (editMode == Editing::StartScreen)
        return first_;
    // In UserMenu mode the start-up window never counts, even when it is current.
    if (editMode == Editing::UserMenu)
        return current_ && !current_->IsStartScreen() ? current_ : nullptr;
    return nullptr;
}

// This is 0 when no screen window is current.
int ScreenEditor::Zoom() const { return current_ ? current_->Data().Zoom : 0; }

void ScreenEditor::SetZoom(int zoom)
{
    if (current_)
        current_->PgSetZoom(zoom);
}

void ScreenEditor::SetTool(Editing editMode, int kind, int subType)
{
    TImagePage* page = Editor(editMode);
    if (!page)
        return;
    // The pointer tool first cancels any polyline in progress on that page.
    if (kind == 0)
        page->PolyPointsCancel();
    page->ChooseTool(static_cast<std::int16_t>(kind), subType);
}

void ScreenEditor::OnStartScreen(void (TImagePage::*action)())
{
    // Both are needed: the start-up window exists, and the main window is in start-up screen mode
    // right now.
    if (TImagePage* page = Editor(Editing::StartScreen); page && host_.View().EditMode() == Editing::StartScreen)
        (page->*action)();
}

void ScreenEditor::Undo() { OnStartScreen(&TImagePage::PopUndoClick); }

void ScreenEditor::Redo() { OnStartScreen(&TImagePage::PopRedoClick); }

void ScreenEditor::SelectAll() { OnStartScreen(&TImagePage::PopSelAllClick); }

void ScreenEditor::EditStateRefresh()
{
    if (first_)
        first_->EditStateRefresh();
}

void ScreenEditor::CommandState() const
{
    // The window is the one that the main window's present edit mode names.
    if (TImagePage* page = Editor(host_.View().EditMode()))
        page->ShowCommandState();
}

int ScreenEditor::SelCount(Editing editMode) const
{
    TImagePage* page = Editor(editMode);
    // This is 0 when the mode names no window.
    return page ? static_cast<int>(page->Data().SelList.size()) : 0;
}

void ScreenEditor::LineStyleChanged(int width, TPenStyle pattern)
{
    if (TImagePage* page = Editor(Editing::StartScreen); page && host_.View().EditMode() == Editing::StartScreen)
        page->SetSelectedLineStyle(width, pattern);
}

// This is null when the current window is the start-up screen.
QWidget* ScreenEditor::CurrentWindow() const { return Editor(Editing::UserMenu); }

void ScreenEditor::MakeCurrent(QWidget* window)
{
    // This overload also shows and activates the window; a TImagePage* argument picks the other
    // overload, which only sets current_. Widgets of other types are ignored.
    if (auto* page = dynamic_cast<TImagePage*>(window))
        Show(page);
}

void ScreenEditor::Command(Editing editMode, ImageCommand command)
{
    // A user-menu screen is shown, never edited.
    TImagePage* page = Editor(editMode);
    if (!page || editMode != Editing::StartScreen)
        return;
    switch (command) {
    case ImageCommand::Delete:
        page->PopDelClick();
        break;
    case ImageCommand::Cut:
        page->PopCutClick();
        break;
    case ImageCommand::Copy:
        page->PopCopyClick();
        break;
    case ImageCommand::Paste:
        page->PopPasteClick();
        break;
    case ImageCommand::MoveTop:
        page->MmMovTopClick();
        break;
    case ImageCommand::MoveBottom:
        page->MmMovbuttonClick();
        break;
    case ImageCommand::MoveUp:
        page->MmMoveUpClick();
        break;
    case ImageCommand::MoveDown:
        page->MmMoveDnClick();
        break;
    case ImageCommand::MultiCopy:
        page->MmMultiCopyClick();
        break;
    }
}

void ScreenEditor::StepSelObjs(Editing editMode, int dir)
{
    // Even when a user-menu window exists, only start-up screen mode moves the selection.
    if (TImagePage* page = Editor(editMode); page && editMode == Editing::StartScreen)
        page->StepSelObjs(dir);
}

void ScreenEditor::AlignSelObjs(Editing editMode, int how)
{
    if (TImagePage* page = Editor(editMode); page && editMode == Editing::StartScreen)
        page->AlignSelObjs(how);
}

} // namespace kes
