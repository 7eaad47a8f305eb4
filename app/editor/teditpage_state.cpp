// The window's selection taken after it changed, and the object tool panel of the main window
// shown for one object: the state box with its states, the text box with the text of its
// shown state, the font box with its panel font.
#include "app/editor/teditpage.h"

#include "app/editor/kindtools.h"
#include "app/editor/pagehost.h"
#include "app/project/docops.h"
#include "app/project/projectdoc.h"
#include "app/ui/commandpanel.h"

void TEditPage::EditStateRefresh()
{
    if (LinkBusy())
        return;
    TakeCurrentObj();
    TLxObj* one = Data().SelList.size() == 1 ? Data().CurObj : nullptr;
    if (one && EditsObjects())
        if (const kes::KindTools* tools = kes::KindToolsOf(*one);
            tools && tools->Edits.Select && tools->Edits.Select(*one)) {
            one->Repaint();
            // The state it shows is among its rows.
            host_.Ops().Announce(kes::DocChange::ObjectSettings);
        }
    host_.TakeTextOrPicture(one ? kes::FirstTextOrPicture(*one, host_.View().EditMode()) : kes::TextOrPicture::None);
    // A static text shows its first line.
    memoLine_ = 0;
    host_.Ops().Announce(kes::DocChange::Selection);
}

void TEditPage::UndoStateRefresh() { host_.Ops().Announce(kes::DocChange::Selection); }

void TEditPage::ObjToolbarRefresh(const TLxObj* obj) const
{
    kes::CommandPanel& k = Cmds();
    kes::ToolValues shown;
    if (!obj) {
        SetStateTools(false);
        host_.SetObjEditTools(false);
        ObjFontBoxRefresh(nullptr, shown);
        k.ShowToolValues(shown);
        return;
    }
    shown.Shown = obj->Id();
    host_.ShowToolsForObj(obj);
    const kes::KindTools* tools = kes::KindToolsOf(*obj);
    kes::ShownStates states{0, -1};
    const kes::StateTool stateTool = tools && tools->Edits.States ? tools->States : kes::StateTool::None;
    if (stateTool != kes::StateTool::None)
        states = tools->Edits.States(*obj);
    SetStateTools(stateTool != kes::StateTool::None);
    shown.States = states.Total;
    shown.State = states.Current >= 0 && states.Current < states.Total ? states.Current : -1;
    k.SetItemVisible("TbMemo_UD", false);
    if (k.ItemEnabled("TbMemo")) {
        const kes::TextTool texts = tools ? tools->Texts : kes::TextTool::None;
        // In page editing the text box serves one object alone; the start-up screen's lines alone.
        const kes::Editing mode = host_.View().EditMode();
        const bool offered = texts != kes::TextTool::None && tools->Edits.FillTextBox &&
                             !(mode == kes::Editing::Pages && Data().SelList.size() != 1) &&
                             !(mode == kes::Editing::StartScreen && texts != kes::TextTool::Lines);
        if (texts == kes::TextTool::Lines) {
            k.SetItemVisible("TbMemo_UD", true);
            shown.Line = memoLine_;
        }
        if (offered) {
            kes::TextBox text{{}, true, false};
            tools->Edits.FillTextBox(*obj, shown.State, memoLine_, text);
            shown.Text = text.Text;
            shown.TextScrolls = text.ScrollBars;
            k.SetItemEnabled("TbMemo_Lab", true);
            k.SetItemEnabled("TbMemo", text.Enabled);
        } else if (texts == kes::TextTool::None) {
            k.SetItemEnabled("TbMemo_Lab", false);
            k.SetItemEnabled("TbMemo", false);
        }
    }
    ObjFontBoxRefresh(obj, shown);
    k.ShowToolValues(shown);
}

void TEditPage::ObjFontBoxRefresh(const TLxObj* obj, kes::ToolValues& shown) const
{
    const kes::ObjKindFacts* facts = obj ? kes::KindFactsOf(*obj) : nullptr;
    const bool takesFont = facts && facts->Font == kes::FontUse::PanelFont;
    Cmds().SetItemEnabled("TbFont_Lab", takesFont);
    Cmds().SetItemEnabled("TbFont_Box", takesFont);
    shown.Font = takesFont && obj->fontsize >= 0 && obj->fontsize <= 3 ? obj->fontsize : -1;
}
