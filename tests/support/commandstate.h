#pragma once
// What the main window shows against what it should show: every item and tool against a fresh
// computation of the command state (TKhm::CommandStateNow), the object tool panel's values with
// them, and the tool rules of the selection at work written out on their own (what the Text and
// Picture buttons, the text, line, state and font tools, the line styles, the current object and
// the inspector show for nothing, one object of each kind, several, and after what the user chose
// on the tool bar). For the tests that walk the started program.
#include "app/editor/kindtools.h"
#include "app/editor/teditpage.h"
#include "app/inspector/inspectorkinds.h"
#include "app/inspector/tdlgprop.h"
#include "app/shell/tkhm.h"
#include "app/ui/msgtable.h"
#include "objects/objkind.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolBar>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// What the user chose on the tool bar for a selection, which nothing in the project holds: a line
// style, and the text or the picture (the Text and Picture buttons). A walk presses those
// buttons through Choose, so that the rules know what was chosen; a choice holds while its
// selection stays selected, and the rules forget it once they meet another.
class ToolChoices {
public:
    // The button pressed as the user does, when it is offered.
    void Choose(TKhm& k, const char* button)
    {
        QAction* a = k.Action(button);
        if (!a->isEnabled())
            return;
        const std::string b = button;
        Choice& c = b == "TbText" || b == "TbBmp" ? textOrPicture_ : lineStyle_;
        c = {k.EditorAtWork(), SelectionOf(k), b, true};
        a->trigger();
    }
    // What was chosen for the selection at work ("": nothing), and whether it was chosen since
    // the last look.
    struct Chosen {
        std::string Button;
        bool Now;
    };
    Chosen LineStyle(const TKhm& k) { return Holding(k, lineStyle_); }
    Chosen TextOrPicture(const TKhm& k) { return Holding(k, textOrPicture_); }

private:
    struct Choice {
        const TEditPage* At = nullptr;
        std::vector<const TLxObj*> Selection;
        std::string Button;
        bool Now = false;
    };
    static std::vector<const TLxObj*> SelectionOf(const TKhm& k)
    {
        const TEditPage* at = k.EditorAtWork();
        return at ? std::vector<const TLxObj*>(at->Data().SelList.begin(), at->Data().SelList.end())
                  : std::vector<const TLxObj*>();
    }
    static Chosen Holding(const TKhm& k, Choice& c)
    {
        if (c.At != k.EditorAtWork() || c.Selection != SelectionOf(k))
            c = {};
        return {c.Button, std::exchange(c.Now, false)};
    }
    Choice lineStyle_;
    Choice textOrPicture_;
};

// What the tools show for the selection at work against the rules of the tool panel, written out
// here: with nothing or several selected no current object, no inspector rows, the Text and
// Picture buttons raised and off, the text, line, state and font tools off; one object shows what
// its kind offers, a button or a lamp its texts or, the Picture button chosen for it, its
// pictures (no text box, no font face; the picture file offered unless it shows a value it
// reads) until its tools are fitted anew. The line styles show the pen of a figure selected
// alone; else the style chosen for the selection, at once and at most until a drawing tool is
// chosen (which the rules do not follow on every path: a text tool chooses the pointer too);
// else none.
inline std::string ToolRuleDifferences(TKhm& k, ToolChoices& choices)
{
    std::ostringstream out;
    const TEditPage* at = k.EditorAtWork();
    if (!at || k.View().EditMode() != Editing::Pages)
        return {};
    const auto& sel = at->Data().SelList;
    const TLxObj* one = sel.size() == 1 ? sel.front() : nullptr;
    const auto expect = [&](const std::string& what, bool is, bool should) {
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
        if (inspector->ShownObj() != (one && InspectorShows(*one) ? one : nullptr))
            out << "the inspector shows another object than the one selected alone; ";
    const KindTools* tools = one ? KindToolsOf(*one) : nullptr;
    TextOrPicture first = one ? FirstTextOrPicture(*one, Editing::Pages) : TextOrPicture::None;
    // Only the kinds of state texts and pictures offer both, the other button being off for the
    // rest. The choice shows at once, and at most until the selection's tools are fitted anew
    // (an edit of its objects, which the rules do not follow).
    const ToolChoices::Chosen textOrPicture = choices.TextOrPicture(k);
    const bool both = tools && tools->Panel == ToolPanel::StateTexts;
    if (both && !textOrPicture.Button.empty() && (textOrPicture.Now || checked(textOrPicture.Button.c_str())))
        first = textOrPicture.Button == "TbBmp" ? TextOrPicture::Picture : TextOrPicture::Text;
    expect("TbText checked", checked("TbText"), first == TextOrPicture::Text);
    expect("TbBmp checked", checked("TbBmp"), first == TextOrPicture::Picture);
    if (!one) {
        for (const char* n : {"TbText", "TbBmp", "TbMemo", "TbMemo_UD", "TbState_Box", "TbState_UD", "TbFont_Box",
                              "TbFontType", "TbBmpRead"})
            expect(std::string(n) + " enabled", enabled(n), false);
    } else {
        expect("TbMemo_UD offered", enabled("TbMemo_UD") && shown("TbMemo_UD"),
               tools && tools->Texts == TextTool::Lines);
        expect("TbState_Box enabled", enabled("TbState_Box"), tools && tools->States != StateTool::None);
        const ObjKindFacts* facts = KindFactsOf(*one);
        expect("TbFont_Box enabled", enabled("TbFont_Box"), facts && facts->Font == FontUse::PanelFont);
    }
    if (both && first == TextOrPicture::Picture) {
        const bool readsValue = tools->Edits.ShowsReadValue && tools->Edits.ShowsReadValue(*one);
        expect("TbMemo enabled", enabled("TbMemo"), false);
        expect("TbFontType enabled", enabled("TbFontType"), false);
        expect("TbBmpRead enabled", enabled("TbBmpRead"), !readsValue);
        const auto* label = qobject_cast<const QLabel*>(k.FindToolWidget("TbMemo_Lab"));
        expect("TbMemo_Lab the picture's", label && label->text() == Msg(93), true);
    } else if (both) {
        expect("TbBmpRead enabled", enabled("TbBmpRead"), false);
    }
    if (k.ToolValuesShown().Shown != (one ? one->Id() : 0))
        out << "the tool panel shows another object than the one selected alone; ";

    const char* const styles[] = {"TbSLine", "TbDLine", "TbTLine", "TbDot"};
    const char* pressed = nullptr;
    if (one && IsFigure(*one)) {
        const TPen& pen = one->Picture.Canvas()->Pen;
        pressed = pen.Style == psDot ? "TbDot" : pen.Width >= 1 && pen.Width <= 3 ? styles[pen.Width - 1] : nullptr;
    }
    const ToolChoices::Chosen style = choices.LineStyle(k);
    for (const char* n : styles) {
        if (pressed || style.Button.empty() || style.Now)
            expect(std::string(n) + " checked", checked(n), pressed ? n == std::string(pressed) : n == style.Button);
        else if (n != style.Button)
            expect(std::string(n) + " checked", checked(n), false);
    }
    return out.str();
}

} // namespace kes::test
