// The window's selection taken after it changed, and the object tool panel of the main window
// shown for one object: the state box with its states, the text box with the text of its
// shown state, the font box with its panel font.
#include "app/editor/teditpage.h"

#include "app/editor/kindtools.h"
#include "app/editor/pagehost.h"
#include "app/project/docops.h"
#include "app/project/projectdoc.h"
#include "app/ui/commandpanel.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

QSpinBox* LineSelector(const kes::CommandPanel& k) { return qobject_cast<QSpinBox*>(k.ToolWidget("TbMemo_UD")); }

// The text or the picture, as the tool panel of the object's kind first offers it.
kes::TextOrPicture FirstTextOrPicture(const TLxObj& obj, kes::Editing mode)
{
    const kes::KindTools* tools = kes::KindToolsOf(obj);
    // A user-menu screen is only looked at; the start-up screen has texts and pictures only.
    if (!tools || mode == kes::Editing::UserMenu || (mode == kes::Editing::StartScreen && !tools->OnStartScreen))
        return kes::TextOrPicture::None;
    switch (tools->Panel) {
    case kes::ToolPanel::Lines:
    case kes::ToolPanel::Message:
    case kes::ToolPanel::StateTexts:
        return kes::TextOrPicture::Text;
    case kes::ToolPanel::Picture:
        return kes::TextOrPicture::Picture;
    case kes::ToolPanel::Value:
    case kes::ToolPanel::None:
        break;
    }
    return kes::TextOrPicture::None;
}

} // namespace

void TEditPage::EditStateRefresh()
{
    if (LinkBusy())
        return;
    TakeCurrentObj();
    TLxObj* one = Data().SelList.size() == 1 ? Data().CurObj : nullptr;
    if (one && EditsObjects())
        if (const kes::KindTools* tools = kes::KindToolsOf(*one);
            tools && tools->Edits.Select && tools->Edits.Select(*one))
            one->Repaint();
    host_.TakeTextOrPicture(one ? FirstTextOrPicture(*one, host_.View().EditMode()) : kes::TextOrPicture::None);
    // A static text shows its first line.
    if (QSpinBox* line = LineSelector(Cmds()); line && line->value() != 0)
        line->setValue(0);
    host_.Ops().Announce(kes::DocChange::Selection);
}

void TEditPage::UndoStateRefresh() { host_.Ops().Announce(kes::DocChange::Selection); }

void TEditPage::ShowStateBox(int count, int current) const
{
    QComboBox* box = StateBox();
    if (!box)
        return;
    const int chosen = current >= 0 && current < count ? current : -1;
    bool same = box->count() == count;
    for (int i = 0; same && i < count; ++i)
        same = box->itemText(i) == QString::number(i);
    if (!same) {
        box->clear();
        for (int i = 0; i < count; ++i)
            box->addItem(QString::number(i));
    }
    if (box->currentIndex() != chosen)
        box->setCurrentIndex(chosen);
}

void TEditPage::ShowTextBox(const kes::TextBox& shown) const
{
    QPlainTextEdit* memo = Memo();
    if (!memo)
        return;
    if (memo->toPlainText() != shown.Text)
        SetToolMemo(*memo, shown.Text);
    const Qt::ScrollBarPolicy bars = shown.ScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (memo->horizontalScrollBarPolicy() != bars)
        memo->setHorizontalScrollBarPolicy(bars);
}

void TEditPage::ObjToolbarRefresh(const TLxObj* obj) const
{
    kes::CommandPanel& k = Cmds();
    kes::TextBox text{{}, false, false};
    if (!obj) {
        SetStateTools(false);
        ShowStateBox(0, -1);
        host_.SetObjEditTools(false);
        ShowTextBox(text);
        ObjFontBoxRefresh(nullptr);
        return;
    }
    host_.ShowToolsForObj(obj);
    const kes::KindTools* tools = kes::KindToolsOf(*obj);
    kes::ShownStates states{0, -1};
    const kes::StateTool stateTool = tools && tools->Edits.States ? tools->States : kes::StateTool::None;
    if (stateTool != kes::StateTool::None)
        states = tools->Edits.States(*obj);
    SetStateTools(stateTool != kes::StateTool::None);
    ShowStateBox(states.Total, states.Current);
    k.SetItemVisible("TbMemo_UD", false);
    if (k.ItemEnabled("TbMemo")) {
        const kes::TextTool texts = tools ? tools->Texts : kes::TextTool::None;
        // In page editing the text box serves one object alone; the start-up screen's lines alone.
        const kes::Editing mode = host_.View().EditMode();
        const bool offered = texts != kes::TextTool::None && tools->Edits.FillTextBox &&
                             !(mode == kes::Editing::Pages && Data().SelList.size() != 1) &&
                             !(mode == kes::Editing::StartScreen && texts != kes::TextTool::Lines);
        if (texts == kes::TextTool::Lines)
            k.SetItemVisible("TbMemo_UD", true);
        if (offered) {
            const int state = states.Current >= 0 && states.Current < states.Total ? states.Current : -1;
            const QSpinBox* line = LineSelector(k);
            text.Enabled = true;
            tools->Edits.FillTextBox(*obj, state, line ? line->value() : 0, text);
            k.SetItemEnabled("TbMemo_Lab", true);
            k.SetItemEnabled("TbMemo", text.Enabled);
        } else if (texts == kes::TextTool::None) {
            k.SetItemEnabled("TbMemo_Lab", false);
            k.SetItemEnabled("TbMemo", false);
        }
    }
    ShowTextBox(text);
    ObjFontBoxRefresh(obj);
}

void TEditPage::ObjFontBoxRefresh(const TLxObj* obj) const
{
    const kes::ObjKindFacts* facts = obj ? kes::KindFactsOf(*obj) : nullptr;
    const bool takesFont = facts && facts->Font == kes::FontUse::PanelFont;
    Cmds().SetItemEnabled("TbFont_Lab", takesFont);
    Cmds().SetItemEnabled("TbFont_Box", takesFont);
    const int chosen = takesFont && obj->fontsize >= 0 && obj->fontsize <= 3 ? obj->fontsize : -1;
    if (QComboBox* box = FontBox(); box && box->currentIndex() != chosen)
        box->setCurrentIndex(chosen);
}
