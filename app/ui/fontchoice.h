#pragma once
// The desktop font dialog for a panel object's font, shared by the inspector and the settings
// dialogs. It runs through the prompt seam under its component name, so tests answer it.
#include <QFont>
#include <QString>

#include <string>

class QWidget;
struct TFont;

namespace kes {

class Prompt;

// A panel object's font as the desktop shows it.
QFont ToQFont(const TFont& font);
// The family that draws a face a window names ("Times New Roman", "Arial"; code page bytes): the
// one the panel pictures draw it in (kes::InstalledFamilyFor), the same on every machine,
// whichever families the desktop lets stand in for the face.
QString FaceFamily(const std::string& face);
// A window's font in that face.
QFont FaceFont(const std::string& face, int points);
// font naming the style its family lists for the face it is drawn in ("Book" for DejaVu Serif's
// regular one), to open a font dialog on: the dialog looks its style up by name and takes the
// family's first ("Condensed Italic") for a name the family does not list ("Normal"), so that
// OK untouched changed the font. Unchanged when the family is not installed or lists no such style.
QFont InListedStyle(QFont font);
// The font dialog, starting from font in the family its face is drawn in, run through prompt; on
// OK font takes the choice (name, size, style), keeping its face's name while that family is
// chosen. dialogName is the dialog's component name: the inspector's and the settings
// dialogs' FontDialog, the main window's FontTypeDlg.
bool ChooseFont(Prompt& prompt, QWidget* parent, TFont& font, const QString& dialogName = QStringLiteral("FontDialog"));

} // namespace kes
