// The object tool panel's commands on the current object: the state box, the font box, the
// text box and its line selector, the text position buttons, the object's font and picture
// file. What each kind takes is its entry's edits (kindtools.cpp). An edit that leaves the
// object with a record too long to store is taken back (KeepStorable). A font chosen, a line
// added and a run of typing are each an undo step of their own.
#include "app/editor/teditpage.h"

#include "app/editor/kindtools.h"
#include "app/editor/pagehost.h"
#include "app/inspector/tdlgprop.h"
#include "app/model/lxtypecore.h"
#include "app/project/docops.h"
#include "app/project/projectdoc.h"
#include "app/ui/commandpanel.h"
#include "app/ui/fontchoice.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

constexpr int kMsgPictureUnread = 944; // the picture could not be read

const kes::KindEdits* EditsOf(const TLxObj* obj)
{
    const kes::KindTools* tools = obj ? kes::KindToolsOf(*obj) : nullptr;
    return tools ? &tools->Edits : nullptr;
}

} // namespace

// The object drawn again; the page is stored only when the project is marked modified.
void TEditPage::ToolEdited(TLxObj& obj)
{
    obj.BmpRePaint();
    RepaintObj(obj);
    // The inspector's rows follow what this marks (TDlgProp::DocChanged).
    MarkModified(kes::DocChange::ObjectSettings);
}

bool TEditPage::ToolStep(UndoSnap before)
{
    if (history_.UndoSnapshot().Data == before.Data)
        return false;
    history_.UndoPush(std::move(before), false);
    return true;
}

void TEditPage::StateBoxChange(int s)
{
    TLxObj* obj = Data().CurObj;
    const kes::KindEdits* edits = EditsOf(obj);
    if (!obj || !edits || !edits->ChooseState)
        return;
    edits->ChooseState(*obj, s);
    RepaintObj(*obj);
    // The state shown is no change of the project, but its rows show it; what shows the object
    // follows the selection.
    host_.Ops().Announce(kes::DocChange::ObjectSettings);
    EditStateRefresh();
}

void TEditPage::FontBoxChange()
{
    TLxObj* obj = Data().CurObj;
    QComboBox* box = FontBox();
    if (!obj || !box)
        return;
    const kes::ObjKindFacts* facts = kes::KindFactsOf(*obj);
    UndoSnap before = history_.UndoSnapshot();
    if (facts && facts->Font == kes::FontUse::PanelFont)
        obj->FontSet(box->currentIndex());
    if (!KeepStorable(before))
        return;
    ToolStep(std::move(before));
    // Its rows follow the mark.
    ToolEdited(*obj);
}

void TEditPage::MemoChange()
{
    QPlainTextEdit* memo = Memo();
    if (!memo || Data().SelList.size() != 1)
        return;
    TLxObj* obj = Data().CurObj;
    if (!obj || obj != Data().SelList.front())
        return;
    const kes::KindTools* tools = kes::KindToolsOf(*obj);
    // The start-up and user-menu screens edit static texts only.
    if (host_.View().EditMode() != kes::Editing::Pages && !(tools && tools->Texts == kes::TextTool::Lines))
        return;
    if (!tools || !tools->Edits.StoreText)
        return;
    const QComboBox* box = StateBox();
    kes::TypedText typed{memo->toPlainText(), box ? box->currentIndex() : -1, memoLine_, Data().GridWidth, {}};
    UndoSnap before = history_.UndoSnapshot();
    if (!tools->Edits.StoreText(*obj, typed) || !KeepStorable(before))
        return;
    memoLine_ = typed.Line;
    // The first key of a run pushes its step and the others join it, while they type into the
    // same text and nothing else stepped the history meanwhile.
    if (typing_ != TypingRun{obj->Id(), typed.State, memoLine_, history_.Changes()}) {
        typing_.reset();
        if (ToolStep(std::move(before)))
            typing_ = TypingRun{obj->Id(), typed.State, memoLine_, history_.Changes()};
    }
    // The kind took less than was typed: the box loses what it did not take, and the caret
    // stays where the user put it, as far as the text still reaches.
    if (typed.Retyped && *typed.Retyped != memo->toPlainText())
        kes::ShowToolText(*memo, *typed.Retyped);
    ToolEdited(*obj);
}

void TEditPage::MemoLineChange(int line)
{
    TLxObj* obj = Data().CurObj;
    const kes::KindEdits* edits = EditsOf(obj);
    if (!edits || !edits->ChooseLine)
        return;
    memoLine_ = std::max(line, 0);
    UndoSnap before = history_.UndoSnapshot();
    if (!edits->ChooseLine(*obj, memoLine_)) {
        // Only what shows the object changed: the text box shows the line.
        host_.Ops().Announce(kes::DocChange::Selection);
        return;
    }
    if (!KeepStorable(before))
        return;
    // The line added is a step of its own.
    history_.UndoPush(std::move(before), false);
    ToolEdited(*obj);
}

void TEditPage::MemoExit(const kes::ViewState& view, TDlgProp* inspector)
{
    // Each text typed was marked, and its rows followed the mark.
    if (view.EditMode() == kes::Editing::Pages || view.EditMode() == kes::Editing::StartScreen)
        if (inspector && view.ObjInspectorOn && inspector->isHidden()) {
            inspector->show();
            inspector->FormShow();
        }
}

void TEditPage::SetTextPosition(bool vertical, std::uint8_t code)
{
    TLxObj* obj = Data().CurObj;
    const kes::KindTools* tools = obj ? kes::KindToolsOf(*obj) : nullptr;
    const auto place = tools ? tools->Edits.PlaceText : nullptr;
    // The start-up screen places the texts of its own kinds only (the static text), whatever
    // the text and picture buttons show; what it places is an edit as on a page.
    const bool screen = host_.View().EditMode() == kes::Editing::StartScreen;
    if (screen && !(tools && tools->OnStartScreen))
        return;
    const kes::TextOrPicture tool = screen ? kes::TextOrPicture::None : host_.ChosenTextOrPicture();
    if (place && place(*obj, {vertical, code, tool == kes::TextOrPicture::Text, tool == kes::TextOrPicture::Picture})) {
        obj->BmpRePaint();
        obj->Invalidate();
    }
    MarkModified(kes::DocChange::ObjectSettings);
}

void TEditPage::ChooseObjFont()
{
    TLxObj* obj = Data().CurObj;
    if (!obj)
        return;
    TFont font = obj->Picture.Canvas()->Font;
    if (!kes::ChooseFont(host_.Ask(), host_.Window(), font, QStringLiteral("FontTypeDlg")))
        return;
    const UndoSnap before = history_.UndoSnapshot();
    obj->Picture.Canvas()->Font = font;
    obj->BmpRePaint();
    if (!KeepStorable(before))
        return;
    obj->Invalidate();
    // The font is part of the object's record.
    MarkModified(kes::DocChange::ObjectSettings);
}

void TEditPage::LoadObjPicture(const std::string& file)
{
    TLxObj* obj = Data().CurObj;
    const kes::KindTools* tools = obj ? kes::KindToolsOf(*obj) : nullptr;
    const auto load = tools ? tools->Edits.LoadPicture : nullptr;
    if (!load)
        return;
    // The panel's size in panel pixels bounds the picture.
    const kes::LxTypeCore* model = host_.Model();
    const QComboBox* box = StateBox();
    const kes::PictureFile picture{file, model ? model->PanelWidth : 0, model ? model->PanelHeight : 0,
                                   box ? box->currentIndex() : -1, host_.Ask()};
    // The start-up screen loads into its own kinds only (the static picture); what it loads is
    // an edit as on a page.
    if (host_.View().EditMode() == kes::Editing::StartScreen && !tools->OnStartScreen)
        return;
    const UndoSnap before = history_.UndoSnapshot();
    const kes::PictureLoad loaded = load(*obj, picture);
    // A file that is no picture (or too large, or unreadable) leaves the object as it was; said.
    if (loaded == kes::PictureLoad::Failed)
        kes::ShowError(host_.Ask(), kes::Msg(kMsgPictureUnread) + QStringLiteral("\n") + kes::AnsiToQString(file));
    if (loaded == kes::PictureLoad::NotTaken)
        return;
    obj->BmpRePaint();
    // A picture refused leaves the object's pictures, and so the project, as they were.
    if (loaded != kes::PictureLoad::Loaded) {
        obj->Invalidate();
        return;
    }
    if (!KeepStorable(before))
        return;
    obj->Invalidate();
    MarkModified(kes::DocChange::ObjectSettings);
}
