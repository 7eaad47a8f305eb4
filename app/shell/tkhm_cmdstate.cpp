// The main window's drawing tools and the state of the commands that follow the editors: the
// pointer, object and figure tools, the line style, the object edit tools fitted to the one
// selected object, the File, Edit and Settings menus refreshed when they open or a shortcut of
// theirs is pressed, and undo, redo and select-all forwarded to the editor that EditMode names.
#include "app/editor/kindtools.h"
#include "app/editor/pageeditor.h"
#include "app/editor/screeneditor.h"
#include "app/editor/thmpage.h"
#include "app/editor/timagepage.h"
#include "app/project/prjcheck.h"
#include "app/shell/tkhm.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>

#include <functional>

namespace {

constexpr int kMsgTooManyLinked = 302;
constexpr int kMsgTextInput = 92;
constexpr int kMsgGraphicInput = 93;

const char* const kLineStyles[] = {"TbSLine", "TbDLine", "TbTLine", "TbDot"};
const char* const kAlignButtons[] = {"TbLeftSide", "TbHMid", "TbRightSide", "TbTopSide", "TbVMid", "TbBottomSide"};

void Press(TKhm& k, const char* name, bool down) { k.SetItemChecked(name, down); }

void SetMemoLabel(TKhm& k, int msg)
{
    auto* label = qobject_cast<QLabel*>(k.ToolWidget("TbMemo_Lab"));
    if (const QString text = kes::Msg(msg); label && label->text() != text)
        label->setText(text);
}

// The objects of the active editor that are selected, or -1 when EditMode names none.
int ActiveSelCount(const TKhm& k)
{
    if (k.View().EditMode() == kes::Editing::Pages) {
        const THmPage* page = k.PageEd()->Current();
        return page ? static_cast<int>(page->Data().SelList.size()) : 0;
    }
    if (k.View().EditMode() == kes::Editing::StartScreen)
        return k.Screens()->SelCount(kes::Editing::StartScreen);
    return -1;
}

// The figure tool of that sub-type in the active editor, with no polyline point yet.
void SetFigureTool(TKhm& k, int subType)
{
    if (k.View().EditMode() == kes::Editing::Pages) {
        if (THmPage* page = k.PageEd()->Current()) {
            page->ChooseFigureTool(subType);
        }
    } else {
        k.Screens()->SetTool(k.View().EditMode(), kes::KindCode(kes::FigureKind()), subType);
    }
}

// A command of the page window in page editing, else of the image-page editor.
void ForwardToEditor(TKhm& k, void (THmPage::*pageCommand)(), void (kes::ScreenEditor::*imageCommand)())
{
    if (k.View().EditMode() == kes::Editing::Pages) {
        if (THmPage* page = k.PageEd()->Current())
            (page->*pageCommand)();
    } else {
        (*k.Screens().*imageCommand)();
    }
}

} // namespace

void TKhm::RaiseToolButtons()
{
    // The line style shows a figure's pen from here on.
    lineStyleFor_.reset();
    for (QToolBar* bar : {objToolBar_, geomToolBar_})
        for (QAction* a : bar->actions())
            if (a->isCheckable())
                a->setChecked(false);
}

void TKhm::tbPointToClick()
{
    // The button and the editor's tool go together: a pointer shown never draws.
    if (view_.EditMode() == kes::Editing::StartScreen || view_.EditMode() == kes::Editing::UserMenu) {
        screens_->SetTool(view_.EditMode(), 0, 0);
    } else if (THmPage* page = pageEd_->Current()) {
        page->PolyPointsCancel();
        page->Canvas()->setCursor(Qt::ArrowCursor);
        page->ChooseTool(0, 0);
    }
    RaiseToolButtons();
    Press(*this, "tbPointTo", true);
}

void TKhm::SetToolKind(QAction* sender)
{
    const int tag = sender->property("Tag").toInt();
    if (view_.EditMode() == kes::Editing::Pages) {
        if (THmPage* page = pageEd_->Current()) {
            page->PolyPointsCancel();
            // An object tool draws a box, whatever figure was chosen before.
            const bool figure = kes::IsFigureTool(tag);
            page->ChooseTool(static_cast<std::int16_t>(tag), figure ? page->ToolSubType() : 0);
        }
    } else {
        screens_->SetTool(view_.EditMode(), tag, 0);
    }
    if (kes::IsFigureTool(tag))
        geomToolBar_->show();
}

void TKhm::TbStTxtClick(QAction* sender)
{
    if (kes::CountLinkedRecords(doc_, pageEd_->CurrentPage()) > kes::kMaxLinkedRecords) {
        kes::ShowMsg(Ask(), kMsgTooManyLinked);
        tbPointToClick();
        return;
    }
    RaiseToolButtons();
    sender->setChecked(true);
    Press(*this, "tbPointTo", false);
    SetToolKind(sender);
}

void TKhm::MmStTxtClick(QAction* sender)
{
    // The menu draws the same objects as the tool bar, so it keeps the same limit.
    if (kes::CountLinkedRecords(doc_, pageEd_->CurrentPage()) > kes::kMaxLinkedRecords) {
        kes::ShowMsg(Ask(), kMsgTooManyLinked);
        tbPointToClick();
        return;
    }
    RaiseToolButtons();
    Press(*this, "tbPointTo", false);
    SetToolKind(sender);
}

void TKhm::TbPolyClick(QAction* sender)
{
    RaiseToolButtons();
    Press(*this, "tbPointTo", false);
    sender->setChecked(true);
    SetFigureTool(*this, sender->property("Tag").toInt());
}

void TKhm::MmPolyClick(QAction* sender)
{
    RaiseToolButtons();
    Press(*this, "tbPointTo", false);
    SetFigureTool(*this, sender->property("Tag").toInt());
}

void TKhm::TbSLineClick(QAction* sender)
{
    for (const char* n : kLineStyles)
        Press(*this, n, false);
    const int tag = sender->property("Tag").toInt();
    if (tag == 4) {
        linePattern_ = psDot;
        lineWidth_ = 1;
    } else {
        lineWidth_ = tag;
        linePattern_ = psSolid;
    }
    sender->setChecked(true);
    lineStyleFor_ = SelectionAtWork();
    if (THmPage* page = pageEd_->Current(); view_.EditMode() == kes::Editing::Pages && page) {
        page->SetSelectedLineStyle(lineWidth_, linePattern_);
    } else if (view_.EditMode() != kes::Editing::Pages) {
        screens_->LineStyleChanged(lineWidth_, linePattern_);
    }
}

void TKhm::ShowLineStyle()
{
    for (const char* n : kLineStyles)
        Press(*this, n, false);
    // A figure selected alone shows its pen; else the style the user chose for the selection,
    // while it stays selected and until a drawing tool is chosen; else none.
    const TLxObj* alone = SelectedAlone();
    int width = lineWidth_;
    TPenStyle pattern = linePattern_;
    if (alone && kes::IsFigure(*alone)) {
        const TPen& pen = alone->Picture.Canvas()->Pen;
        width = pen.Width;
        pattern = pen.Style == psDot ? psDot : psSolid;
    } else if (lineStyleFor_ != SelectionAtWork()) {
        return;
    }
    if (pattern == psDot)
        Press(*this, "TbDot", true);
    else if (pattern == psSolid && width >= 1 && width <= 3)
        Press(*this, kLineStyles[width - 1], true);
}

void TKhm::TakeLineStyle(int width, TPenStyle pattern)
{
    lineWidth_ = width;
    linePattern_ = pattern;
}

const TEditPage* TKhm::EditorAtWork() const
{
    if (view_.EditMode() == kes::Editing::Pages) {
        const THmPage* page = pageEd_->Current();
        return page && page->Live() ? page : nullptr;
    }
    return screens_->Editor(view_.EditMode());
}

TKhm::ForSelection TKhm::SelectionAtWork() const
{
    ForSelection now{EditorAtWork(), {}};
    if (now.At)
        for (const TLxObj* obj : now.At->Data().SelList)
            now.Selection.push_back(obj->Id());
    return now;
}

const TLxObj* TKhm::SelectedAlone() const
{
    const TEditPage* at = EditorAtWork();
    return at && at->Data().SelList.size() == 1 ? at->Data().SelList.front() : nullptr;
}

void TKhm::TakeTextOrPicture(kes::TextOrPicture tool)
{
    textOrPicture_ = tool;
    textOrPictureFor_ = SelectionAtWork();
}

void TKhm::ForgetLineStyleOfAnotherSelection()
{
    // The style holds while the selection it was chosen for stays selected: the same objects
    // selected again later are a selection of their own, which shows no style but a figure's.
    if (lineStyleFor_ && *lineStyleFor_ != SelectionAtWork())
        lineStyleFor_.reset();
}

kes::TextOrPicture TKhm::ChosenTextOrPicture() const
{
    if (textOrPictureFor_ == SelectionAtWork())
        return textOrPicture_;
    const TLxObj* alone = SelectedAlone();
    return alone ? kes::FirstTextOrPicture(*alone, view_.EditMode()) : kes::TextOrPicture::None;
}

void TKhm::EnableObjToolBar(bool enable)
{
    if (ItemChecked("tbPointTo"))
        Press(*this, "tbPointTo", enable);
    for (const QAction* a : objToolBar_->actions())
        if (!a->isSeparator())
            SetActionEnabled(*a, enable);
}

void TKhm::ShowToolsForObj(const TLxObj* obj)
{
    if (ActiveSelCount(*this) != 1)
        return;
    SetObjEditTools(true);
    if (!obj || !obj->Selected) {
        SetMemoLabel(*this, kMsgTextInput);
        SetItemsEnabled({"TbState_Box", "TbState_UD", "TbState_Lab"}, false);
        SetObjEditTools(false);
        SetItemVisible("TbMemo_UD", false);
        SetItemEnabled("TbMemo_UD", false);
        return;
    }
    const kes::KindTools* tools = kes::KindToolsOf(*obj);
    kes::ToolPanel panel = tools ? tools->Panel : kes::ToolPanel::None;
    // The start-up screen has static texts and pictures only.
    if (view_.EditMode() == kes::Editing::StartScreen && !(tools && tools->OnStartScreen))
        panel = kes::ToolPanel::None;
    const kes::ObjKindFacts* facts = kes::KindFactsOf(*obj);
    const bool fontFace = facts && facts->Font == kes::FontUse::FontFace;
    // Set once: a label set to one text and back lays its tool bar and the window out again.
    int memoLabel = kMsgTextInput;
    switch (panel) {
    case kes::ToolPanel::Lines:
        SetItemsEnabled({"TbBmp", "TbBmpRead"}, false);
        SetItemVisible("TbMemo_UD", true);
        SetItemEnabled("TbMemo_UD", true);
        break;
    case kes::ToolPanel::Value:
        SetItemsEnabled({"TbText", "TbMemo", "TbBmp", "TbBmpRead", "TbFontType"}, false);
        if (!tools->AlignsVertically)
            SetItemsEnabled({"TbTopSide", "TbVMid", "TbBottomSide"}, false);
        SetItemVisible("TbMemo_UD", false);
        SetItemEnabled("TbMemo_UD", false);
        break;
    case kes::ToolPanel::Message:
        SetItemsEnabled({"TbBmp", "TbBmpRead"}, false);
        for (const char* n : kAlignButtons)
            SetItemEnabled(n, false);
        break;
    case kes::ToolPanel::StateTexts: {
        if (!fontFace)
            SetItemEnabled("TbFontType", false);
        const bool readsValue = tools->Edits.ShowsReadValue && tools->Edits.ShowsReadValue(*obj);
        if (ChosenTextOrPicture() != kes::TextOrPicture::Picture) {
            SetItemEnabled("TbBmpRead", false);
            if (readsValue)
                SetItemEnabled("TbMemo", false);
        } else {
            SetItemEnabled("TbMemo", false);
            memoLabel = kMsgGraphicInput;
            SetItemEnabled("TbFontType", false);
            if (readsValue)
                SetItemEnabled("TbBmpRead", false);
        }
        break;
    }
    case kes::ToolPanel::Picture:
        memoLabel = kMsgGraphicInput;
        SetItemsEnabled({"TbText", "TbMemo", "TbFontType"}, false);
        for (const char* n : kAlignButtons)
            SetItemEnabled(n, false);
        break;
    case kes::ToolPanel::None:
        SetItemVisible("TbMemo_UD", false);
        SetItemEnabled("TbMemo_UD", false);
        SetObjEditTools(false);
        break;
    }
    SetMemoLabel(*this, memoLabel);
}

bool TKhm::eventFilter(QObject* watched, QEvent* event)
{
    // Qt asks the widget with the keys whether it takes them, then looks up their shortcut: a
    // menu's state made only when it opens would let a shortcut run what the menu would not
    // offer now. No shortcut of the window runs while a modal dialog is up.
    // Qt hands a key to the window, then to the widget that has the keys and to each of its
    // parents while none takes it: the state is made for the first widget alone. A key's press,
    // its shortcut or the window's turn begins another key.
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::Shortcut ||
        (type == QEvent::ShortcutOverride && !watched->isWidgetType())) {
        shortcutEvent_ = nullptr;
        shortcutReceiver_ = nullptr;
    }
    if (type == QEvent::ShortcutOverride && !Going() && !QApplication::activeModalWidget() && watched->isWidgetType()) {
        auto* receiver = static_cast<QWidget*>(watched);
        const bool handedOn = event == shortcutEvent_ && shortcutReceiver_ && receiver != shortcutReceiver_ &&
                              receiver->isAncestorOf(shortcutReceiver_);
        shortcutEvent_ = event;
        shortcutReceiver_ = receiver;
        if (handedOn)
            return QMainWindow::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        // The keys of the page popup's items belong to the window at work that has them: the
        // main window's items are not looked at (THmPage::PopShortcut).
        const TEditPage* atWork = view_.EditMode() == kes::Editing::Pages
                                      ? static_cast<const TEditPage*>(pageEd_->Current())
                                      : screens_->Editor(view_.EditMode());
        if (!(atWork && watched == atWork->Canvas() && atWork->PopShortcut(*key)))
            ShowShortcutState(
                QKeySequence(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()))));
    }
    return QMainWindow::eventFilter(watched, event);
}

void TKhm::MmfileClick()
{
    if (!doc_.IsKeypadType()) {
        SetItemEnabled("MmMenuSet", true);
        SetItemsEnabled({"MmSave", "MmPgDataSave", "MmSaveAs", "MmClosePrj"}, !doc_.PgDataList.empty());
        if (view_.EditMode() == kes::Editing::UserMenu)
            SetItemEnabled("MmClosePrj", true);
        if (!doc_.ImagePgDataList.empty())
            SetItemEnabled("MmSave", true);
    } else {
        SetMainToolsEnabled();
    }
    RefreshRecentFileItems();
}

void TKhm::MmEditClick()
{
    if (view_.EditMode() != kes::Editing::Pages)
        return;
    if (pageEd_->Pages().empty()) {
        SetItemEnabled("MmAddPg", true);
        SetItemsEnabled({"MmPgData", "MmPgJump", "MmFunKeyEt", "MmHide", "MmBuzzerSet", "MmLedSet", "MmUndo", "MmRedo",
                         "MmDel", "MmCut", "MmCopy", "MmPaste", "MmSelAll"},
                        false);
        return;
    }
    SetItemsEnabled({"MmAddPg", "MmPgData"}, true);
    if (const THmPage* page = pageEd_->Current(); page && !page->Data().ObjList.empty())
        SetItemEnabled("MmSelAll", true);
}

void TKhm::TbUndoClick() { ForwardToEditor(*this, &THmPage::PopUndoClick, &kes::ScreenEditor::Undo); }

void TKhm::TbRedoClick() { ForwardToEditor(*this, &THmPage::PopRedoClick, &kes::ScreenEditor::Redo); }

void TKhm::MmSelAllClick() { ForwardToEditor(*this, &THmPage::PopSelAllClick, &kes::ScreenEditor::SelectAll); }
