/*
 * Sets each listed menu item's check mark from a predicate over the project state and view, read
 * afresh on every call.
 */
#include "app/shell/statechecks.h"

#include "app/model/projectstate.h"
#include "app/ui/commandpanel.h"
#include "app/ui/viewstate.h"

#include <QAction>

namespace kes {
namespace {

// The check marks and the switch each shows.
struct StateCheck {
    const char* item;
    bool (*on)(const ProjectState& s, const ViewState& v);
};

// MmPtEnable and MmPtDisable read the same switch, one negated, so when both items exist exactly
// one is checked.
const StateCheck kStateChecks[] = {
    {"MmEnableUD", [](const ProjectState& s, const ViewState&) { return s.EnableUpDown; }},
    {"MmPtEnable", [](const ProjectState&, const ViewState& v) { return v.GridDotsOn; }},
    {"MmPtDisable", [](const ProjectState&, const ViewState& v) { return !v.GridDotsOn; }},
    {"MmTimeOut", [](const ProjectState& s, const ViewState&) { return s.ReplyTimeOutOn; }},
    {"MmTreeView", [](const ProjectState&, const ViewState& v) { return v.PageTreeOn; }},
    {"MmObjInspector", [](const ProjectState&, const ViewState& v) { return v.ObjInspectorOn; }},
    {"MmParaset", [](const ProjectState& s, const ViewState&) { return s.ParaDataSetDefined(); }},
};

} // namespace

void ShowStateChecks(CommandPanel& items, const ProjectState& state, const ViewState& view)
{
    // An item the panel does not hold is skipped, so the table may name items a given menu lacks.
    for (const StateCheck& c : kStateChecks)
        if (items.Action(c.item))
            items.SetItemChecked(c.item, c.on(state, view));
}

} // namespace kes
