#pragma once
// What the main window shows against what it should show: every item and tool against a fresh
// computation of the command state (TKhm::CommandStateNow), the object tool panel's values with
// them, and the tool rules of the selection at work written out on their own (what the Text and
// Picture buttons, the text, line, state and font tools, the line styles, the current object and
// the inspector show for nothing, one object of each kind, several). For the tests that walk the
// started program.
#include "app/editor/kindtools.h"
#include "app/editor/teditpage.h"
#include "app/inspector/inspectorkinds.h"
#include "app/inspector/tdlgprop.h"
#include "app/shell/tkhm.h"
#include "objects/objkind.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolBar>

#include <sstream>
#include <string>

namespace kes::test {

// Every item that differs from a fresh computation, by name; shownOnly: only those in view
// while no menu is open (the menu bar's and the tool bars'). The tools' values too, but the text
// box's text where the user typed into it.
inline std::string CommandStateDifferences(TKhm& k, bool shownOnly)
{
    std::ostringstream out;
    ToolValues values;
    for (const auto& [name, made] : k.CommandStateNow(&values)) {
        if (QAction* a = k.FindAction(name.c_str())) {
            const std::vector<QMenu*> above = MenusAbove(a);
            if (shownOnly && !above.empty())
                continue;
            const bool visible = a->isVisible();
            if (visible != made.Visible)
                out << name << (made.Visible ? " hidden; " : " shown; ");
            // A hidden item reads as disabled whatever it was given.
            if (visible && made.Visible && a->isEnabled() != made.Enabled)
                out << name << (made.Enabled ? " disabled; " : " enabled; ");
            if (a->isCheckable() && a->isChecked() != made.Checked)
                out << name << (made.Checked ? " unchecked; " : " checked; ");
        } else if (QWidget* w = k.FindToolWidget(name.c_str())) {
            if (w->testAttribute(Qt::WA_Disabled) == made.Enabled)
                out << name << (made.Enabled ? " disabled; " : " enabled; ");
            if (!qobject_cast<QToolBar*>(w) && w->isVisibleTo(w->parentWidget()) != made.Visible &&
                w->parentWidget()->isVisible())
                out << name << (made.Visible ? " hidden; " : " shown; ");
        }
    }
    if (const auto* box = qobject_cast<QComboBox*>(k.FindToolWidget("TbState_Box"))) {
        if (box->count() != values.States || box->currentIndex() != values.State)
            out << "TbState_Box shows " << box->count() << " states at " << box->currentIndex() << ", made "
                << values.States << " at " << values.State << "; ";
    }
    if (const auto* box = qobject_cast<QComboBox*>(k.FindToolWidget("TbFont_Box"));
        box && box->currentIndex() != values.Font)
        out << "TbFont_Box shows " << box->currentIndex() << ", made " << values.Font << "; ";
    if (const auto* line = qobject_cast<QSpinBox*>(k.FindToolWidget("TbMemo_UD")); line && line->value() != values.Line)
        out << "TbMemo_UD shows " << line->value() << ", made " << values.Line << "; ";
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(k.FindToolWidget("TbMemo"));
        memo && memo->toPlainText() != values.Text)
        out << "TbMemo shows \"" << memo->toPlainText().toStdString() << "\", made \"" << values.Text.toStdString()
            << "\"; ";
    if (values != k.ToolValuesShown())
        out << "the tools were last given another state; ";
    return out.str();
}

// Every item that lies in a menu that is off (disabled or hidden, or in one that is) and is
// not off itself: its menu does not show it, but Qt would run its shortcut.
inline std::string OffMenuDifferences(TKhm& k)
{
    std::ostringstream out;
    for (QAction* a : k.findChildren<QAction*>()) {
        if (a->objectName().isEmpty() || a->isSeparator() || !a->isEnabled())
            continue;
        for (const QMenu* m : MenusAbove(a))
            if (!m->menuAction()->isEnabled() || !m->menuAction()->isVisible()) {
                out << a->objectName().toStdString() << " enabled in the menu that is off "
                    << m->menuAction()->objectName().toStdString() << "; ";
                break;
            }
    }
    return out.str();
}

// What the tools show for the selection at work against the rules of the tool panel, written out
// here: with nothing or several selected no current object, no inspector rows, the Text and
// Picture buttons raised and off, the text, line, state and font tools off; one object shows what
// its kind offers; a figure selected alone shows its pen on the line styles, anything else none.
inline std::string ToolRuleDifferences(TKhm& k)
{
    std::ostringstream out;
    const TEditPage* at = k.EditorAtWork();
    if (!at || k.View().EditMode() != Editing::Pages)
        return {};
    const auto& sel = at->Data().SelList;
    const TLxObj* one = sel.size() == 1 ? sel.front() : nullptr;
    const auto expect = [&](const char* what, bool is, bool should) {
        if (is != should)
            out << what << (should ? " is not" : " is") << "; ";
    };
    const auto enabled = [&](const char* name) {
        if (QAction* a = k.FindAction(name))
            return a->isEnabled();
        const QWidget* w = k.FindToolWidget(name);
        return w && w->isEnabled();
    };
    const auto checked = [&](const char* name) { return k.Action(name)->isChecked(); };
    const auto shown = [&](const char* name) {
        const QWidget* w = k.FindToolWidget(name);
        return w && w->isVisibleTo(w->parentWidget());
    };
    if (at->Data().CurObj != one)
        out << "the current object is not the one selected alone; ";
    if (const TDlgProp* inspector = k.Inspector(); inspector && inspector->isVisible())
        if (inspector->ShownObj != (one && InspectorShows(*one) ? one : nullptr))
            out << "the inspector shows another object than the one selected alone; ";
    const KindTools* tools = one ? KindToolsOf(*one) : nullptr;
    const TextOrPicture first = one ? FirstTextOrPicture(*one, Editing::Pages) : TextOrPicture::None;
    expect("TbText checked", checked("TbText"), first == TextOrPicture::Text);
    expect("TbBmp checked", checked("TbBmp"), first == TextOrPicture::Picture);
    if (!one) {
        for (const char* n : {"TbText", "TbBmp", "TbMemo", "TbMemo_UD", "TbState_Box", "TbState_UD", "TbFont_Box",
                              "TbFontType", "TbBmpRead"})
            expect((std::string(n) + " enabled").c_str(), enabled(n), false);
    } else {
        expect("TbMemo_UD offered", enabled("TbMemo_UD") && shown("TbMemo_UD"),
               tools && tools->Texts == TextTool::Lines);
        expect("TbState_Box enabled", enabled("TbState_Box"), tools && tools->States != StateTool::None);
        const ObjKindFacts* facts = KindFactsOf(*one);
        expect("TbFont_Box enabled", enabled("TbFont_Box"), facts && facts->Font == FontUse::PanelFont);
    }
    if (k.ToolValuesShown().Shown != one)
        out << "the tool panel shows another object than the one selected alone; ";
    const bool figure = one && IsFigure(*one);
    const TPen* pen = figure ? &one->Picture.Canvas()->Pen : nullptr;
    const int width = pen ? pen->Width : 0;
    const bool dotted = pen && pen->Style == psDot;
    expect("TbSLine checked", checked("TbSLine"), figure && !dotted && width == 1);
    expect("TbDLine checked", checked("TbDLine"), figure && !dotted && width == 2);
    expect("TbTLine checked", checked("TbTLine"), figure && !dotted && width == 3);
    expect("TbDot checked", checked("TbDot"), dotted);
    return out.str();
}

} // namespace kes::test
