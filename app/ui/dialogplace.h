#pragma once
// Where every dialog of the program opens: centred on the main window it belongs to, moved only
// as far as the screen requires to hold it with its frame, and as wide as its title needs in a
// title bar. One rule for every form, kept by the caption translator, which each form passes
// when it is shown: a dialog placed by hand opened at the screen's corner over the menu bar, or
// with its title cut by the frame ("Communi... on Setting").
class QDialog;
class QWidget;

namespace kes {

// The width a window's title needs in a title bar: the title in the bar's bold font, which
// desktops write larger than a dialog's (at no less than 12 points here), beside the frame's icon
// and three buttons; never more than its screen's width. Message boxes (kes::FitTitle) and
// dialogs share it.
int TitleBarWidth(const QWidget& window);

// Keeps the dialog where every dialog opens: whenever it is shown, centred on the window its chain
// of owners ends in (the screen's middle when it has none), inside that window's screen with its
// frame, and as wide as TitleBarWidth; while it is shown, a change of its title or font widens it
// and a growth of its contents (a translation's longer texts) grows it about its middle, inside
// the screen. A move or resize by the user stays. The caption translator does it for every
// dialog it translates; a maximised or full-screen one is left alone.
void KeepDialogInView(QDialog& dialog);

} // namespace kes
