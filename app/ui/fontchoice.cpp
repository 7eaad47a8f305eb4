#include "app/ui/fontchoice.h"

#include "app/ui/prompt.h"
#include "platform/codepage.h"
#include "platform/gdi.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

namespace kes {

QFont ToQFont(const TFont& f)
{
    QFont q(AnsiToQString(f.Name));
    q.setPointSize(f.Size > 0 ? f.Size : 8);
    q.setBold(f.Style & fsBold);
    q.setItalic(f.Style & fsItalic);
    q.setUnderline(f.Style & fsUnderline);
    q.setStrikeOut(f.Style & fsStrikeOut);
    return q;
}

QString FaceFamily(const std::string& face)
{
    return QString::fromStdString(InstalledFamilyFor(AnsiToQString(face).toStdString()));
}

QFont FaceFont(const std::string& face, int points) { return QFont(FaceFamily(face), points); }

QFont InListedStyle(QFont font)
{
    const QString family = font.family();
    const QStringList styles = QFontDatabase::styles(family);
    if (styles.contains(font.styleName()))
        return font;
    // The style the font is drawn in, else of its weight and slant the plainest (the shortest
    // name: "Book" before "Condensed").
    const QFontInfo drawn(font);
    QString best;
    for (const QString& style : styles) {
        if (QFontDatabase::weight(family, style) != font.weight() ||
            QFontDatabase::italic(family, style) != font.italic())
            continue;
        if (drawn.family() == family && style == drawn.styleName()) {
            best = style;
            break;
        }
        if (best.isEmpty() || style.size() < best.size())
            best = style;
    }
    if (!best.isEmpty())
        font.setStyleName(best);
    return font;
}

bool ChooseFont(Prompt& prompt, QWidget* parent, TFont& font, const QString& dialogName)
{
    // It shows the family the face is drawn in: a face not installed here ("Times New Roman")
    // showed no family, and OK untouched renamed the font "Sans Serif".
    const QString drawnIn = FaceFamily(font.Name);
    QFont start = ToQFont(font);
    start.setFamily(drawnIn);
    QFontDialog dlg(InListedStyle(start), parent);
    dlg.setObjectName(dialogName);
    if (ExecModal(prompt, &dlg) != QDialog::Accepted)
        return false;
    const QFont q = dlg.selectedFont();
    // That family keeps the face the font names.
    if (q.family() != drawnIn)
        font.Name = QStringToAnsi(q.family());
    if (q.pointSize() > 0)
        font.Size = q.pointSize();
    font.Style = static_cast<std::uint8_t>((q.bold() ? fsBold : 0) | (q.italic() ? fsItalic : 0) |
                                           (q.underline() ? fsUnderline : 0) | (q.strikeOut() ? fsStrikeOut : 0));
    return true;
}

} // namespace kes
