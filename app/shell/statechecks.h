#pragma once
// The check marks that show a switch of the project state (EnableUpDown, ReplyTimeOutOn, the
// parameter data set) or of the main window's view (GridDotsOn, PageTreeOn, ObjInspectorOn), each
// set from its switch: a command changes the switch and sets the marks again.
namespace kes {

class CommandPanel;
class ProjectState;
struct ViewState;

void ShowStateChecks(CommandPanel& items, const ProjectState& state, const ViewState& view);

} // namespace kes
