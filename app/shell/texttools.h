#pragma once
// The text and state tools of the tool bar: the state box and its up-down choose the state
// the current object shows, the font box gives a value-kind object its panel font, and the
// memo edits the static text's lines or the current state's text, stored into the object as
// the user types. Each routes to the editor of the edit mode (TEditPage's tool panel
// commands), which changes the object.
#include "app/shell/shelleditors.h"

namespace kes {

// The state box chose state (-1: none).
void TbState_BoxChange(const ShellEditors& e, int state);
// up: the next state, else the previous one, held within the list.
void TbState_UDChange(const ShellEditors& e, bool up);
void TbFont_BoxChange(const ShellEditors& e);
void TbMemoChange(const ShellEditors& e);
// The line selector chose line.
void TbMemo_UDClick(const ShellEditors& e, int line);
void TbMemoExit(const ShellEditors& e);

// Connects the tools' signals: the tools are the host's items, and the connections go with its
// window. Only the user's changes reach them (the command state gives the tools their values
// with their signals blocked).
void InstallTextTools(const ShellEditors& e);

} // namespace kes
